#include "plan/ZoneReach.h"

#include <gtest/gtest.h>

#include <optional>

namespace azelin::plan {
namespace {

// A turn is judged in the rotator's degrees and the zone in the antenna's: the
// offsets, the overlap past 360 and the elevation laid over the top all lie between.
TEST(ZoneReach, ATurnIsStoppedAReadBackAheadOfAZone)
{
    const Zones roof{{100, 160, 20}};
    const RotatorScale plain{};
    struct Case {
        const char* what;
        RotatorAngles from;
        TurnAxis axis;
        int sign;
        double reach;
        RotatorScale scale;
        bool enters;
    };
    const Case cases[] = {
        {"right toward the zone, reaching it", {95, 10}, TurnAxis::Azimuth, +1, 7, plain, true},
        {"right toward the zone, short of it", {90, 10}, TurnAxis::Azimuth, +1, 7, plain, false},
        {"left, away from it", {95, 10}, TurnAxis::Azimuth, -1, 50, plain, false},
        {"right above the zone", {95, 25}, TurnAxis::Azimuth, +1, 50, plain, false},
        {"down into it from above", {130, 25}, TurnAxis::Elevation, -1, 7, plain, true},
        {"down, short of it", {130, 30}, TurnAxis::Elevation, -1, 7, plain, false},
        {"up out of it", {130, 10}, TurnAxis::Elevation, +1, 30, plain, false},
        {"right within the zone it is in", {120, 10}, TurnAxis::Azimuth, +1, 30, plain, false},
        {"offset 20: rotator 75 is antenna 95", {75, 10}, TurnAxis::Azimuth, +1, 7, {.offset = 20}, true},
        {"offset 20: rotator 95 is antenna 115 already in", {95, 10}, TurnAxis::Azimuth, -1, 7, {.offset = 20}, false},
        {"the scale's end comes first", {358, 10}, TurnAxis::Azimuth, +1, 120, plain, false},
        {"past 360 on an overlap rotator", {358, 10}, TurnAxis::Azimuth, +1, 10, {.offset = 95, .maxAz = 450}, true},
        {"a 360 scale ends first", {358, 10}, TurnAxis::Azimuth, +1, 10, {.offset = 95}, false},
        {"laid over: up past 90 comes down on the far side", {310, 150}, TurnAxis::Elevation, +1, 30,
         {.maxEl = 180}, true},
        {"laid over, short of it", {310, 150}, TurnAxis::Elevation, +1, 5, {.maxEl = 180}, false},
        {"the elevation offset lowers the antenna", {130, 30}, TurnAxis::Elevation, -1, 7, {.elOffset = -5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(turnEntersZone(roof, c.from, c.axis, c.sign, c.reach, c.scale), c.enters);
    }
}

// A zone's corner: a turn whose ends are both clear may still pass through it.
TEST(ZoneReach, AZoneBetweenTheEndsOfATurnCounts)
{
    const Zones mast{{200, 201, 30}};
    EXPECT_TRUE(turnEntersZone(mast, {190, 10}, TurnAxis::Azimuth, +1, 20, {}));
    EXPECT_FALSE(turnEntersZone({}, {190, 10}, TurnAxis::Azimuth, +1, 20, {}));
}

// A go-to moves both axes at speeds of their own, so every corner between its ends
// may be passed.
TEST(ZoneReach, AGoToIsJudgedOverEveryPositionBetweenItsEnds)
{
    const Zones roof{{100, 160, 20}};
    EXPECT_TRUE(goToMayEnterZone(roof, {125, 40}, {80, 10}, {}));   // the elevation first would run through it
    EXPECT_TRUE(goToMayEnterZone(roof, {80, 10}, {125, 40}, {}));   // the azimuth first would run through it
    EXPECT_FALSE(goToMayEnterZone(roof, {40, 10}, {85, 40}, {}));
    EXPECT_FALSE(goToMayEnterZone(roof, {110, 30}, {155, 60}, {})); // above it
    EXPECT_FALSE(goToMayEnterZone(roof, {110, 10}, {155, 40}, {})); // out of the zone it is in
    EXPECT_TRUE(goToMayEnterZone(roof, {60, 10}, {105, 40}, {.offset = 20}));
    EXPECT_FALSE(goToMayEnterZone({}, {80, 10}, {125, 40}, {}));
}

// Round a zone, a go-to at a time as the read-backs come: up at the azimuth the
// rotator stands at, across at the lowest height clear of the zones on the way, and
// down onto the go-to; nothing where the go-to itself is in a zone.
TEST(ZoneReach, AGoToGoesRoundTheZonesOverTheTop)
{
    const Zones house{{100, 160, 20}, {200, 210, 35}};
    struct Case {
        const char* what;
        RotatorAngles from;
        RotatorAngles to;
        RotatorScale scale;
        std::optional<RotatorAngles> goTo;
    };
    const Case cases[] = {
        {"clear: straight", {40, 10}, {85, 40}, {}, RotatorAngles{85, 40}},
        {"low across the house: up first", {80, 5}, {180, 5}, {}, RotatorAngles{80, 20}},
        {"at the height: across", {80, 20}, {180, 5}, {}, RotatorAngles{180, 20}},
        {"across both: as high as the taller", {80, 5}, {230, 5}, {}, RotatorAngles{80, 35}},
        {"past the house above it: straight down", {180, 20}, {180, 5}, {}, RotatorAngles{180, 5}},
        {"a read-back between two degrees of height", {80, 19.6}, {180, 5}, {}, RotatorAngles{180, 20}},
        {"offset 20: the house is at rotator 80-140", {60, 5}, {160, 5}, {.offset = 20}, RotatorAngles{60, 20}},
        {"laid over, up is toward 90", {270, 170}, {350, 170}, {.maxEl = 180}, RotatorAngles{270, 160}},
        {"into the house: nothing", {80, 30}, {120, 10}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RotatorAngles> goTo = goToAround(house, c.from, c.to, c.scale);
        ASSERT_EQ(goTo.has_value(), c.goTo.has_value());
        if (goTo) {
            EXPECT_DOUBLE_EQ(goTo->az, c.goTo->az);
            EXPECT_DOUBLE_EQ(goTo->el, c.goTo->el);
        }
    }
}

// A go-to into a zone waits at its edge over it, toward the zenith on either side.
TEST(ZoneReach, TheClearPositionAboveAGoToIsAtTheZonesEdge)
{
    const Zones house{{100, 160, 20}};
    struct Case {
        const char* what;
        RotatorAngles at;
        RotatorScale scale;
        double el;
    };
    const Case cases[] = {
        {"clear: itself", {90, 10}, {}, 10},
        {"in the house: at its top", {120, 10}, {}, 20},
        {"offset 20: rotator 90 is antenna 110", {90, 10}, {.offset = 20}, 20},
        {"laid over: down toward 90", {300, 170}, {.maxEl = 180}, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RotatorAngles clear = clearAbove(house, c.at, c.scale);
        EXPECT_DOUBLE_EQ(clear.az, c.at.az);
        EXPECT_DOUBLE_EQ(clear.el, c.el);
    }
    EXPECT_DOUBLE_EQ(clearAbove({{0, 360, 90}}, {200, 3}, {}).el, 90) << "the zenith is in no zone";
}

TEST(ZoneReach, TheReachIsATickOfTurningAndADegree)
{
    EXPECT_DOUBLE_EQ(turnReach(3, 1), 4);
    EXPECT_DOUBLE_EQ(turnReach(6, 0.25), 2.5);
    EXPECT_GE(turnReach(3, 0), 450);
}

} // namespace
} // namespace azelin::plan

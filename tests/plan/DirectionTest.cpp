#include "plan/Direction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace azelin::plan {
namespace {

TEST(Direction, ModeOrdinals)
{
    EXPECT_EQ(gsModeFromOrdinal(0), TGsMode::gsNone);
    EXPECT_EQ(gsModeFromOrdinal(1), TGsMode::gsOverlap);
    EXPECT_EQ(gsModeFromOrdinal(2), TGsMode::gsFlip);
    EXPECT_EQ(gsModeFromOrdinal(3), TGsMode::gsOverlapOrFlip);
    EXPECT_EQ(gsModeFromOrdinal(4), TGsMode::gsNone);
    EXPECT_EQ(gsModeFromOrdinal(-1), TGsMode::gsNone);
}

TEST(Direction, RotatorAzimuthTakesTheOffsetOffAndWraps)
{
    struct Case {
        int azimuth, offset, expected;
    };
    const Case cases[] = {
        {10, 0, 10}, {10, 20, 350}, {0, 0, 0}, {360, 0, 0}, {359, -1, 0},
        {725, 0, 5}, {-10, 0, 350}, {-370, 0, 350}, {200, 200, 0}, {10, -350, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.azimuth << " offset " << c.offset);
        EXPECT_EQ(rotatorAzimuth(c.azimuth, c.offset), c.expected);
    }
}

TEST(Direction, CrossingNorthIsAChangeOfTurningSense)
{
    struct Case {
        int aos, max, los;
        bool crosses;
    };
    const Case cases[] = {
        {300, 350, 30, true},  {100, 150, 200, false}, {200, 150, 100, false}, {30, 10, 300, true},
        {350, 10, 60, true},   {100, 100, 100, false}, {100, 100, 120, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aos << "/" << c.max << "/" << c.los);
        EXPECT_EQ(crossesNorth(c.aos, c.max, c.los), c.crosses);
    }
}

TEST(Direction, PassMappingByMode)
{
    struct Case {
        Direction rotator;
        bool zeroPath;
        TGsMode mode;
        Direction expected;
    };
    const Case cases[] = {
        {{10, 40}, true, TGsMode::gsOverlap, {370, 40}},
        {{10, 40}, true, TGsMode::gsFlip, {190, 140}},
        {{10, 40}, true, TGsMode::gsNone, {10, 40}},
        {{300, 5}, true, TGsMode::gsOverlap, {300, 5}},
        {{300, 5}, true, TGsMode::gsFlip, {120, 175}},
        {{0, 0}, true, TGsMode::gsOverlap, {360, 0}},
        {{89, 10}, true, TGsMode::gsOverlap, {449, 10}},
        {{90, 10}, true, TGsMode::gsOverlap, {90, 10}},
        {{359, 10}, true, TGsMode::gsOverlap, {359, 10}},
        {{200, 0}, true, TGsMode::gsFlip, {20, 180}},
        {{10, 40}, false, TGsMode::gsOverlap, {10, 40}},
        {{10, 40}, false, TGsMode::gsFlip, {10, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotator.az << "/" << c.rotator.el << " mode " << int(c.mode)
                                        << " crossing " << c.zeroPath);
        EXPECT_EQ(mapForPass(c.rotator, c.zeroPath, c.mode), c.expected);
    }
}

TEST(Direction, ParkingAzimuthIsNotReducedBelow360)
{
    EXPECT_EQ(parkingAzimuth(0, 10), 350);
    EXPECT_EQ(parkingAzimuth(90, 10), 80);
    EXPECT_EQ(parkingAzimuth(400, 0), 400);
    EXPECT_EQ(parkingAzimuth(10, 10), 0);
}

TEST(Direction, DeadBand)
{
    const struct {
        Direction target;
        Direction last;
        int deadBand;
        bool leftOut;
    } cases[] = {
        {{10, 10}, {10, 10}, 0, false}, // 0 leaves nothing out, not even a repeat
        {{11, 10}, {10, 10}, 3, true},
        {{12, 12}, {10, 10}, 3, true},
        {{13, 10}, {10, 10}, 3, false},
        {{10, 7}, {10, 10}, 3, false},
        {{358, 10}, {361, 10}, 3, false}, // rotator degrees: 358 and 361 are apart
        {{8, 170}, {10, 172}, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.az << "/" << c.target.el << " after " << c.last.az << "/" << c.last.el);
        EXPECT_EQ(withinDeadBand(c.target, c.last, c.deadBand), c.leftOut);
    }
}

TEST(Direction, AntennaDirectionFromRotatorReading)
{
    struct Case {
        Direction rotator;
        int offset;
        Direction antenna;
    };
    const Case cases[] = {
        {{190, 140}, 0, {10, 40}}, {{370, 40}, 0, {10, 40}}, {{350, 30}, 20, {10, 30}},
        {{0, 0}, 0, {0, 0}},       {{0, 90}, 0, {0, 90}},    {{0, 91}, 0, {180, 89}},
        {{0, 180}, 0, {180, 0}},   {{10, 20}, -20, {350, 20}}, {{450, 0}, 0, {90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotator.az << "/" << c.rotator.el << " offset " << c.offset);
        EXPECT_EQ(antennaFromRotator(c.rotator, c.offset), c.antenna);
    }
}

// The elevation offset is the mounting's, along the elevation's own arc: laid over
// the top it adds before the turn back, and the go-to takes it off again, within the
// controller's range.
TEST(Direction, ElevationOffsetBothWays)
{
    struct Case {
        Direction rotator; // the controller's
        int elOffset;
        int maxElevation;
        Direction antenna;
        Direction planned; // the go-to in the antenna's elevation that comes to `rotator`
    };
    const Case cases[] = {
        {{180, 30}, 3, 90, {180, 33}, {180, 33}},
        {{180, 30}, -4, 90, {180, 26}, {180, 26}},
        {{10, 130}, 3, 180, {190, 47}, {10, 133}},   // laid over: the arc is 133, 47 from the far horizon
        {{10, 88}, 3, 180, {190, 89}, {10, 91}},     // the offset lays it over the top
        {{90, 0}, 5, 90, {90, 5}, {90, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotator.az << "/" << c.rotator.el << " el offset " << c.elOffset);
        EXPECT_EQ(antennaFromRotator(c.rotator, 0, c.elOffset), c.antenna);
        EXPECT_EQ(withoutElevationOffset(c.planned, c.elOffset, c.maxElevation), c.rotator);
    }
    // What the controller cannot take is held at the end of its range.
    EXPECT_EQ(withoutElevationOffset({100, 2}, 5, 90), (Direction{100, 0}));
    EXPECT_EQ(withoutElevationOffset({100, 88}, -5, 90), (Direction{100, 90}));
    EXPECT_EQ(withoutElevationOffset({100, 178}, -5, 180), (Direction{100, 180}));
}

// A go-to from one command to the next: a turn of more than half the circle, or
// over the top from laid over to upright (or back) with the azimuth thrown a quarter
// turn or more, swings the antenna through its stop; a step across 360 in the
// overlap, along the laid-over side, or over the top at one azimuth does not.
TEST(Direction, Swings)
{
    const struct {
        Direction from, to;
        bool swing;
    } cases[] = {
        {{359, 10}, {361, 12}, false},  {{449, 30}, {90, 30}, true},   {{225, 12}, {18, 172}, true},
        {{10, 170}, {12, 160}, false},  {{10, 100}, {12, 80}, false},  {{10, 80}, {12, 100}, false},
        {{10, 92}, {190, 88}, true},    {{10, 89}, {100, 91}, true},   {{10, 89}, {99, 91}, false},
        {{0, 10}, {180, 10}, false},    {{0, 10}, {181, 10}, true},    {{181, 10}, {0, 10}, true},
        {{350, 90}, {10, 91}, true},    {{10, 90}, {12, 90}, false},   {{10, 90}, {12, 120}, false},
        {{350, 10}, {10, 10}, true},    {{10, 10}, {350, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.az << "/" << c.from.el << " -> " << c.to.az << "/" << c.to.el);
        EXPECT_EQ(isSwing(c.from, c.to), c.swing);
    }
}

// Nearest, halves to even: the parent's 122.5° and our track's 122.5° are the same
// degree for the loop, the planner and the preview.
TEST(Direction, WholeDegreesAreTheNearestHalvesToEven)
{
    const struct {
        double degrees;
        std::optional<int> whole;
    } cases[] = {
        {0.0, 0},      {0.4, 0},     {0.5, 0},      {0.6, 1},     {1.5, 2},       {2.5, 2},
        {122.5, 122},  {123.5, 124}, {359.4, 359},  {359.5, 360}, {359.7, 360},   {-0.4, 0},
        {-0.5, 0},     {-0.6, -1},   {-1.5, -2},    {-2.5, -2},   {-89.9, -90},   {44.999, 45},
        {2147483647.0, 2147483647},  {-2147483648.0, -2147483647 - 1},
        {2147483648.0, std::nullopt}, {-2147483649.0, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(wholeDegrees(c.degrees), c.whole);
    }
}

// A turn between two azimuths, with its sign, never more than half a turn; half a
// turn is +180 whichever way it was asked, so a tie cannot come out either sign.
TEST(Direction, ShorterWayRound)
{
    const struct {
        double degrees, shorter;
    } cases[] = {
        {0, 0},      {10, 10},      {-10, -10},   {179.5, 179.5}, {180, 180},      {-180, 180},
        {180.5, -179.5}, {-180.5, 179.5}, {359.5, -0.5}, {-359.5, 0.5},  {360, 0}, {540, 180},
        {-540, 180}, {725.25, 5.25}, {-725.25, -5.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_DOUBLE_EQ(shorterWayRound(c.degrees), c.shorter);
    }
}

// The crossing of a pass summary is taken in rotator azimuths, after the offset,
// from whole degrees by the same rule as every direction.
TEST(Direction, SummaryCrossingInRotatorTerms)
{
    const struct {
        double aos, max, los;
        int offset;
        bool crosses;
    } cases[] = {
        {300, 350, 30, 0, true},   {100, 150, 200, 0, false}, {100, 150, 200, 120, true},
        {300, 350, 30, 20, true},  {300, 340, 10, 20, false}, // with the stop at 20° the pass stays clear of it
        {359.6, 10, 60, 0, false}, // 359.6 is 360, that is 0: the pass starts at the stop
        {std::numeric_limits<double>::quiet_NaN(), 350, 30, 0, true}, // no number counts as north
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aos << "/" << c.max << "/" << c.los << " offset " << c.offset);
        EXPECT_EQ(summaryCrossesNorth(c.aos, c.max, c.los, c.offset), c.crosses);
    }
}

} // namespace
} // namespace azelin::plan

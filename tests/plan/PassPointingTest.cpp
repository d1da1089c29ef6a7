#include "plan/PassCommands.h"
#include "plan/PassPointing.h"
#include "tests/support/RealPasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace azelin::plan {
namespace {

GeodeticPosition denver()
{
    GeodeticPosition place;
    place.Latitude = 39.74 * kDegToRad;
    place.Longitude = -104.99 * kDegToRad;
    place.Height = 1.6;
    return place;
}

struct RealPass {
    const char* name;
    QString satellite;
    GeodeticPosition place;
    double aosMjd;
};

const RealPass passes[] = {
    {"85° high over Denver, clear of north", test::kFo29Name, denver(), 58139.59931},
    {"12° low over Tokyo", test::kIssName, test::tokyo(), test::kIssSouthernMjd},
    {"across north and on past 90°, beyond the overlap", test::kIssName, test::tokyo(), test::kIssPastNinetyMjd},
    {"across north and within the overlap", test::kIssName, test::tokyo(), test::kIssCrossingMjd},
};

Pass passOf(const RealPass& real)
{
    const auto set = ReadElementSet(test::projectElementsFile(), real.satellite);
    return findPass(Propagator(std::get<Elements>(set)), StationOf(real.place), MJDToDateTime(test::searchStartMjd(real.aosMjd)));
}

// The pass as the loop takes it each second: the parent's whole degrees, the
// rotator's read-back, the go-to the plan's commands give for them at that time; the
// rotator turns toward each go-to at its speeds. What the antenna does is measured
// here, independently of the plan's own forecast.
struct Replay {
    std::vector<Direction> sent;
    bool swing = false;
    double largestErrorDeg = 0;
    double largestAheadSeconds = 0;
};

Replay replay(const Pass& pass, const PassPlan& plan, TGsMode mode, const RotatorSpeeds& speeds)
{
    PassCommands commands;
    commands.begin(mode, 0, 0, summaryCrossesNorth(pass.AosAz, pass.MaxAz, pass.LosAz, 0));
    commands.setPlan(plan);
    Replay result;
    RotatorAngles rotator;
    if (plan.start)
        rotator = {double(plan.start->az), double(plan.start->el)};
    std::optional<Direction> target;
    const auto satelliteAt = [&](double index) {
        const auto below = std::min(std::size_t(index), pass.Seconds.size() - 1);
        const TrackPoint& p = pass.Seconds[below];
        return SkyDirection{p.Azimuth, p.Elevation};
    };
    for (std::size_t i = 0; i < pass.Seconds.size(); ++i) {
        const TrackPoint& now = pass.Seconds[i];
        const Direction live{int(std::lrint(now.Azimuth)), int(std::lrint(now.Elevation))};
        if (antennaFromRotator({int(std::lround(rotator.az)), int(std::lround(rotator.el))}, 0) != live) {
            const CommandStep step = commands.next(live.az, live.el, now.Time);
            if (step.passOver)
                break;
            if (step.send) {
                if (!result.sent.empty() && now.Elevation > 0 && isSwing(result.sent.back(), *step.send))
                    result.swing = true;
                result.sent.push_back(*step.send);
                commands.sent(*step.send);
                target = step.send;
            }
        }
        if (target)
            rotator = turnToward(rotator, *target, speeds, 1.0);
        const SkyDirection sky = satelliteAt(double(i + 1));
        if (sky.el >= 10)
            result.largestErrorDeg = std::max(result.largestErrorDeg, greatCircleDegrees(antennaPointing(rotator, 0), sky));
    }
    for (const double ahead : plan.lead.ahead)
        result.largestAheadSeconds = std::max(result.largestAheadSeconds, ahead);
    return result;
}

// Speeds by passes: the mode the plan drives each pass in, the lead it takes, the
// largest error it foresees, and, run through the commands as the loop sends them,
// no swing and an error as foreseen.
TEST(PassPointing, EachPassAtEachSpeedPointsAsForeseenWithoutASwing)
{
    struct Speed {
        RotatorSpeeds speeds;
        double worstDeg; // the most any of these passes may be off in overlap-or-flip mode
    };
    const Speed speeds[] = {{{6, 3}, 6}, {{3, 3}, 12}, {{1.5, 1.5}, 30}};
    for (const RealPass& real : passes) {
        const Pass pass = passOf(real);
        ASSERT_TRUE(pass.Aos) << real.name;
        ASSERT_FALSE(pass.Seconds.empty());
        for (const Speed& speed : speeds) {
            SCOPED_TRACE(testing::Message() << real.name << " at " << speed.speeds.azimuth << "/" << speed.speeds.elevation << " °/s");
            PassSetup setup;
            setup.pointing.speeds = speed.speeds;
            for (const TGsMode mode : {TGsMode::gsOverlap, TGsMode::gsFlip, TGsMode::gsOverlapOrFlip}) {
                setup.mode = mode;
                const PassPlan plan = planPointing(pass, setup, std::nullopt, std::nullopt);
                ASSERT_TRUE(plan.forecast);
                const TGsMode driven = plan.drivenMode.value_or(mode);
                const Replay run = replay(pass, plan, driven, speed.speeds);
                EXPECT_FALSE(run.swing) << "mode " << int(mode);
                EXPECT_NEAR(run.largestErrorDeg, plan.forecast->largestErrorDeg, 1.0) << "mode " << int(mode);
                if (mode != TGsMode::gsOverlapOrFlip)
                    continue;
                EXPECT_LE(plan.forecast->largestErrorDeg, speed.worstDeg);
                const bool beyondOverlap = std::string(real.name).find("beyond the overlap") != std::string::npos;
                EXPECT_EQ(driven, beyondOverlap ? TGsMode::gsFlip : TGsMode::gsOverlap) << "overlap on a tie";
                ASSERT_TRUE(plan.alternative);
                if (beyondOverlap) {
                    EXPECT_GT(plan.alternative->forecast.largestErrorDeg, 20) << "overlap holds at its stop";
                    EXPECT_TRUE(plan.alternative->forecast.held);
                }
            }
        }
    }
}

// The lead is what lets a rotator slower than the satellite keep up: near the top of
// the ISS's 65° pass over Sydney the azimuth turns faster than 3 °/s, and the plan
// starts the turn ahead of the satellite; the antenna stays far closer than with the
// go-tos for where the satellite is.
TEST(PassPointing, TheLeadStartsTheTurnAheadNearTheTopOfAHighPass)
{
    GeodeticPosition sydney;
    sydney.Latitude = -33.87 * kDegToRad;
    sydney.Longitude = 151.21 * kDegToRad;
    sydney.Height = 0.04;
    const Pass pass = passOf({"65° over Sydney", test::kIssName, sydney, 58140.22431});
    ASSERT_TRUE(pass.Aos);
    ASSERT_GE(pass.MaxEl, 60);
    PassSetup setup;
    setup.mode = TGsMode::gsFlip;
    setup.pointing.speeds = {3, 3};
    const PassPlan plan = planPointing(pass, setup, std::nullopt, std::nullopt);
    PassPlan withoutLead = plan;
    withoutLead.lead = Lead{};
    const Replay led = replay(pass, plan, TGsMode::gsFlip, setup.pointing.speeds);
    const Replay unled = replay(pass, withoutLead, TGsMode::gsFlip, setup.pointing.speeds);
    EXPECT_GT(led.largestAheadSeconds, 5);
    EXPECT_GT(unled.largestErrorDeg, 15) << "a 3 °/s rotator falls behind at the top";
    EXPECT_LT(led.largestErrorDeg, unled.largestErrorDeg * 0.6);
    EXPECT_FALSE(led.swing);
}

// The lead moves the go-to, never what tells AOS and LOS: the live elevation. A
// lead past north wraps, and the elevation never goes over the top by it.
TEST(PassPointing, LeadOffsetsMoveTheGoToButNotThePassState)
{
    EXPECT_EQ(ledDirection({358, 40}, 5.4, 2.0), (Direction{3, 42}));
    EXPECT_EQ(ledDirection({2, 89}, -4.6, 3.0), (Direction{357, 90}));
    // Halves go to the even neighbour, as every direction is taken to whole degrees.
    EXPECT_EQ(ledDirection({100, 20}, 2.5, 0.5), (Direction{102, 20}));
    EXPECT_EQ(ledDirection({100, 20}, 3.5, 1.5), (Direction{104, 22}));

    PassPlan plan;
    plan.lead.start = 100;
    plan.lead.offsets = {{10, 1}, {20, 2}, {30, 3}};
    plan.lead.ahead = {1, 2, 3};
    PassCommands commands;
    commands.begin(TGsMode::gsNone, 0, 0, false);
    commands.setPlan(plan);
    const double second = 1.0 / 86400;
    EXPECT_EQ(commands.next(100, -1, 100).send, (Direction{110, 0})) << "before AOS the antenna waits at the horizon";
    EXPECT_EQ(commands.next(100, 5, 100 + second).send, (Direction{120, 7}));
    EXPECT_EQ(commands.next(100, 5, 100 + 10 * second).send, (Direction{100, 5})) << "no lead past the pass";
    EXPECT_EQ(commands.next(101, 0, 100 + 2 * second).send, (Direction{131, 0})) << "the go-to at LOS";
    EXPECT_TRUE(commands.next(101, -1, 100 + 2 * second).passOver);
}

} // namespace
} // namespace azelin::plan

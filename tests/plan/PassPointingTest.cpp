#include "plan/PassCommands.h"
#include "plan/PassObstacles.h"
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
// here at each second, independently of the plan's own forecast.
struct Replay {
    std::vector<Direction> sent;
    bool swing = false;
    double largestErrorDeg = 0; // with the satellite 10° up, in the open
    int tenthsInZones = 0;      // of a second, the rotator pointing into a keep-out zone
    int keptOutSteps = 0;       // the steps that held the antenna outside a zone
};

Replay replay(const Pass& pass, const PassPlan& plan, TGsMode mode, const RotatorSpeeds& speeds,
              const Obstacles& obstacles = {})
{
    PassCommands commands;
    commands.begin(mode, 0, 0, summaryCrossesNorth(pass.AosAz, pass.MaxAz, pass.LosAz, 0));
    commands.setPlan(plan);
    Replay result;
    RotatorAngles rotator;
    if (plan.start)
        rotator = {double(plan.start->az), double(plan.start->el)};
    // A start in a zone is no go-to the plan sends: the rotator waits pointing up.
    const SkyDirection start = antennaPointing(rotator, 0);
    if (inAnyZone(obstacles.keepOut, start.az, start.el))
        rotator.el = 90;
    std::optional<Direction> target;
    for (std::size_t i = 0; i < pass.Seconds.size(); ++i) {
        const TrackPoint& now = pass.Seconds[i];
        const Direction live{int(std::lrint(now.Azimuth)), int(std::lrint(now.Elevation))};
        const RotatorAngles readBack{std::round(rotator.az), std::round(rotator.el)};
        const CommandStep step = plan.path ? commands.next(live.az, live.el, now.Time, readBack)
            : antennaFromRotator({int(readBack.az), int(readBack.el)}, 0) != live ? commands.next(live.az, live.el) : CommandStep{};
        if (step.passOver)
            break;
        result.keptOutSteps += step.keptOut ? 1 : 0;
        if (step.send) {
            if (!result.sent.empty() && now.Elevation > 0 && isSwing(result.sent.back(), *step.send))
                result.swing = true;
            result.sent.push_back(*step.send);
            commands.sent(*step.send);
            target = step.send;
        }
        if (target) {
            for (int tenth = 1; tenth <= 10; ++tenth) {
                const SkyDirection antenna = antennaPointing(turnToward(rotator, *target, speeds, tenth / 10.0), 0);
                result.tenthsInZones += inAnyZone(obstacles.keepOut, antenna.az, antenna.el) ? 1 : 0;
            }
            rotator = turnToward(rotator, *target, speeds, 1.0);
        }
        if (i + 1 < pass.Seconds.size() && pass.Seconds[i + 1].Elevation >= 10
            && viewOf(obstacles, pass.Seconds[i + 1].Azimuth, pass.Seconds[i + 1].Elevation) == SkyView::Open) {
            const SkyDirection sky{pass.Seconds[i + 1].Azimuth, pass.Seconds[i + 1].Elevation};
            result.largestErrorDeg = std::max(result.largestErrorDeg, greatCircleDegrees(antennaPointing(rotator, 0), sky));
        }
    }
    return result;
}

// The fixed rule's plan of the pass, without the rotator's speeds, run the same way.
Replay byTheRules(const Pass& pass, TGsMode mode, const RotatorSpeeds& speeds)
{
    const bool crossing = summaryCrossesNorth(pass.AosAz, pass.MaxAz, pass.LosAz, 0);
    return replay(pass, planPass(pass.Track, 0, mode, crossing, std::nullopt), mode, speeds);
}

// Speeds by passes: run through the commands as the loop sends them, each plan
// points exactly as its value says, without a swing, and never worse than the
// fixed rule (in overlap-or-flip mode, the better of the two).
TEST(PassPointing, EachPassAtEachSpeedPointsAsItsValueSaysWithoutASwing)
{
    const RotatorSpeeds speeds[] = {{6, 3}, {3, 3}, {1.5, 1.5}};
    for (const RealPass& real : passes) {
        const Pass pass = passOf(real);
        ASSERT_TRUE(pass.Aos) << real.name;
        ASSERT_FALSE(pass.Seconds.empty());
        for (const RotatorSpeeds& speed : speeds) {
            SCOPED_TRACE(testing::Message() << real.name << " at " << speed.azimuth << "/" << speed.elevation << " °/s");
            PassSetup setup;
            setup.pointing.speeds = speed;
            const bool crossesNorth = std::string(real.name).find("across north") != std::string::npos;
            for (const TGsMode mode : {TGsMode::gsNone, TGsMode::gsOverlap, TGsMode::gsFlip, TGsMode::gsOverlapOrFlip}) {
                SCOPED_TRACE(testing::Message() << "mode " << int(mode));
                setup.mode = mode;
                const PassPlan plan = planPointing(pass, setup, std::nullopt, std::nullopt);
                if (!plan.path) {
                    // A rotator without the ranges a pass across north needs cannot
                    // follow it within 16°: the fixed rule takes it.
                    const bool beyondOverlap = std::string(real.name).find("beyond the overlap") != std::string::npos;
                    EXPECT_TRUE(crossesNorth && (mode == TGsMode::gsNone || (mode == TGsMode::gsOverlap && beyondOverlap)));
                    continue;
                }
                ASSERT_TRUE(plan.forecast);
                const Replay run = replay(pass, plan, mode, speed);
                EXPECT_NEAR(run.largestErrorDeg, plan.forecast->largestErrorDeg, 0.01);
                EXPECT_NEAR(plan.forecast->largestErrorDeg, plan.path->largestErrorDeg(), 1e-9);
                if (mode != TGsMode::gsNone || !crossesNorth) {
                    EXPECT_FALSE(run.swing);
                }
                double rules = 0;
                if (mode == TGsMode::gsOverlapOrFlip)
                    rules = std::min(byTheRules(pass, TGsMode::gsOverlap, speed).largestErrorDeg,
                                     byTheRules(pass, TGsMode::gsFlip, speed).largestErrorDeg);
                else
                    rules = byTheRules(pass, mode, speed).largestErrorDeg;
                EXPECT_LE(run.largestErrorDeg, rules + 1e-6);
            }
        }
    }
}

// A station with obstacles, on the real passes in each rotator kind, run through the
// commands as the loop sends them from its read-backs: a tree the satellite goes
// behind at the top, a house it rises behind, a roof across the whole of its low
// part. The antenna never points into a zone in any tenth of a second, never swings
// while the satellite is up, and points in the open as the plan foresees; where no
// second is in the open above 10°, the go-tos that would point into a zone are held
// and say so.
TEST(PassPointing, KeepOutZonesOnRealPassesInEveryKind)
{
    struct Station {
        const char* what;
        Obstacles (*obstacles)(const Pass&);
        bool anyOpen; // whether any second above 10° is in the open
    };
    static const auto tree = +[](const Pass& pass) {
        const int top = int(pass.MaxEl);
        const int from = (int(std::lround(pass.MaxAz)) + 355) % 360;
        return Obstacles{readZones(std::to_string(from) + "-" + std::to_string((from + 10) % 360) + ":" + std::to_string(top + 5)).zones, {}};
    };
    static const auto house = +[](const Pass& pass) {
        const int from = (int(std::lround(pass.AosAz)) + 340) % 360;
        return Obstacles{readZones(std::to_string(from) + "-" + std::to_string((from + 40) % 360) + ":20").zones, {}};
    };
    static const auto hiddenBehindARoof = +[](const Pass& pass) {
        const int from = (int(std::lround(pass.AosAz)) + 330) % 360;
        return Obstacles{readZones(std::to_string(from) + "-" + std::to_string((from + 60) % 360) + ":8").zones,
                         readZones("0-360:" + std::to_string(int(pass.MaxEl) + 1)).zones};
    };
    const Station stations[] = {
        {"a tree at the top", tree, true},
        {"a house at AOS", house, true},
        {"hidden, a roof across the low part", hiddenBehindARoof, false},
    };
    const RealPass real[] = {passes[0], passes[1], passes[3]};
    for (const RealPass& one : real) {
        const Pass pass = passOf(one);
        ASSERT_TRUE(pass.Aos) << one.name;
        for (const Station& station : stations) {
            const Obstacles obstacles = station.obstacles(pass);
            for (const TGsMode mode : {TGsMode::gsOverlap, TGsMode::gsFlip, TGsMode::gsOverlapOrFlip}) {
                SCOPED_TRACE(testing::Message() << one.name << ", " << station.what << " (" << zonesText(obstacles.keepOut)
                                                << "), mode " << int(mode));
                PassSetup setup;
                setup.mode = mode;
                setup.pointing.speeds = {3, 3};
                setup.obstacles = obstacles;
                const PassPlan plan = planPointing(pass, setup, std::nullopt, std::nullopt);
                const Replay run = replay(pass, plan, mode, setup.pointing.speeds, obstacles);
                EXPECT_EQ(run.tenthsInZones, 0);
                EXPECT_FALSE(run.swing);
                ASSERT_EQ(bool(plan.path), station.anyOpen);
                if (plan.path) {
                    EXPECT_NEAR(run.largestErrorDeg, plan.forecast->largestErrorDeg, 0.01);
                    EXPECT_EQ(run.keptOutSteps, 0);
                } else {
                    EXPECT_GT(run.keptOutSteps, 0);
                }
            }
        }
    }
}

// Near the top of the ISS's 65° pass over Sydney the azimuth turns faster than
// 3 °/s: the rule's go-tos for where the satellite is fall far behind, and the best
// path, which starts the turn ahead of the satellite, stays far closer.
TEST(PassPointing, TheBestPathStartsTheTurnAheadNearTheTopOfAHighPass)
{
    GeodeticPosition sydney;
    sydney.Latitude = -33.87 * kDegToRad;
    sydney.Longitude = 151.21 * kDegToRad;
    sydney.Height = 0.04;
    const Pass pass = passOf({"65° over Sydney", test::kIssName, sydney, 58140.22431});
    ASSERT_TRUE(pass.Aos);
    ASSERT_GE(pass.MaxEl, 60);
    PassSetup setup;
    setup.mode = TGsMode::gsOverlap;
    setup.pointing.speeds = {3, 3};
    const Replay best = replay(pass, planPointing(pass, setup, std::nullopt, std::nullopt), TGsMode::gsOverlap, setup.pointing.speeds);
    const Replay rules = byTheRules(pass, TGsMode::gsOverlap, setup.pointing.speeds);
    EXPECT_GT(rules.largestErrorDeg, 15) << "a 3 °/s rotator falls behind at the top";
    EXPECT_LT(best.largestErrorDeg, rules.largestErrorDeg * 0.6);
    EXPECT_FALSE(best.swing);
}

// On a path the go-to comes from the path, never what tells AOS and LOS: the live
// elevation. Before the path the antenna waits at its start; along it the go-to is
// the best from the read-back; after it, it follows the satellite.
TEST(PassPointing, CommandsOnAPath)
{
    PathProblem problem;
    problem.frame = {450, 90};
    problem.speeds = {3, 3};
    for (int k = 0; k < 10; ++k)
        problem.sky.push_back({100 + 2.0 * k, 20});
    problem.scored.assign(problem.sky.size(), true);
    PassPlan plan;
    plan.rule = PassPlan::Rule::Best;
    plan.frame = problem.frame;
    plan.pathStart = 100;
    plan.path = std::make_shared<const BestPath>(*BestPath::solve(problem));
    PassCommands commands;
    commands.begin(TGsMode::gsOverlap, 0, 0, false);
    commands.setPlan(plan);
    const double second = 1.0 / 86400;
    const RotatorAngles start = plan.path->position(0);
    EXPECT_EQ(commands.next(90, -1, 100 - 60 * second, RotatorAngles{0, 0}).send, (Direction{int(start.az), int(start.el)}))
        << "before AOS the antenna waits at the path's start";
    commands.sent({int(start.az), int(start.el)});
    EXPECT_FALSE(commands.next(95, 5, 100 - 30 * second, start).send) << "the same go-to again is nothing new";
    const RotatorAngles onPath = plan.path->goTo(3);
    EXPECT_EQ(commands.next(106, 20, 100 + 3 * second, plan.path->position(3)).send, (Direction{int(onPath.az), int(onPath.el)}));
    const RotatorAngles off = plan.path->goToFrom(4, {90, 10});
    EXPECT_EQ(commands.next(108, 20, 100 + 4 * second, RotatorAngles{90, 10}).send, (Direction{int(off.az), int(off.el)}));
    EXPECT_GE(off.az, 90 + 1) << "from below the path the go-to turns toward it";
    EXPECT_EQ(commands.next(140, 12, 100 + 30 * second, RotatorAngles{118, 20}).send, (Direction{140, 12})) << "after the path it follows";
    EXPECT_EQ(commands.next(141, 0, 100 + 31 * second, RotatorAngles{140, 12}).send, (Direction{141, 0})) << "the go-to at LOS";
    EXPECT_TRUE(commands.next(141, -1, 100 + 32 * second).passOver);
}

} // namespace
} // namespace azelin::plan

#include "plan/PassPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace azelin::plan {
namespace {

// A pass whose azimuth runs evenly from `fromAz` to `toAz` (degrees, past 360 or
// below 0 where it crosses north), rising to `maxEl` halfway; `joinAt` (0..1) cuts
// off what went before, for tracking that starts late.
std::vector<TrackPoint> pass(double fromAz, double toAz, double maxEl, double joinAt = 0)
{
    constexpr int steps = 60;
    std::vector<TrackPoint> track;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        if (t < joinAt)
            continue;
        const double az = std::fmod(fromAz + (toAz - fromAz) * t + 720.0, 360.0);
        track.push_back({t, az, maxEl * std::sin(std::numbers::pi * t)});
    }
    return track;
}

// What the driver sends for each point of the track, as it does each tick.
std::vector<Direction> commands(const PassPlan& plan, TGsMode mode, const std::vector<TrackPoint>& track, int offset = 0)
{
    std::vector<Direction> sent;
    int reference = plan.reference;
    for (const TrackPoint& point : track) {
        sent.push_back(commandFor(plan, mode, rotatorDirectionOf(point, offset), reference));
    }
    return sent;
}

bool anySwing(const std::vector<Direction>& sent, std::optional<Direction> from = std::nullopt)
{
    for (const Direction& next : sent) {
        if (from && isSwing(*from, next))
            return true;
        from = next;
    }
    return false;
}

bool crossing(const std::vector<TrackPoint>& track)
{
    const auto peak = std::max_element(track.begin(), track.end(), [](auto& a, auto& b) { return a.Elevation < b.Elevation; });
    return summaryCrossesNorth(track.front().Azimuth, peak->Azimuth, track.back().Azimuth, 0);
}

struct Case {
    const char* name;
    TGsMode mode;
    std::vector<TrackPoint> track;
    std::optional<Direction> readBack;
    PassPlan::Rule rule;
    std::optional<Direction> firstCommand;
};

TEST(PassPlanTest, NoPassSwingsWhateverItsShape)
{
    const Case cases[] = {
        {"overlap, crossing that the fixed rule takes", TGsMode::gsOverlap, pass(300, 440, 40), {}, PassPlan::Rule::FixedRule,
            Direction{300, 0}},
        {"overlap, eastbound crossing past 90 (ISS 316-41-122)", TGsMode::gsOverlap, pass(316, 482, 51), {},
            PassPlan::Rule::Continuous, {}},
        {"overlap, westbound crossing near its top (148-69-355)", TGsMode::gsOverlap, pass(148, -5, 47), {},
            PassPlan::Rule::Continuous, {}},
        {"overlap, a pass that stays south", TGsMode::gsOverlap, pass(100, 260, 30), {}, PassPlan::Rule::FixedRule,
            Direction{100, 0}},
        {"overlap, restarted after north with the rotator at 370", TGsMode::gsOverlap, pass(316, 482, 51, 0.4),
            Direction{370, 45}, PassPlan::Rule::Continuous, {}},
        {"flip, crossing that the fixed rule takes", TGsMode::gsFlip, pass(300, 440, 40), {}, PassPlan::Rule::FixedRule,
            Direction{120, 180}},
        {"flip switched on after the top of a southern pass", TGsMode::gsFlip, pass(290, 176, 47, 0.55),
            Direction{225, 12}, PassPlan::Rule::Continuous, {}},
        {"flip restarted after north, laid over", TGsMode::gsFlip, pass(300, 440, 40, 0.6), Direction{195, 150},
            PassPlan::Rule::FixedRule, Direction{204, 142}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PassPlan plan = planPass(c.track, 0, c.mode, crossing(c.track), c.readBack);
        EXPECT_EQ(plan.rule, c.rule);
        const std::vector<Direction> sent = commands(plan, c.mode, c.track);
        EXPECT_FALSE(anySwing(sent, c.readBack)) << "first " << sent.front().az << "/" << sent.front().el;
        for (const Direction& command : sent) {
            EXPECT_GE(command.az, 0);
            EXPECT_LE(command.az, c.mode == TGsMode::gsOverlap ? overlapRangeEnd : 359);
        }
        if (c.firstCommand) {
            EXPECT_EQ(sent.front(), *c.firstCommand);
        }
    }
}

// Tracking switched on between two samples of the track, just short of 90° on a
// pass that crosses north: the ticks before the next sample are sent at 89°, which
// the fixed rule drives as 449°, and at the sample the pass is past 90°. The rest
// of the track starts where the parent shows the satellite then, so the plan sees
// the turn coming.
TEST(PassPlanTest, TrackingJoinedBetweenTwoSamplesJustShortOfNinety)
{
    const std::vector<TrackPoint> track = pass(316, 482, 51);
    const auto azimuthAt = [](double t) { return std::fmod(316 + 166 * t, 360.0); };
    const auto pointAt = [&](double t) { return TrackPoint{t, azimuthAt(t), 51 * std::sin(std::numbers::pi * t)}; };
    const TrackPoint joined = pointAt(0.801); // 89.0°, between the samples at 0.8 (88.8°) and 0.8167 (91.6°)
    const std::vector<TrackPoint> rest = restOfTrack(track, joined);
    ASSERT_EQ(rest.size(), track.size() - 48);
    EXPECT_DOUBLE_EQ(rest.front().Time, joined.Time);
    EXPECT_DOUBLE_EQ(rest[1].Time, track[49].Time);

    const Direction rotatorAtTheLastPassEnd{229, 0};
    const PassPlan plan = planPass(rest, 0, TGsMode::gsOverlap, crossing(track), rotatorAtTheLastPassEnd);
    std::vector<TrackPoint> ticks;
    for (double t = joined.Time; t <= 1; t += 0.002)
        ticks.push_back(pointAt(t));
    const std::vector<Direction> sent = commands(plan, TGsMode::gsOverlap, ticks);
    EXPECT_FALSE(anySwing(sent)) << "first " << sent.front().az;

    EXPECT_EQ(restOfTrack(track, track[48]).size(), track.size() - 48) << "a moment on a sample stands for it";
    EXPECT_TRUE(restOfTrack(track, pointAt(1.01)).empty()) << "nothing left after the last sample";
}

// Where the fixed rule takes a pass without a swing, its commands are kept to the
// letter, including the crossing flag it decides with.
TEST(PassPlanTest, PassesTheFixedRuleTakesKeepItsCommands)
{
    for (const TGsMode mode : {TGsMode::gsOverlap, TGsMode::gsFlip, TGsMode::gsNone}) {
        for (const auto& track : {pass(300, 440, 40), pass(100, 260, 30), pass(20, -60, 60)}) {
            const bool crosses = crossing(track);
            const PassPlan plan = planPass(track, 0, mode, crosses, std::nullopt);
            ASSERT_EQ(plan.rule, PassPlan::Rule::FixedRule);
            int reference = plan.reference;
            for (const TrackPoint& point : track) {
                const Direction rotator = rotatorDirectionOf(point, 0);
                EXPECT_EQ(commandFor(plan, mode, rotator, reference), mapForPass(rotator, crosses, mode));
            }
        }
    }
}

// When the path does not fit the range whole, the antenna holds at the end nearer
// the satellite; what that costs in pointing is reported, and the restart at 370
// keeps to the overlap instead of turning back a whole turn.
TEST(PassPlanTest, HoldingAtTheEndOfTheRange)
{
    const std::vector<TrackPoint> late = pass(316, 482, 51, 0.4);
    const PassPlan plan = planPass(late, 0, TGsMode::gsOverlap, crossing(late), Direction{370, 45});
    const std::vector<Direction> sent = commands(plan, TGsMode::gsOverlap, late);
    EXPECT_GE(sent.front().az, 360);
    EXPECT_EQ(sent.back().az, overlapRangeEnd) << "held at the end while the satellite sets beyond it";
    EXPECT_GT(plan.largestHoldError, 0);
    EXPECT_LT(plan.largestHoldError, 32) << "the lag counts only while the satellite is 10° up or more";

    // From AOS the 166° of the pass fit the range neither from 316 (up to 482) nor
    // from -44: holding at 450 costs 21° while the satellite is 10° up, holding at 0
    // would cost 33°.
    const std::vector<TrackPoint> whole = pass(316, 482, 51);
    const PassPlan fromAos = planPass(whole, 0, TGsMode::gsOverlap, crossing(whole), std::nullopt);
    EXPECT_EQ(fromAos.largestHoldError, 21);
    EXPECT_EQ(commands(fromAos, TGsMode::gsOverlap, whole).front(), (Direction{316, 0}));
}

TEST(PassPlanTest, WithoutATrackEachCommandFollowsOnFromTheLast)
{
    const PassPlan plan = planWithoutTrack(TGsMode::gsOverlap, Direction{350, 20});
    int reference = plan.reference;
    std::vector<int> sent;
    for (const int az : {352, 356, 359, 2, 40, 95, 120})
        sent.push_back(commandFor(plan, TGsMode::gsOverlap, Direction{az, 30}, reference).az);
    EXPECT_EQ(sent, (std::vector<int>{352, 356, 359, 362, 400, 95, 120}))
        << "past the end of the range it can only turn back, and does so once";

    const PassPlan fromParking = planWithoutTrack(TGsMode::gsOverlap, Direction{0, 0});
    reference = fromParking.reference;
    sent.clear();
    for (const int az : {240, 300, 359, 2, 44})
        sent.push_back(commandFor(fromParking, TGsMode::gsOverlap, Direction{az, 30}, reference).az);
    EXPECT_EQ(sent, (std::vector<int>{240, 300, 359, 362, 404})) << "a start at 0 still crosses north in the overlap";

    const PassPlan laidOver = planWithoutTrack(TGsMode::gsFlip, Direction{10, 150});
    int unused = 0;
    EXPECT_EQ(commandFor(laidOver, TGsMode::gsFlip, Direction{200, 30}, unused), (Direction{20, 150}));
}

} // namespace
} // namespace azelin::plan

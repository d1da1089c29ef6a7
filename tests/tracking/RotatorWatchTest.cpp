/*
 * Drives RotatorWatch with made-up sequences of readings and compares what it returns, alarms,
 * error figures and measured speeds, with expected values. The table of read-back sequences goes
 * through watch(), which takes a read's index as its time in seconds and notes each alarm with the
 * index that raised it. Tests that need the plan's model, a target or uneven read times call
 * observe themselves. A watcher carries state from one read to the next, so reads go in by rising
 * time and each case gets a watcher of its own. Which alarms stop tracking and which mode follows
 * a hold are checked as plain functions.
 */
#include "tracking/RotatorWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace azelin {
namespace {

using plan::Direction;
using Kind = WatchAlarm::Kind;

// A rotator of 6°/s in azimuth and 3°/s in elevation, read once a second.
WatchSetup setup(int deadBand = 0)
{
    // The stall time counts from the first read at the place where the axis stands: first read
    // there at second 3, it is told at second 6.
    return {.speeds = {.azimuth = 6, .elevation = 3}, .deadBand = deadBand, .stallSeconds = 3, .offset = 0, .elOffset = 0};
}

// One read of a sequence: where the rotator read back (nothing: the query failed)
// and the go-to in force.
struct Read {
    // When this is empty the whole reading is missing, elevation included, but the read still
    // takes up its second.
    std::optional<Direction> back;
    // Empty stands for no go-to in force; the table expects no alarm then, even from an axis that
    // stands for six reads.
    std::optional<Direction> goTo;
};

// Typed as nullopt_t so that it can stand between plain numbers in a braced list of optional
// azimuths, as in {100, lost, 118}.
constexpr std::nullopt_t lost = std::nullopt;

// The same go-to through reads that move only the azimuth, elevation 10.
std::vector<Read> azimuthReads(std::optional<Direction> goTo, const std::vector<std::optional<int>>& azimuths)
{
    std::vector<Read> reads;
    // A lost read keeps the go-to, since only the query failed. The explicit std::optional in the
    // conditional gives both its branches a common type, which a bare Direction and std::nullopt
    // do not have.
    for (const std::optional<int>& az : azimuths)
        reads.push_back({az ? std::optional(Direction{*az, 10}) : std::nullopt, goTo});
    return reads;
}

// Pairs an alarm with its read so that a case fixes when the alarm comes as well as which one it
// is: the right alarm a second early fails too.
struct Told {
    int read; // index of the read that tells it
    WatchAlarm alarm;
    friend bool operator==(const Told&, const Told&) = default;
};

// In the expected values `at` and `from` differ for a jump, which gives the new and the last known
// read-back (0 from 313), and for a hold short of an end, which gives the end and where the axis
// stands (360 from 359).
WatchAlarm alarm(Kind kind, RotatorAxis axis, int at, int from)
{
    return {.kind = kind, .axis = axis, .at = at, .from = from};
}

// Plays the reads through one new watcher and returns the alarms in the order they were raised, so
// that a case can compare the whole history at once.
std::vector<Told> watch(const std::vector<Read>& reads, const WatchSetup& with)
{
    RotatorWatch watcher(with);
    std::vector<Told> told;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        // With no model and no target given, whatever is raised here comes from the read-backs and
        // go-tos alone.
        const WatchVerdict verdict = watcher.observe(
            {.seconds = double(i), .readBack = reads[i].back, .goTo = reads[i].goTo, .expected = std::nullopt,
             .target = std::nullopt});
        // A verdict holds a list of alarms, so one read may add several entries, all with the same
        // index.
        for (const WatchAlarm& found : verdict.alarms)
            told.push_back({int(i), found});
    }
    return told;
}

// GoogleTest finds this through the namespace of Told and prints failures with it; the enums have
// to be cast to int to be streamed.
std::ostream& operator<<(std::ostream& out, const Told& t)
{
    return out << "read " << t.read << ": kind " << int(t.alarm.kind) << " axis " << int(t.alarm.axis) << " at "
               << t.alarm.at << " from " << t.alarm.from;
}

constexpr RotatorAxis az = RotatorAxis::Azimuth;
constexpr RotatorAxis el = RotatorAxis::Elevation;

TEST(RotatorWatchTest, ReadBackSequences)
{
    // 200 lies beyond each azimuth read in the cases that use it, so an axis that stands there
    // still has somewhere to go. The elevation equals that of the reads, which leaves the other
    // axis nothing to do.
    const Direction far{200, 10};
    struct Case {
        const char* name;
        // The index is the time, so lost reads count. From 100 at read 0 to 118 at read 3 is 18°
        // in 3 s, just what 6°/s allows, and no jump; from 305 to 0 in the same 3 s is one.
        std::vector<Read> reads;
        // The complete list: an empty one means that no alarm may come, and an alarm that is
        // repeated while the axis stands on fails the case.
        std::vector<Told> told;
        // Last and defaulted so that cases can leave it out. With 3, an axis standing at 100 for
        // eight reads with its go-to at 104 must raise nothing.
        int deadBand = 0;
    };
    // The kinds have different timings. A stall comes 3 s after the first read at the standing
    // place; a hold at an end comes after 2 s (360 first read at read 2, told at 4). A wrong turn
    // needs two steps away, and a stand between them does not cancel the first. After lost reads
    // the stand is timed afresh: 106 again from read 4 is told at 7, although it was already read
    // at 1.
    const Case cases[] = {
        {"turns and reaches its go-to", azimuthReads(Direction{118, 10}, {100, 106, 112, 118, 118, 118, 118, 118}), {}},
        {"stalls on the way: told once the read-back has stood for 3 s",
         azimuthReads(far, {100, 106, 112, 118, 118, 118, 118, 118, 118}), {{6, alarm(Kind::Stall, az, 118, 118)}}},
        {"never moves", azimuthReads(far, {100, 100, 100, 100, 100}), {{3, alarm(Kind::Stall, az, 100, 100)}}},
        {"stands with a degree of noise", azimuthReads(far, {100, 101, 100, 101, 100}),
         {{3, alarm(Kind::Stall, az, 101, 101)}}},
        {"turns the wrong way", azimuthReads(far, {100, 94, 88, 82}), {{2, alarm(Kind::WrongWay, az, 88, 88)}}},
        {"turns the wrong way with a stand between", azimuthReads(far, {100, 94, 94, 88}),
         {{3, alarm(Kind::WrongWay, az, 88, 88)}}},
        {"once away is not the wrong way", azimuthReads(far, {100, 99, 105, 111, 117}), {}},
        {"turns back for a go-to behind it",
         {{Direction{100, 10}, far}, {Direction{106, 10}, far}, {Direction{112, 10}, far},
          {Direction{106, 10}, Direction{50, 10}}, {Direction{100, 10}, Direction{50, 10}},
          {Direction{94, 10}, Direction{50, 10}}},
         {}},
        {"holds at a 360° controller's end while the plan goes on past it",
         azimuthReads(Direction{372, 10}, {350, 356, 360, 360, 360, 360, 360, 360, 360}),
         {{4, alarm(Kind::AtStop, az, 360, 360)}}},
        {"holds a degree short of it", azimuthReads(Direction{365, 10}, {347, 353, 359, 359, 359, 359, 359, 359}),
         {{4, alarm(Kind::AtStop, az, 360, 359)}}},
        {"the elevation stands with the azimuth at a 360° controller's end: its go-to is refused with it",
         {{Direction{356, 30}, Direction{368, 40}}, {Direction{360, 30}, Direction{370, 41}},
          {Direction{360, 30}, Direction{372, 42}}, {Direction{360, 30}, Direction{374, 43}},
          {Direction{360, 30}, Direction{376, 44}}, {Direction{360, 30}, Direction{378, 45}},
          {Direction{360, 30}, Direction{380, 46}}},
         {{3, alarm(Kind::AtStop, az, 360, 360)}}},
        {"planned again within 360° after holding there: it turns back, no stall",
         {{Direction{356, 30}, Direction{368, 30}}, {Direction{360, 30}, Direction{370, 30}},
          {Direction{360, 30}, Direction{372, 30}}, {Direction{360, 30}, Direction{374, 30}},
          {Direction{360, 30}, Direction{376, 30}}, {Direction{360, 30}, Direction{6, 30}},
          {Direction{354, 30}, Direction{6, 30}}, {Direction{348, 30}, Direction{6, 30}}},
         {{3, alarm(Kind::AtStop, az, 360, 360)}}},
        {"read once at 360° just after the go-to past it, then turning on",
         {{Direction{354, 10}, Direction{360, 10}}, {Direction{360, 10}, Direction{360, 10}},
          {Direction{360, 10}, Direction{372, 10}}, {Direction{366, 10}, Direction{372, 10}},
          {Direction{372, 10}, Direction{378, 10}}},
         {}},
        {"stalls short of the end, well before it", azimuthReads(Direction{372, 10}, {340, 340, 340, 340, 340}),
         {{3, alarm(Kind::Stall, az, 340, 340)}}},
        {"a slow axis inside the dead-band", azimuthReads(Direction{104, 10}, {100, 100, 100, 100, 100, 100, 100, 100}), {},
         3},
        {"steps after a slow go-to, the dead-band holding the go-tos back",
         {{Direction{100, 10}, Direction{100, 10}}, {Direction{100, 10}, Direction{104, 10}},
          {Direction{100, 10}, Direction{104, 10}}, {Direction{104, 10}, Direction{108, 10}},
          {Direction{104, 10}, Direction{108, 10}}, {Direction{104, 10}, Direction{108, 10}},
          {Direction{108, 10}, Direction{112, 10}}},
         {},
         3},
        {"a reconnect's gap: the controller stood while the line was out",
         azimuthReads(far, {100, 106, lost, lost, lost, 106, 106, 112, 118, 124}), {}},
        {"stands on after a reconnect", azimuthReads(far, {100, 106, lost, lost, 106, 106, 106, 106}),
         {{7, alarm(Kind::Stall, az, 106, 106)}}},
        {"re-homed between two reads", azimuthReads(Direction{315, 10}, {312, 313, 0, 6}),
         {{2, alarm(Kind::Jump, az, 0, 313)}}},
        {"restarted while the line was out", azimuthReads(Direction{315, 10}, {305, lost, lost, 0, 6}),
         {{3, alarm(Kind::Jump, az, 0, 305)}}},
        {"turned at full speed while the line was out", azimuthReads(far, {100, lost, lost, 118, 124}), {}},
        {"no go-to: nothing is watched", azimuthReads(std::nullopt, {100, 100, 100, 100, 100, 100}), {}},
        {"the elevation stalls",
         {{Direction{100, 10}, Direction{100, 60}}, {Direction{100, 13}, Direction{100, 60}},
          {Direction{100, 16}, Direction{100, 60}}, {Direction{100, 16}, Direction{100, 60}},
          {Direction{100, 16}, Direction{100, 60}}, {Direction{100, 16}, Direction{100, 60}}},
         {{5, alarm(Kind::Stall, el, 16, 16)}}},
        {"the elevation holds at 90° on a controller short of the flip",
         {{Direction{100, 84}, Direction{100, 120}}, {Direction{100, 87}, Direction{100, 120}},
          {Direction{100, 90}, Direction{100, 120}}, {Direction{100, 90}, Direction{100, 120}},
          {Direction{100, 90}, Direction{100, 120}}, {Direction{100, 90}, Direction{100, 120}}},
         {{4, alarm(Kind::AtStop, el, 90, 90)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares both the alarms and their reads in one go; as an EXPECT it lets the remaining
        // cases run after a failure.
        EXPECT_EQ(watch(c.reads, setup(c.deadBand)), c.told);
    }
}

// A stall or a wrong turn stops the rotator; what else is found is told.
TEST(RotatorWatchTest, OnlyAStallAndAWrongTurnStopTheRotator)
{
    EXPECT_TRUE(stopsTracking(Kind::Stall));
    EXPECT_TRUE(stopsTracking(Kind::WrongWay));
    // The kinds are written out here, not derived from the enum, so a new kind is covered only
    // once it is added to one of these checks.
    for (const Kind told : {Kind::AtStop, Kind::Behind, Kind::Jump})
        EXPECT_FALSE(stopsTracking(told)) << int(told);
}

// The stall time is the setting's: a stand shorter than it is none.
TEST(RotatorWatchTest, TheStallTimeIsTheSettings)
{
    WatchSetup slow = setup();
    slow.stallSeconds = 5;
    // 106 is read from second 1 to second 5, a stand of 4 s: under the 5 s setting it passes,
    // under the 3 s one it is told at second 4.
    const std::vector<Read> standsFourSeconds = azimuthReads(Direction{200, 10}, {100, 106, 106, 106, 106, 106, 112});
    EXPECT_EQ(watch(standsFourSeconds, slow), std::vector<Told>{});
    EXPECT_EQ(watch(standsFourSeconds, setup()), (std::vector<Told>{{4, alarm(Kind::Stall, az, 106, 106)}}));
}

// An axis that jams while it follows a go-to only a degree ahead is not yet told to
// move, but the plan's model of it turns on: the stall is timed from the jam, not from
// when the go-to has got far enough ahead.
TEST(RotatorWatchTest, ThePlansModelTimesTheStallFromTheJam)
{
    RotatorWatch watcher(setup());
    std::optional<int> stalledAt;
    for (int second = 0; second < 12; ++second) {
        // The read-back stops at 105 from second 5, when the go-to is 106, a single degree ahead.
        // The model reads 105 at that second and 106 at the next, which shows that the axis should
        // have moved on.
        const WatchVerdict verdict = watcher.observe({
            .seconds = double(second),
            .readBack = Direction{std::min(100 + second, 105), 10},
            .goTo = Direction{101 + second, 10},
            .expected = plan::RotatorAngles{.az = 100.0 + second, .el = 10},
            .target = std::nullopt,
        });
        for (const WatchAlarm& found : verdict.alarms) {
            EXPECT_EQ(found, alarm(Kind::Stall, az, 105, 105));
            // Keeps the last alarm's second, and the loop runs on to second 11, so an alarm
            // repeated after second 8 would overwrite the value and fail the check below.
            stalledAt = second;
        }
    }
    EXPECT_EQ(stalledAt, 8) << "jammed at 105 from second 5";
}

// Planned from where the rotator is read back, the go-to of a jammed axis creeps on a
// degree at a time and the model catches up with it between ticks: the stall is
// still timed from the jam.
TEST(RotatorWatchTest, AGoToCreepingOnAfterTheJamTimesTheStallFromTheJam)
{
    RotatorWatch watcher(setup());
    // One go-to per second, so its length has to match the loop's 12. Against a read-back of 105
    // from second 5 on, the go-to is 1, 2, 2 and then 3 degrees ahead at seconds 5 to 8.
    const int goTos[] = {101, 102, 103, 104, 105, 106, 107, 107, 108, 108, 108, 108};
    std::optional<int> stalledAt;
    for (int second = 0; second < 12; ++second) {
        const int goTo = goTos[second];
        // The model is set equal to the go-to at each read, so it never points further on than the
        // go-to itself; the jam has to be dated from the read-backs and the creeping go-tos.
        const WatchVerdict verdict = watcher.observe({
            .seconds = double(second),
            .readBack = Direction{std::min(100 + second, 105), 10},
            .goTo = Direction{goTo, 10},
            .expected = plan::RotatorAngles{.az = double(goTo), .el = 10},
            .target = std::nullopt,
        });
        for (const WatchAlarm& found : verdict.alarms) {
            EXPECT_EQ(found, alarm(Kind::Stall, az, 105, 105));
            stalledAt = second;
        }
    }
    EXPECT_EQ(stalledAt, 8) << "jammed at 105 from second 5, told to move from second 8";
}

// The pass planned again within the range the controller shows.
TEST(RotatorWatchTest, AHoldAtAShortRangesEndTakesTheModeThatFitsIt)
{
    using plan::TGsMode;
    const WatchAlarm at360 = alarm(Kind::AtStop, az, 360, 360);
    const WatchAlarm at90 = alarm(Kind::AtStop, el, 90, 90);
    // A stall on the azimuth says nothing about the range the controller shows, so the mode has to
    // come back unchanged.
    const WatchAlarm stall = alarm(Kind::Stall, az, 200, 200);
    // A hold takes away only the part of the mode that needs the range beyond that end. At 360°
    // the overlap goes: gsOverlap becomes gsNone and gsOverlapOrFlip keeps the flip. At 90° the
    // flip goes in the same way. A mode that does not use that end stays as it is.
    const struct {
        TGsMode mode;
        WatchAlarm alarm;
        TGsMode planned;
    } cases[] = {
        {TGsMode::gsOverlap, at360, TGsMode::gsNone},         {TGsMode::gsOverlap, at90, TGsMode::gsOverlap},
        {TGsMode::gsFlip, at90, TGsMode::gsNone},             {TGsMode::gsFlip, at360, TGsMode::gsFlip},
        {TGsMode::gsOverlapOrFlip, at360, TGsMode::gsFlip},   {TGsMode::gsOverlapOrFlip, at90, TGsMode::gsOverlap},
        {TGsMode::gsNone, at360, TGsMode::gsNone},            {TGsMode::gsOverlap, stall, TGsMode::gsOverlap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << int(c.alarm.axis));
        EXPECT_EQ(modeWithinShownRange(c.mode, c.alarm), c.planned);
    }
}

// The antenna further off the satellite than the plan foresaw, by more than 2° for
// 5 s, is behind; where the plan foresaw the lag (a fast pass's top) it is not.
TEST(RotatorWatchTest, BehindThePlanForFiveSeconds)
{
    struct Case {
        const char* name;
        double lagDeg;         // the read-back behind the satellite in azimuth
        double foreseenLagDeg; // the plan's model behind it
        // Up to this second the read-back is right on the satellite, so the 5 s must run from here
        // and not from the first read.
        int lagFromSecond;
        // The start of the lag plus 5 s: 0 gives 5 and 4 gives 9. Empty where the lag is foreseen
        // or within the margin.
        std::optional<int> toldAt;
    };
    const Case cases[] = {
        {"follows as planned", 0, 0, 0, std::nullopt},
        {"lags as the plan foresaw", 6, 6, 0, std::nullopt},
        {"lags 6° more than foreseen from the start", 6, 0, 0, 5},
        {"lags from second 4", 6, 0, 4, 9},
        {"lags 2° more than foreseen: within the margin", 2, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RotatorWatch watcher(setup());
        std::optional<int> toldAt;
        bool behindAtEnd = false;
        for (int second = 0; second < 15; ++second) {
            // Whole degrees at each second, so rounding the read-back adds no error to the lag;
            // 2°/s is also well within the 6°/s of setup().
            const double satellite = 100 + 2.0 * second;
            // Where the lag begins at second 4 the read-back goes from 106 to 102, a single step
            // back within the axis's speed, after which it climbs again. That must not pass for a
            // wrong turn or a jump, as the loop below accepts Behind alone.
            const double lag = second >= c.lagFromSecond ? c.lagDeg : 0;
            const int readBack = int(std::lround(satellite - lag));
            const WatchVerdict verdict = watcher.observe({
                .seconds = double(second),
                .readBack = Direction{readBack, 20},
                .goTo = Direction{int(satellite) + 4, 20},
                .expected = plan::RotatorAngles{.az = satellite - c.foreseenLagDeg, .el = 20},
                .target = plan::SkyDirection{.az = satellite, .el = 20},
            });
            // Azimuth at an elevation of 20° counts for its cosine on the sky.
            const double onTheSky = std::cos(20 * std::numbers::pi / 180);
            // Both errors are optional, so they are checked before they are dereferenced; this
            // test gives a target and a model at each read.
            ASSERT_TRUE(verdict.errorDeg && verdict.forecastErrorDeg);
            // A lag of 6° in azimuth is about 5.64° on the sky at this elevation, and one of 2°
            // about 1.88°.
            EXPECT_NEAR(*verdict.errorDeg, std::abs(satellite - readBack) * onTheSky, 0.05);
            EXPECT_NEAR(*verdict.forecastErrorDeg, c.foreseenLagDeg * onTheSky, 0.05);
            for (const WatchAlarm& found : verdict.alarms) {
                EXPECT_EQ(found.kind, Kind::Behind);
                // toldAt is still empty at the first alarm, so a second one fails here.
                EXPECT_FALSE(toldAt) << "told once";
                toldAt = second;
            }
            // The alarm comes once, but the flag has to stay up as long as the lag lasts; the last
            // read's value is compared after the loop.
            behindAtEnd = verdict.behind;
        }
        EXPECT_EQ(toldAt, c.toldAt);
        EXPECT_EQ(behindAtEnd, c.toldAt.has_value());
    }
}

// A rotator turning at 4.8°/s where 6 are set, read at ticks up to 0.3 s late with
// read-backs rounded from a pot that reads up to 0.6° off, through turns out and
// back and stands between: the rate within 2 %, and told to differ from the set one.
TEST(RotatorWatchTest, MeasuresTheSpeedFromNoisyReadBacks)
{
    struct Case {
        const char* name;
        double azimuthRate;
        double elevationRate;
        // Expected against the 6°/s set: 4.8 is a fifth too slow and disagrees, 6.5 is about 8 %
        // too fast and does not.
        bool azimuthDisagrees;
    };
    const Case cases[] = {
        {"slower than set", 4.8, 3.0, true},
        {"as set", 6.0, 3.0, false},
        {"faster in azimuth, slower in elevation", 6.5, 2.7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixed seed, so that a failure comes back the same on the next run with the same
        // library.
        std::mt19937 random(7);
        // Added to whole ticks, this spaces the reads between 0.7 and 1.3 s apart, and their times
        // still rise.
        std::uniform_real_distribution<double> late(0, 0.3);
        // Together with the rounding, an axis standing at 250 may read 249, 250 or 251, which must
        // count neither as a stall nor as a turn.
        std::uniform_real_distribution<double> potNoise(-0.6, 0.6);
        RotatorWatch watcher(setup());
        // Before the first read there is nothing to measure, and the answer is empty, not zero.
        EXPECT_FALSE(watcher.measuredSpeed(az));
        // Out from 20° to 250° and back, elevation 5° to 80° and back, each with a
        // stand at the end: the rotator at a constant rate, stopping at its go-to.
        const Direction goes[] = {{250, 80}, {20, 5}};
        double azimuth = 20;
        double elevation = 5;
        double now = 0;
        int tick = 0;
        // Each leg has 70 reads, enough for the slowest turn: 230° at 4.8°/s takes about 48 s, so
        // a stand of some 20 s follows at the go-to. The speed measured must not be pulled down by
        // it.
        for (const Direction& goTo : goes) {
            for (int n = 0; n < 70; ++n) {
                // The tick count runs on over both legs, so the time does not start again at the
                // turn.
                const double read = tick++ + late(random);
                const double step = read - now;
                // Moves an axis by rate times the real step and clamps it at the target, from
                // either side. The <double> is needed because the target is an int.
                const auto toward = [step](double at, int target, double rate) {
                    return at < target ? std::min<double>(target, at + rate * step)
                                       : std::max<double>(target, at - rate * step);
                };
                azimuth = toward(azimuth, goTo.az, c.azimuthRate);
                elevation = toward(elevation, goTo.el, c.elevationRate);
                now = read;
                const Direction back{int(std::lround(azimuth + potNoise(random))),
                                     int(std::lround(std::max(0.0, elevation + potNoise(random))))};
                const WatchVerdict verdict = watcher.observe(
                    {.seconds = read, .readBack = back, .goTo = goTo, .expected = std::nullopt, .target = std::nullopt});
                // Neither the noise, the stands nor the turn back at the second go-to may raise an
                // alarm.
                EXPECT_EQ(verdict.alarms, std::vector<WatchAlarm>{}) << "read at " << read;
            }
        }
        ASSERT_TRUE(watcher.measuredSpeed(az));
        ASSERT_TRUE(watcher.measuredSpeed(el));
        // Two per cent of 4.8 is about 0.1°/s, finer than the single read-backs, which are whole
        // degrees; it takes many reads together to get there.
        EXPECT_NEAR(*watcher.measuredSpeed(az), c.azimuthRate, 0.02 * c.azimuthRate);
        EXPECT_NEAR(*watcher.measuredSpeed(el), c.elevationRate, 0.02 * c.elevationRate);
        // The 6 repeats the azimuth speed of setup() and has to change with it.
        EXPECT_EQ(speedDisagrees(*watcher.measuredSpeed(az), 6), c.azimuthDisagrees);
    }
}

} // namespace
} // namespace azelin

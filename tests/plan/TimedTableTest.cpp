#include "plan/TimedTable.h"

#include "plan/PassPointing.h"
#include "plan/PassPreview.h"
#include "tests/support/RealPasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace azelin::plan {
namespace {

constexpr double secondsPerDay = 86400;
constexpr int maxPairs = 1900;

PreviewSettings settingsFor(TGsMode mode, int deadBand = 0)
{
    PreviewSettings settings;
    settings.mode = mode;
    settings.deadBand = deadBand;
    settings.stepSeconds = 1;
    return settings;
}

// The pass's commands as the driver holds them once the whole pass is planned.
PassCommands plannedCommands(const PreviewSettings& settings, const PassPlan& plan)
{
    PassCommands commands;
    commands.begin(settings.mode, settings.offset, settings.deadBand, plan.zeroPathOrbit);
    commands.setPlan(plan);
    return commands;
}

bool wholeSecond(TDateTime at)
{
    const double seconds = at * secondsPerDay;
    return std::abs(seconds - std::round(seconds)) < 1e-3;
}

// The go-to the preview lists as standing at `at`: the last one sent by then (the
// table may begin a few seconds before the track's first minute, with the antenna
// waiting at the first go-to).
std::optional<Direction> previewCommandAt(const PassPreview& preview, TDateTime at)
{
    std::optional<Direction> standing;
    if (!preview.commands.empty())
        standing = preview.commands.front().command;
    for (const PlannedCommand& command : preview.commands) {
        if (command.time > at + 0.5 / secondsPerDay)
            break;
        standing = command.command;
    }
    return standing;
}

TEST(TimedTableTest, RealPassesFollowThePlansPathAtTheirTimes)
{
    struct Case {
        const char* name;
        QString satellite;
        double aosMjd;
        TGsMode mode;
        int deadBand;
        bool throughOverlap; // pairs past 360
        bool laidOver;       // pairs past 90 in elevation
    };
    const Case cases[] = {
        {"ISS through north in overlap", test::kIssName, test::kIssCrossingMjd, TGsMode::gsOverlap, 0, true, false},
        {"ISS through north laid over", test::kIssName, test::kIssCrossingMjd, TGsMode::gsFlip, 0, false, true},
        {"ISS east of north, overlap held at the end", test::kIssName, test::kIssPastNinetyMjd, TGsMode::gsOverlap, 0, true, false},
        {"FO-29 westbound through north, dead-band 3", test::kFo29Name, test::kFo29WestboundMjd, TGsMode::gsOverlap, 3, false, false},
        {"ISS by the south", test::kIssName, test::kIssSouthernMjd, TGsMode::gsNone, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Pass> pass = test::realPass(c.satellite, c.aosMjd);
        ASSERT_TRUE(pass && pass->Aos && pass->Los);
        const PreviewSettings settings = settingsFor(c.mode, c.deadBand);
        const PassPlan plan = planPointing(*pass, passSetupOf(settings), std::nullopt, std::nullopt);
        const std::optional<TimedTable> table = timedTableOf(*pass, plannedCommands(settings, plan), std::nullopt, maxPairs);
        ASSERT_TRUE(table);

        // One pair a second from the first whole second up to LOS.
        EXPECT_EQ(table->stepSeconds, 1);
        EXPECT_TRUE(wholeSecond(table->first));
        EXPECT_GE(table->first, *pass->Aos - 60 / secondsPerDay);
        EXPECT_LE(table->first, *pass->Aos + 60 / secondsPerDay);
        EXPECT_GE(table->last(), *pass->Los - 180 / secondsPerDay); // the search sees LOS at a minute step below -1°
        EXPECT_LE(table->last(), *pass->Los + 1 / secondsPerDay);
        const double passSeconds = (table->last() - table->first) * secondsPerDay;
        EXPECT_EQ(int(table->pairs.size()), int(std::lround(passSeconds)) + 1);

        const PassPreview preview = previewPlanned(*pass, plan, settings, std::nullopt);
        bool overlap = false;
        bool over = false;
        for (std::size_t k = 0; k < table->pairs.size(); ++k) {
            const Direction pair = table->pairs[k];
            SCOPED_TRACE(k + 1);
            if (k > 0) {
                ASSERT_FALSE(isSwing(table->pairs[k - 1], pair));
            }
            overlap = overlap || pair.az >= 360;
            over = over || pair.el > 90;
            // The go-to the streamed pass stands at then, within the half second
            // between the track's samples and the parent's whole seconds.
            const std::optional<Direction> streamed = previewCommandAt(preview, table->timeOf(int(k) + 1));
            ASSERT_TRUE(streamed);
            EXPECT_LE(std::abs(streamed->az - pair.az), 3 + c.deadBand);
            EXPECT_LE(std::abs(streamed->el - pair.el), 3 + c.deadBand);
        }
        EXPECT_EQ(overlap, c.throughOverlap);
        EXPECT_EQ(over, c.laidOver);
        // The last pair is the go-to at LOS: at the horizon, or laid over to it.
        const int lastEl = table->pairs.back().el;
        EXPECT_TRUE(lastEl <= 1 || lastEl >= 179) << lastEl;
    }
}

// An overhead pass on a slow rotator laid over: the path sweeps the elevation through
// the zenith at one azimuth, and the table's pairs cross it where the stream does, at
// the second the plan says, without a throw of the azimuth.
TEST(TimedTableTest, OverheadPassCrossesTheZenithAsTheStreamDoes)
{
    const std::optional<Pass> pass = test::realPass(test::kNo44Name, test::kNo44OverheadMjd);
    ASSERT_TRUE(pass && pass->Aos && pass->Los);
    for (const TGsMode mode : {TGsMode::gsFlip, TGsMode::gsOverlapOrFlip}) {
        SCOPED_TRACE(int(mode));
        PreviewSettings settings = settingsFor(mode);
        settings.speeds = {1.5, 1.5};
        const PassPlan plan = planPointing(*pass, passSetupOf(settings), std::nullopt, std::nullopt);
        ASSERT_TRUE(plan.path);
        const std::vector<int> crossings = plan.path->use().zenithCrossings;
        ASSERT_EQ(crossings.size(), 1u);
        const TDateTime planned = plan.pathStart + crossings.front() / secondsPerDay;
        const std::optional<TimedTable> table = timedTableOf(*pass, plannedCommands(settings, plan), std::nullopt, maxPairs);
        ASSERT_TRUE(table);
        const PassPreview preview = previewPlanned(*pass, plan, settings, std::nullopt);
        ASSERT_EQ(preview.zenithCrossings.size(), 1u);

        // The instants at which a sequence of go-tos goes from one side of 90° to the
        // other, a go-to at 90° itself belonging to the side it goes on to.
        std::vector<TDateTime> tableCrossings;
        for (std::size_t k = 1; k < table->pairs.size(); ++k) {
            const Direction from = table->pairs[k - 1];
            const Direction to = table->pairs[k];
            ASSERT_FALSE(isSwing(from, to)) << k + 1;
            ASSERT_LE(std::abs(to.az - from.az), 2) << "the azimuth all but still over the top, pair " << k + 1;
            if ((from.el <= 90) != (to.el <= 90))
                tableCrossings.push_back(table->timeOf(int(k) + 1));
        }
        std::vector<TDateTime> streamCrossings;
        for (std::size_t k = 1; k < preview.commands.size(); ++k)
            if ((preview.commands[k - 1].command.el <= 90) != (preview.commands[k].command.el <= 90))
                streamCrossings.push_back(preview.commands[k].time);
        ASSERT_EQ(tableCrossings.size(), 1u);
        ASSERT_EQ(streamCrossings.size(), 1u);
        EXPECT_NEAR((tableCrossings.front() - streamCrossings.front()) * secondsPerDay, 0, 1.01);
        // The go-to that takes the rotator over goes out a second or two before it stands there.
        EXPECT_NEAR((tableCrossings.front() - planned) * secondsPerDay, -1, 1.01);
        EXPECT_NEAR((preview.zenithCrossings.front() - planned) * secondsPerDay, 0, 1e-3);
    }
}

// A pass far longer than the table holds a second at a time: the step grows to the
// smallest that fits, the pairs still run the whole pass and never swing.
TEST(TimedTableTest, LongPassTakesALongerStep)
{
    Pass pass;
    constexpr int seconds = 2 * 3600 + 17;
    const TDateTime start = 46000.25 + 0.4 / secondsPerDay; // the track's samples between whole seconds
    for (int s = 0; s <= seconds; ++s) {
        const double t = double(s) / seconds;
        const double az = std::fmod(300 + 120 * t, 360); // through north
        pass.Seconds.push_back({start + s / secondsPerDay, az, -2 + 40 * std::sin(3.14159265 * t)});
    }
    pass.Aos = pass.Seconds.front().Time;
    pass.Los = pass.Seconds.back().Time;
    pass.AosAz = 300;
    pass.MaxAz = 0;
    pass.LosAz = 60;
    PassCommands commands;
    commands.begin(TGsMode::gsOverlap, 0, 0, summaryCrossesNorth(300, 0, 60, 0));
    const std::optional<TimedTable> table = timedTableOf(pass, commands, std::nullopt, maxPairs);
    ASSERT_TRUE(table);
    EXPECT_LE(int(table->pairs.size()), maxPairs);
    const double span = (table->last() - table->first) * secondsPerDay;
    EXPECT_EQ(table->stepSeconds, tableStepFor(span, maxPairs));
    EXPECT_GT(table->stepSeconds, 1);
    const auto lastUp = std::find_if(pass.Seconds.rbegin(), pass.Seconds.rend(), [](const TrackPoint& p) { return p.Elevation > 0.5; });
    EXPECT_GE(table->last(), lastUp->Time);
    EXPECT_LE(table->last(), lastUp->Time + (table->stepSeconds + 1) / secondsPerDay);
    for (std::size_t k = 1; k < table->pairs.size(); ++k)
        ASSERT_FALSE(isSwing(table->pairs[k - 1], table->pairs[k])) << k;
    // Through north in the overlap range, never back across the stop.
    EXPECT_GE(table->pairs.back().az, 360);
}

TEST(TimedTableTest, StepAndPairInForce)
{
    struct StepCase {
        double seconds;
        int step;
    };
    for (const StepCase& c : {StepCase{0, 1}, {900, 1}, {1899, 1}, {1899.5, 2}, {3798, 2}, {3799, 3}, {1e6, 527}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(tableStepFor(c.seconds, maxPairs), c.step);
        EXPECT_LE(std::ceil(c.seconds / c.step) + 1, maxPairs);
    }

    TimedTable table;
    table.first = 46000.5;
    table.stepSeconds = 3;
    table.pairs.assign(10, Direction{});
    struct PairCase {
        double secondsFromFirst;
        int pair;
    };
    for (const PairCase& c : {PairCase{-100, 1}, {0, 1}, {2.9, 1}, {3, 2}, {5.9, 2}, {26.99, 9}, {27, 10}, {1000, 10}}) {
        SCOPED_TRACE(c.secondsFromFirst);
        EXPECT_EQ(table.pairAt(table.first + c.secondsFromFirst / secondsPerDay), c.pair);
    }
    EXPECT_NEAR((table.timeOf(4) - table.first) * secondsPerDay, 9, 1e-3);
}

// Joined late, the table starts at the first whole second from the join and is the
// rest of the same path; joined after LOS there is nothing left.
TEST(TimedTableTest, JoinedLate)
{
    const std::optional<Pass> pass = test::realPass(test::kIssName, test::kIssCrossingMjd);
    ASSERT_TRUE(pass && pass->Aos && pass->Los);
    const PreviewSettings settings = settingsFor(TGsMode::gsOverlap);
    const PassPlan plan = planPointing(*pass, passSetupOf(settings), std::nullopt, std::nullopt);
    const PassCommands commands = plannedCommands(settings, plan);
    const std::optional<TimedTable> whole = timedTableOf(*pass, commands, std::nullopt, maxPairs);
    const TDateTime join = whole->first + 200.3 / secondsPerDay;
    const std::optional<TimedTable> rest = timedTableOf(*pass, commands, join, maxPairs);
    ASSERT_TRUE(whole && rest);
    EXPECT_TRUE(wholeSecond(rest->first));
    EXPECT_NEAR((rest->first - join) * secondsPerDay, 0.7, 1e-3);
    EXPECT_NEAR((rest->last() - whole->last()) * secondsPerDay, 0, 1e-3);
    const auto offset = std::size_t(std::lround((rest->first - whole->first) * secondsPerDay));
    ASSERT_EQ(rest->pairs.size() + offset, whole->pairs.size());
    for (std::size_t k = 1; k < rest->pairs.size(); ++k)
        EXPECT_LE(std::abs(rest->pairs[k].az - whole->pairs[k + offset].az), 1) << k;
    EXPECT_FALSE(timedTableOf(*pass, commands, *pass->Los + 120 / secondsPerDay, maxPairs));
}

// A table uploaded shortly before AOS to a rotator far from the pass begins where
// the rotator can stand at its first pair in time; one near the first pair, or with
// time enough to get there, begins at AOS as before.
TEST(TimedTableTest, BegunAfterTheSlewToItsFirstPair)
{
    const std::optional<Pass> pass = test::realPass(test::kIssName, test::kIssCrossingMjd);
    ASSERT_TRUE(pass && pass->Aos && pass->Los);
    const PreviewSettings settings = settingsFor(TGsMode::gsOverlap);
    const PassCommands commands = plannedCommands(settings, planPointing(*pass, passSetupOf(settings), std::nullopt, std::nullopt));
    const std::optional<TimedTable> whole = timedTableOf(*pass, commands, std::nullopt, maxPairs);
    ASSERT_TRUE(whole);
    const Direction first = whole->pairs.front();
    const RotatorSpeeds speeds{3, 3};
    constexpr double spare = 2;
    const struct {
        const char* name;
        Direction rotator;
        double turnsBeforeAosSeconds;
        bool asThePassGivesIt;
    } cases[] = {
        {"at the first pair", first, 5, true},
        {"far, with time to get there", {(first.az + 180) % 360, 0}, 100, true},
        {"far, with 20 s left", {(first.az + 180) % 360, 0}, 20, false},
        {"far in elevation too", {(first.az + 180) % 360, 90}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TDateTime turnsFrom = whole->first - c.turnsBeforeAosSeconds / secondsPerDay;
        const std::optional<TimedTable> table = timedTableAfterSlew(*pass, commands, std::nullopt, maxPairs, c.rotator, speeds, turnsFrom, spare);
        ASSERT_TRUE(table);
        EXPECT_TRUE(wholeSecond(table->first));
        const double slew = secondsToReach({double(c.rotator.az), double(c.rotator.el)}, table->pairs.front(), speeds);
        EXPECT_LE((turnsFrom - table->first) * secondsPerDay + slew + spare, 1e-3) << "the rotator stands at the first pair in time";
        if (c.asThePassGivesIt) {
            EXPECT_NEAR((table->first - whole->first) * secondsPerDay, 0, 1e-3);
            EXPECT_EQ(table->pairs.size(), whole->pairs.size());
        } else {
            EXPECT_GT(table->first, whole->first);
            EXPECT_NEAR((table->last() - whole->last()) * secondsPerDay, 0, 1e-3) << "to the same LOS";
        }
    }
}

} // namespace
} // namespace azelin::plan

namespace azelin::plan {
namespace {

// A controller found playing a table is taken for this pass's only when its pairs,
// the pair in force and where the rotator stands all agree with it; a pass predicted
// once the satellite was up (a restart) is lined up with the controller's at LOS.
TEST(TimedTableTest, PlayingTableRecognised)
{
    TimedTable table;
    table.first = 46000.5;
    table.stepSeconds = 1;
    for (int k = 0; k < 600; ++k)
        table.pairs.push_back({100 + k / 2, 10 + k / 20});
    const TDateTime at100 = table.timeOf(100) + 0.4 / secondsPerDay; // pair 100 in force
    const Direction atPair100 = table.pairs[99];
    struct Case {
        const char* name;
        int inForce;
        int stored;
        Direction rotator;
        bool plays;
        double lateSeconds = 0; // one pair off the clock at least
    };
    const Case cases[] = {
        {"as the clock says", 100, 600, atPair100, true},
        {"a pair ahead", 101, 600, atPair100, true},
        {"a pair fewer stored, its end found a second early", 99, 599, atPair100, true},
        {"lagging on its way", 100, 600, table.pairs[80], true},
        {"uploaded before AOS, predicted 40 s later", 140, 640, atPair100, true},
        {"a longer table, its pair off the clock", 100, 640, atPair100, false},
        {"a table far shorter", 50, 550, atPair100, false},
        {"two pairs behind the clock", 98, 600, table.pairs[97], false},
        {"a rotator elsewhere", 100, 600, {atPair100.az + 20, atPair100.el}, false},
        {"lagging beyond the window", 100, 600, table.pairs[40], false},
        {"three pairs ahead, read up to 3 s late", 103, 600, atPair100, true, 3},
        {"three pairs behind, read up to 3 s late", 97, 600, table.pairs[96], true, 3},
        {"four pairs ahead of a reading 3 s late", 104, 600, atPair100, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TimedTable> played = playedTable(table, c.inForce, c.stored, c.rotator, at100, c.lateSeconds, 5, 30);
        ASSERT_EQ(played.has_value(), c.plays);
        if (!played)
            continue;
        // Numbered as the controller's, ending where this pass's table ends.
        EXPECT_EQ(int(played->pairs.size()), c.stored);
        EXPECT_NEAR((played->last() - table.last()) * secondsPerDay, 0, 1e-3);
        EXPECT_EQ(played->pairs.back(), table.pairs.back());
        EXPECT_EQ(played->pairAt(at100), 100 + c.stored - 600);
    }
}

} // namespace
} // namespace azelin::plan

// The timed table's session on its own: the parent's clock at real time from a
// known instant, a pass with its table, and what the session asks of the rotator and
// shows for each turn a pass takes: held, started at its instant, played, taken
// back, cleared, taken up after a restart, joined late, and none kept.
#include "tracking/TableSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace azelin {
namespace {

// Instants are counted in days, so a second is a fraction of one and the cases can write kAos + n
// * kSecond.
constexpr double kSecond = 1.0 / kSecondsPerDay;
// Pairs count from 1, so pair k is due k - 1 seconds after this: at kAos + 20 s it is pair 21, at
// azimuth 120.
constexpr TDateTime kAos = 43100.5; // pair 1's instant: the table's first second
// Both the setting given to the session and part of the limit for straying, which the cases work
// out as this plus strayMarginDeg.
constexpr int kDeadBand = 2;

using Kind = ControllerPass::Kind;
using Reason = ControllerPass::Reason;

// A table of 60 pairs a second apart, azimuth 100° rising one degree a pair.
plan::TimedTable table()
{
    plan::TimedTable made;
    made.first = kAos;
    made.stepSeconds = 1;
    for (int k = 0; k < 60; ++k)
        made.pairs.push_back({100 + k, 10});
    return made;
}

// LOS falls on the instant of the table's pair 60, so table and pass cover the same 59 seconds.
Pass pass()
{
    Pass made;
    made.Aos = kAos;
    made.Los = kAos + 59 * kSecond;
    return made;
}

// Stands in for the rotator's side and only writes down what is asked. It answers nothing: a load
// stays open until the case calls loaded() itself with the number recorded here.
class Recorder : public TableSession::Actions {
public:
    void loadTable(const TableSession::Load& load) override { loads.push_back(load); }
    void startTable(std::int64_t atMs) override { starts.push_back(atMs); }
    void clearTable() override { ++clears; }
    void showControllerPass(const ControllerPass& pass) override { shown.push_back(pass); }

    std::vector<TableSession::Load> loads;
    std::vector<std::int64_t> starts;
    int clears = 0;
    std::vector<ControllerPass> shown;
};

// The steady clock's ms 0 is the parent's `kAos - 60 s`; the parent runs at real time.
struct Station {
    // Four readings a second apart give the clock its rate before a case begins, so that cases
    // need not wait for it; justStarted() undoes this.
    Station()
    {
        for (int s = 0; s <= 3; ++s)
            clock.observe(s * 1000, kAos + (s - 60) * kSecond);
        session.configure({true, kDeadBand, QStringLiteral("9600")});
    }
    // Turns a parent instant into the steady clock's milliseconds: kAos is 60000 and pair 2's
    // instant 61000. Rounding removes the error of fractions of a day, as the start times are
    // compared exactly.
    static std::int64_t msAt(TDateTime parent) { return std::llround((parent - (kAos - 60 * kSecond)) * kMsPerDay); }

    // Opened on a controller that keeps tables, planned before AOS and loaded.
    void held()
    {
        // The order matters: planned() asks for the load only on an open controller, and loaded()
        // has to carry that load's number. Reading loads.back() relies on the plan having asked
        // for one.
        session.opened(true, gs232::TableState{0, 0});
        session.planned(pass(), std::nullopt, kAos - 30 * kSecond, clock, true);
        session.loaded(rotator.loads.back().load, table(), false, gs232::TableState{1, 60}, true);
    }
    // Started again mid-pass with a table playing at pair 20: one value of the
    // parent's clock read so far.
    void justStarted()
    {
        // Drops the constructor's four readings; the single one that follows gives an instant but
        // no rate.
        clock.reset();
        clock.observe(msAt(kAos + 18.6 * kSecond), kAos + 19 * kSecond);
        session.opened(true, gs232::TableState{20, 60});
    }
    // A tick's reading at the parent's `parent`, the rotator at `az` and pair `pair`.
    void read(TDateTime parent, int pair, int az, std::optional<gs232::TableState> state = std::nullopt)
    {
        // Raw and corrected position are given alike, and the state reports the pair of a 60-pair
        // table unless the case passes its own, as the one for a lost table does.
        const RotatorPosition position{{az, 10}, {az, 10}};
        session.stepRead(position, state ? state : gs232::TableState{pair, 60}, msAt(parent), clock, true);
    }

    // Has to stand before the session, which is constructed with a reference to it.
    Recorder rotator;
    TableSession session{rotator};
    ParentClock clock;
};

// The defaults describe a session that asked for nothing, shows an empty ControllerPass and lets
// go-tos through.
struct Expected {
    std::size_t loads = 0;
    // The whole list in steady-clock milliseconds, so a start sent twice fails as well as one for
    // the wrong instant.
    std::vector<std::int64_t> starts;
    int clears = 0;
    ControllerPass shown;
    bool holdsGoTos = false;
};

struct Case {
    const char* name;
    // Gets a new station and plays the calls of one turn; its expectations are checked once it has
    // returned.
    std::function<void(Station&)> drive;
    Expected expected;
};

// The expected values read in order: loads asked, starts sent, clears sent, what is shown, and
// whether go-tos are held back. Cases that begin with held() count its one load.
const Case kCases[] = {
    {"loaded before AOS, held at its first pair",
     [](Station& s) { s.held(); },
     {1, {}, 0, {Kind::Held, 1, 60}, true}},
    {"the start goes out within a tick of pair 2's instant, for that instant",
     [](Station& s) {
         // Pair 2 is due at kAos + 1 s, so the three ticks come 4, 1.5 and 0.5 s ahead of it. Only
         // the last is within the 1000 ms tick, and the start it sends names the due instant, not
         // its own.
         s.held();
         s.session.tick(Station::msAt(kAos - 3 * kSecond), 1000, s.clock);
         s.session.tick(Station::msAt(kAos - 0.5 * kSecond), 1000, s.clock);
         s.session.tick(Station::msAt(kAos + 0.5 * kSecond), 1000, s.clock);
     },
     {1, {Station::msAt(kAos + kSecond)}, 0, {Kind::Held, 1, 60}, true}},
    {"with a 10 s tick the start goes out a tick early, still for its instant",
     [](Station& s) {
         // 13 s ahead is too early; 10 s ahead is exactly one tick, and the start goes out. The
         // next tick would fall on the instant itself and leave no time to send it.
         s.held();
         s.session.tick(Station::msAt(kAos - 12 * kSecond), 10000, s.clock);
         s.session.tick(Station::msAt(kAos - 9 * kSecond), 10000, s.clock);
     },
     {1, {Station::msAt(kAos + kSecond)}, 0, {Kind::Held, 1, 60}, true}},
    {"on the path, within the lag behind the pair in force: playing",
     [](Station& s) {
         // Pair 21 is at 120 and the rotator at 115: at one degree a second it is 5 s behind on
         // the path, not off it.
         s.held();
         s.read(kAos + 20 * kSecond, 21, 100 + 20 - 5);
     },
     {1, {}, 0, {Kind::Playing, 21, 60}, true}},
    {"astray beyond the dead-band and the margin: taken back",
     [](Station& s) {
         // One degree past the limit and ahead of the path, where no earlier pair can account for
         // it.
         s.held();
         s.read(kAos + 20 * kSecond, 21, 100 + 20 + kDeadBand + TableSession::strayMarginDeg + 1);
     },
     {1, {}, 1, {Kind::TakenBack, 0, 0, Reason::Strayed}, false}},
    {"the pair off the parent's clock on two ticks is a late PC, not a fault",
     [](Station& s) {
         // At kAos + 20 s pair 21 is due, but 30 is reported, 9 off, and again on the next tick.
         // Pair 23 at 22 s is right and ends the run, so the miss at 23 s counts as the first of a
         // new one. The azimuths fit the pairs reported, so straying plays no part.
         s.held();
         s.read(kAos + 20 * kSecond, 30, 100 + 29);
         s.read(kAos + 21 * kSecond, 31, 100 + 30);
         s.read(kAos + 22 * kSecond, 23, 100 + 22);
         s.read(kAos + 23 * kSecond, 33, 100 + 32);
     },
     {1, {}, 0, {Kind::Playing, 33, 60}, true}},
    {"the pair off the parent's clock on three ticks in a row: taken back",
     [](Station& s) {
         // Reports pair t + 10 where t + 1 is due, three times without a good reading between; the
         // azimuth again fits the pair reported, so the reason has to be the clock.
         s.held();
         for (int t = 20; t < 23; ++t)
             s.read(kAos + t * kSecond, t + 10, 100 + t + 9);
     },
     {1, {}, 1, {Kind::TakenBack, 0, 0, Reason::ClockDisagrees}, false}},
    {"\"N\" reporting no table: taken back",
     [](Station& s) {
         // The azimuth is right for pair 21, so the empty state alone takes the pass back.
         s.held();
         s.read(kAos + 20 * kSecond, 21, 120, gs232::TableState{0, 0});
     },
     {1, {}, 1, {Kind::TakenBack, 0, 0, Reason::TableLost}, false}},
    {"a move by hand or parking takes the pass back, and it is not loaded again",
     [](Station& s) {
         // The plan that follows is for the same pass, and the count of loads stays at the one
         // from held().
         s.held();
         s.session.takeBack(Reason::Operator, true);
         s.session.planned(pass(), std::nullopt, kAos, s.clock, true);
     },
     {1, {}, 1, {Kind::TakenBack, 0, 0, Reason::Operator}, false}},
    {"tracking off clears the table held",
     [](Station& s) {
         s.held();
         s.session.clear(false, true);
     },
     {1, {}, 1, {}, false}},
    {"a new pass after one taken back is loaded again",
     [](Station& s) {
         // Taking back already cleared the controller, so clear() sends no second one; it does
         // make the pass loadable again. Until the new load is answered, the old reason stays on
         // show.
         s.held();
         s.session.takeBack(Reason::Operator, true);
         s.session.clear(false, true);
         s.session.planned(pass(), std::nullopt, kAos - 30 * kSecond, s.clock, true);
     },
     {2, {}, 1, {Kind::TakenBack, 0, 0, Reason::Operator}, true}},
    {"with the line gone the table is left to play: no clear",
     [](Station& s) {
         // The second argument tells that the line is gone: the session forgets the table and
         // stops holding go-tos, but asks nothing of the rotator.
         s.held();
         s.session.clear(false, false);
     },
     {1, {}, 0, {}, false}},
    {"taken up after a restart: playing at the controller's pair, no start sent",
     [](Station& s) {
         // The constructor's clock is already measured, so the load goes out at once. The answer
         // says that the table was taken up, and the tick after it must send no start to a table
         // already at pair 20.
         s.session.opened(true, gs232::TableState{20, 60});
         s.session.planned(pass(), std::nullopt, kAos + 19 * kSecond, s.clock, true);
         s.session.loaded(s.rotator.loads.back().load, table(), true, gs232::TableState{20, 60}, true);
         s.session.tick(Station::msAt(kAos + 19 * kSecond), 1000, s.clock);
     },
     {1, {}, 0, {Kind::Playing, 20, 60}, true}},
    {"a table found at the open waits for the parent's clock to be measured",
     [](Station& s) {
         // Go-tos are held back although nothing is loaded yet, so that they do not disturb the
         // table that is playing.
         s.justStarted();
         s.session.planned(pass(), std::nullopt, kAos + 19 * kSecond, s.clock, true);
         s.session.tick(Station::msAt(kAos + 19.5 * kSecond), 1000, s.clock);
     },
     {0, {}, 0, {}, true}},
    {"measured, the found table's load goes, judged at that tick",
     [](Station& s) {
         s.justStarted();
         s.session.planned(pass(), std::nullopt, kAos + 19 * kSecond, s.clock, true);
         // Two more readings after the single one from justStarted() give the clock a rate.
         for (int k = 20; k <= 21; ++k)
             s.clock.observe(Station::msAt(kAos + k * kSecond), kAos + k * kSecond);
         // The load carries this tick's instant, 21.5 s, and not the 19 s at which the pass was
         // planned.
         s.session.tick(Station::msAt(kAos + 21.5 * kSecond), 1000, s.clock);
         ASSERT_EQ(s.rotator.loads.size(), 1u);
         EXPECT_NEAR((s.rotator.loads.back().at - kAos) / kSecond, 21.5, 1e-3);
         EXPECT_NEAR(s.rotator.loads.back().lateSeconds, TableSession::lateRealSeconds, 1e-6) << "at the rate measured";
     },
     {1, {}, 0, {}, true}},
    {"a clock never measured: the found table's load goes after the wait",
     [](Station& s) {
         s.justStarted();
         s.session.planned(pass(), std::nullopt, kAos + 19 * kSecond, s.clock, true);
         s.session.tick(Station::msAt(kAos + 19 * kSecond), 1000, s.clock);
         // One millisecond short of the limit nothing may go out; on the limit itself the load
         // goes.
         s.session.tick(Station::msAt(kAos + 19 * kSecond) + TableSession::measuredClockWaitMs - 1, 1000, s.clock);
         EXPECT_TRUE(s.rotator.loads.empty());
         s.session.tick(Station::msAt(kAos + 19 * kSecond) + TableSession::measuredClockWaitMs, 1000, s.clock);
     },
     {1, {}, 0, {}, true}},
    {"tracking off while the found table waits: cleared, nothing loaded",
     [](Station& s) {
         // No load was sent, yet one clear is expected: the table found on the controller has to
         // go as well.
         s.justStarted();
         s.session.planned(pass(), std::nullopt, kAos + 19 * kSecond, s.clock, true);
         s.session.clear(false, true);
         s.session.tick(Station::msAt(kAos + 30 * kSecond), 1000, s.clock);
     },
     {0, {}, 1, {}, false}},
    {"a table found at the open and not taken up goes when tracking goes off",
     [](Station& s) {
         // The same holds with no pass planned at all.
         s.session.opened(true, gs232::TableState{20, 60});
         s.session.clear(false, true);
     },
     {0, {}, 1, {}, false}},
    {"the answer to a load since cleared is not taken",
     [](Station& s) {
         s.session.opened(true, gs232::TableState{0, 0});
         s.session.planned(pass(), std::nullopt, kAos - 30 * kSecond, s.clock, true);
         // Kept from before the clear, so that the answer below arrives with the number of a load
         // no longer wanted; it must neither show a held pass nor hold go-tos.
         const std::uint64_t first = s.rotator.loads.back().load;
         s.session.clear(false, true);
         s.session.loaded(first, table(), false, gs232::TableState{1, 60}, true);
     },
     {1, {}, 1, {}, false}},
    {"a controller without the table is told once, and never loaded",
     [](Station& s) {
         // Opening again leaves NotKept on show, and the plan after it asks for no load and lets
         // go-tos through.
         s.session.opened(false, std::nullopt);
         s.session.opened(false, std::nullopt);
         s.session.planned(pass(), std::nullopt, kAos - 30 * kSecond, s.clock, true);
     },
     {0, {}, 0, {Kind::NotKept}, false}},
};

TEST(TableSessionTest, EachTurnOfAPass)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new station for each case, so that no clock reading, table or count carries over.
        Station station;
        c.drive(station);
        const Recorder& rotator = station.rotator;
        EXPECT_EQ(rotator.loads.size(), c.expected.loads);
        EXPECT_EQ(rotator.starts, c.expected.starts);
        EXPECT_EQ(rotator.clears, c.expected.clears);
        EXPECT_EQ(station.session.shown(), c.expected.shown);
        EXPECT_EQ(station.session.holdsGoTos(), c.expected.holdsGoTos);
        // Some cases show nothing, and back() on an empty vector is undefined.
        if (!rotator.shown.empty()) {
            EXPECT_EQ(rotator.shown.back(), station.session.shown()) << "the last told is what is shown";
        }
    }
}

// What a load asks: the whole pass before AOS; joined late, the rest from the first
// whole second the upload at the line's speed leaves free, and 2 s beyond; the
// thresholds the worker takes up a playing table by.
TEST(TableSessionTest, ALoadCarriesItsStartAndThresholds)
{
    Station before;
    before.session.opened(true, gs232::TableState{0, 0});
    before.session.planned(pass(), std::nullopt, kAos - 30 * kSecond, before.clock, true);
    ASSERT_EQ(before.rotator.loads.size(), 1u);
    const TableSession::Load& whole = before.rotator.loads.front();
    // An empty start asks for the table from the pass's beginning.
    EXPECT_FALSE(whole.from.has_value());
    EXPECT_EQ(whole.marginDeg, kDeadBand + TableSession::strayMarginDeg);
    EXPECT_EQ(whole.lagSeconds, TableSession::lagSeconds);
    EXPECT_DOUBLE_EQ(whole.at, kAos - 30 * kSecond);

    Station late;
    late.session.opened(true, gs232::TableState{0, 0});
    const TDateTime now = kAos + 29 * kSecond; // 30 s to LOS: 5 + 30 × 8 characters, 255 ms at 9600 baud
    // Joined at pair 30's instant, with the rotator's track at that pair's azimuth, 129.
    late.session.planned(pass(), TrackPoint{now, 129, 10}, now, late.clock, true);
    ASSERT_EQ(late.rotator.loads.size(), 1u);
    ASSERT_TRUE(late.rotator.loads.front().from.has_value());
    // 245 characters of 10 bits at 9600 baud take 255.2 ms, counted as whole milliseconds; the
    // tolerance of 1e-6 s would not let the fraction through.
    EXPECT_NEAR((*late.rotator.loads.front().from - now) / kSecond, 0.255 + TableSession::lateStartSeconds, 1e-6);
}

} // namespace
} // namespace azelin

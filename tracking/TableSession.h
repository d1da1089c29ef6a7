#pragma once

#include "orbit/PassSearch.h"
#include "plan/TimedTable.h"
#include "rotator/Gs232Table.h"
#include "rotator/RotatorPosition.h"
#include "tracking/ParentClock.h"
#include "tracking/TrackingEvents.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace azelin {

// The pass handed to the controller as one timed table (the setting
// PassInController, a controller that keeps one): made of the pass's own go-tos,
// uploaded once the pass is planned, started with "T" when the parent's clock
// reaches its second pair, and watched each tick through "N" and the position. The
// pass is taken back (the table cleared and go-tos sent for the rest) when the
// antenna strays from it, its pair is off the parent's clock, or the controller
// loses it; tracking going off clears it. Only an end the program could not help
// leaves it playing, and a later start takes up a table it recognises.
//
// Every rule and threshold of the table is here; the rotator's worker is given the
// numbers and decides nothing. The session asks for what goes to the rotator through
// `Actions` and is told each answer; it runs on no thread of its own and keeps no
// timer, so it can be driven directly.
class TableSession {
public:
    // Degrees beyond the dead-band the antenna may be off the table's path.
    static constexpr int strayMarginDeg = 5;
    // Seconds of the path behind the pair in force that a following rotator may lag.
    static constexpr int lagSeconds = 30;
    // Parent seconds kept free ahead of a table uploaded mid-pass, beyond its upload.
    static constexpr double lateStartSeconds = 2;
    // How long before its instant the start goes to the rotator, beyond a tick: the
    // parent's clock is known well enough by then.
    static constexpr int startLeadMs = 1000;
    // Real seconds a tick or an answer may come late; ticks in a row off the clock
    // that take the pass back.
    static constexpr double lateRealSeconds = 0.3;
    static constexpr int offTicksThatTakeBack = 3;
    // Real ms a table found at the open waits at most for the parent clock's rate to
    // be measured before it is judged.
    static constexpr int measuredClockWaitMs = 5000;

    // The pass to upload: from `from` on (a late join) or the whole of it; unless the
    // controller already plays this pass's table (checked at `at` with `marginDeg` and
    // `lagSeconds`), which is then taken up. `load` comes back in `loaded`.
    struct Load {
        Pass pass;
        TDateTime at = 0;
        // The steady ms at which `at` was the parent's time, and the parent clock's
        // rate: the worker judges a table found playing at its own moment.
        std::optional<std::int64_t> atSteadyMs;
        double clockRate = 1;
        // Parent seconds the reading of the pair in force may come late.
        double lateSeconds = 0;
        std::optional<TDateTime> from;
        // When the controller turns to the first pair, its upload through, and the
        // seconds it is to stand there before the pair's instant.
        TDateTime turnsFrom = 0;
        double spareSeconds = 0;
        int marginDeg = 0;
        int lagSeconds = 0;
        std::uint64_t load = 0;
    };
    // What the session asks of the rotator, and what it tells the window.
    class Actions {
    public:
        virtual ~Actions() = default;
        virtual void loadTable(const Load& load) = 0;
        // "T" at the steady clock's `atMs`.
        virtual void startTable(std::int64_t atMs) = 0;
        virtual void clearTable() = 0;
        virtual void showControllerPass(const ControllerPass& pass) = 0;
    };
    // The settings the loop started with.
    struct Settings {
        bool wanted = false; // PassInController
        int deadBand = 0;
        QString baudRate;
    };

    explicit TableSession(Actions& actions) : m_actions(actions) {}

    void configure(const Settings& settings) { m_settings = settings; }

    // The link opened (again): whether its controller keeps a table, and what "N" told.
    void opened(bool keepsTables, const std::optional<gs232::TableState>& found);
    // The open found a table stored, perhaps playing, that tracking has not decided on
    // yet: the loop's start leaves it alone, since a stop would end a pass the
    // controller may be holding.
    bool foundStored() const { return m_foundStored; }

    // The pass was planned along its whole pointing path at `now`, joined late at
    // `joined` or from AOS. A table the open found waits for a measured clock, since
    // the parent's time decides whether it is taken up or cleared.
    void planned(const Pass& pass, const std::optional<TrackPoint>& joined, TDateTime now, const ParentClock& clock,
                 bool linkOpen);
    // The rotator's answer to the load numbered `load`; `lineFailed`: the line failed
    // under it, and the loop reopens the line and plans the pass again.
    void loaded(std::uint64_t load, const std::optional<plan::TimedTable>& table, bool takenUp,
                const std::optional<gs232::TableState>& state, bool tracking, bool lineFailed = false);
    // No go-to goes out while a table is held or on its way: on a real controller it
    // would end the stepping.
    bool holdsGoTos() const { return m_waitingClock || m_loadOnWay != 0 || m_table.has_value(); }
    bool holds() const { return m_table.has_value(); }
    // Where the controller turns the rotator now, as "N" told: the pair in force of
    // the table it holds, rotator terms; nothing without a table or a state.
    std::optional<plan::Direction> pairInForce(const std::optional<gs232::TableState>& state) const;
    // A tick at the steady clock's `nowMs` with ticks `intervalMs` apart: the start
    // goes to the rotator within a tick of its instant, and a load waiting for the
    // clock once it is measured.
    void tick(std::int64_t nowMs, int intervalMs, const ParentClock& clock);
    // A tick's reading while tracking: the position and what "N" told at `readMs`
    // (the rotator answered, so its line is open).
    void stepRead(const std::optional<RotatorPosition>& position, const std::optional<gs232::TableState>& state,
                  std::int64_t readMs, const ParentClock& clock, bool tracking);
    // A move by hand or parking: the rest of the pass is the program's.
    void takeBack(ControllerPass::Reason why, bool linkOpen);
    // Tracking went off, or a new plan replaces the table: a table held or on its way
    // is cleared, and one found at the open and not taken up too.
    void clear(bool tracking, bool linkOpen);

    const ControllerPass& shown() const { return m_shown; }

private:
    // A planned pass not loaded yet.
    struct Waiting {
        Pass pass;
        std::optional<TrackPoint> joined;
        std::optional<std::int64_t> sinceMs; // the first tick it waited at
    };
    void load(const Pass& pass, const std::optional<TrackPoint>& joined, TDateTime now, const ParentClock& clock);
    static double lateParentSeconds(const ParentClock& clock) { return clock.rate() * lateRealSeconds; }
    void tell(const ControllerPass& pass);
    ControllerPass inForce(int pair) const;

    Actions& m_actions;
    Settings m_settings;
    bool m_keepsTables = false;       // learnt at the link's last open
    bool m_foundStored = false;       // the open found a table stored
    bool m_toldNotKept = false;       // a controller without the table is told once
    std::uint64_t m_loads = 0;        // loads asked for
    std::uint64_t m_loadOnWay = 0;    // the load not answered yet
    std::optional<Waiting> m_waitingClock; // a found table's load, until the clock is measured
    std::optional<plan::TimedTable> m_table; // the table the controller holds for the pass
    bool m_startSent = false;
    int m_offTicks = 0;               // ticks in a row with the pair in force off the parent's clock
    bool m_streamRest = false;        // taken back: the rest of the pass is streamed
    ControllerPass m_shown;
};

} // namespace azelin

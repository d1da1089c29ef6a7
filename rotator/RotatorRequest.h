#pragma once

#include "orbit/DateTime.h"
#include "orbit/PassSearch.h"
#include "plan/Direction.h"
#include "plan/PassPlan.h"
#include "plan/TimedTable.h"
#include "rotator/Gs232Table.h"
#include "rotator/ManualMove.h"
#include "rotator/RotatorFailure.h"
#include "rotator/RotatorPosition.h"
#include "rotator/RotatorSettings.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace azelin {

// How a request fared, whatever its kind.
struct RotatorOutcome {
    bool open = false;                          // the link is open after the request
    plan::TGsMode mode = plan::TGsMode::gsNone; // the mode the open link drives passes in
    std::vector<RotatorFailure> failures;       // told by the driver and its link, in order
    std::optional<QString> error;               // the line failed under the request: its text
    bool expired = false;  // waited past its deadline and was not carried out
    bool replaced = false; // a newer request took its place before it was carried out
    bool refused = false;  // asked after the close: the rotator's thread is gone
    // Carried out: neither expired, replaced nor refused.
    bool carriedOut() const { return !expired && !replaced && !refused; }
};

struct OpenDone : RotatorOutcome {
    bool keepsTables = false;                     // the controller keeps a timed table (learnt when asked)
    std::optional<gs232::TableState> tableState;  // what "N" told at the open
    std::optional<RotatorPosition> position;      // asked for with the open
};

struct TickDone : RotatorOutcome {
    std::optional<RotatorPosition> position;
    std::int64_t readMs = 0;               // the steady clock's ms when the position was read
    std::optional<plan::Direction> goTo;   // the go-to in force when it was read, rotator terms
    bool passOver = false;                        // the satellite has set, no go-to went out
    std::optional<gs232::TableState> tableState;  // a table held: what "N" told
    std::int64_t tableReadMs = 0;                 // the steady clock's ms when "N" was asked
};

struct PlanDone : RotatorOutcome {
    std::optional<plan::PassPlan> plan; // planned along the whole pointing path: the plan in force
};

struct TableDone : RotatorOutcome {
    std::optional<gs232::TableState> tableState; // what "N" told before the load
    std::optional<plan::TimedTable> table;       // the table the controller holds now
    bool takenUp = false;                        // found playing this pass and taken up, nothing sent
};

struct PositionDone : RotatorOutcome {
    std::optional<RotatorPosition> position;
};

// What the rotator's worker is asked, one struct a kind. Each says what its answer
// is, how long it may wait for the worker before it is given up, and whether a newer
// one of its kind takes its place while it waits (only the newest direction matters).
namespace requests {

struct Open {
    using Done = OpenDone;
    static constexpr int waitMs = 15000;
    RotatorSettings settings;
    bool readPosition = false; // the position too, and the link closed again without one
};
// The last request of all ends the worker's thread once it is done.
struct Close {
    using Done = RotatorOutcome;
    static constexpr int waitMs = 120000;
    std::optional<ParkingSettings> parking; // parking first, as it says
    bool clearTable = false;                // the controller's table cleared first
};
// A tick: the position then, while tracking and with the antenna elsewhere, the go-to
// for `target` at `at`; with a table held, the pair in force instead of the go-to.
struct Tick {
    using Done = TickDone;
    static constexpr int waitMs = 5000;
    static constexpr bool replaceable = true;
    plan::Direction target;
    std::optional<TDateTime> at;
    bool tracking = false;
    bool tableHeld = false;
};
// How a pass is planned: on from where the rotator stands (no pass predicted), by
// the fixed rule of its summary (the pass is over), or its whole pointing path.
enum class PlanHow { OnFromRotator, FixedRule, Pointing };
struct Plan {
    using Done = PlanDone;
    static constexpr int waitMs = 120000;
    Pass pass;
    PlanHow how = PlanHow::Pointing;
    std::optional<TrackPoint> joined;
    std::optional<plan::Direction> readBack;
    // The mode the controller's own range allows, found holding at a short range's end.
    std::optional<plan::TGsMode> withinRange;
};
// Ahead of everything waiting, and ending an upload in flight.
struct Stop {
    using Done = RotatorOutcome;
    static constexpr int waitMs = 120000;
};
struct Manual {
    using Done = RotatorOutcome;
    static constexpr int waitMs = 5000;
    ManualMove move = ManualMove::StopAzimuth;
};
struct GoTo {
    using Done = RotatorOutcome;
    static constexpr int waitMs = 5000;
    static constexpr bool replaceable = true;
    plan::Direction rotator; // in the rotator's own degrees
};
struct Park {
    using Done = RotatorOutcome;
    static constexpr int waitMs = 15000;
    ParkingSettings parking;
};
struct Position {
    using Done = PositionDone;
    static constexpr int waitMs = 5000;
};
// The pass (planned just before) as the controller's timed table, from `from` on or
// the whole pass; unless the controller plays this pass's table already (checked at
// `at`, its pair off the clock by `lateSeconds` at most, `marginDeg` off its path and
// `lagSeconds` behind its pair at most), which is then taken up.
struct LoadTable {
    using Done = TableDone;
    static constexpr int waitMs = 120000;
    Pass pass;
    TDateTime at = 0;
    std::optional<TDateTime> from;
    int marginDeg = 0;
    int lagSeconds = 0;
    // When `at` was the parent's time on the steady clock, and the parent clock's rate:
    // the pair in force is judged against the parent's time when it is read, since a
    // plan and a reopen can stand between the two (a pair is 100 ms at 10x).
    std::optional<std::int64_t> atSteadyMs;
    double clockRate = 1;
    double lateSeconds = 0;
    // The parent's time (UT) the controller starts turning to the first pair, once the
    // upload is through; the table begins where the rotator can stand at its first
    // pair `spareSeconds` before that pair's instant.
    TDateTime turnsFrom = 0;
    double spareSeconds = 0;
};
// "T" at the steady clock's `atMs`, timed on the worker's thread.
struct StartTable {
    using Done = RotatorOutcome;
    static constexpr int waitMs = 120000;
    std::int64_t atMs = 0;
};
struct ClearTable {
    using Done = RotatorOutcome;
    static constexpr int waitMs = 120000;
};

template <typename R>
constexpr bool replaceable = requires { R::replaceable; };

} // namespace requests

using RotatorRequest = std::variant<requests::Open, requests::Close, requests::Tick, requests::Plan, requests::Stop,
                                    requests::Manual, requests::GoTo, requests::Park, requests::Position,
                                    requests::LoadTable, requests::StartTable, requests::ClearTable>;
using RotatorResult = std::variant<RotatorOutcome, OpenDone, TickDone, PlanDone, TableDone, PositionDone>;

// The steady clock both threads time the table's start by, in milliseconds.
std::int64_t steadyMs();

} // namespace azelin

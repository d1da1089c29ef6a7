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
#include <vector>

namespace azelin {

// One thing asked of the rotator worker, and what it takes.
struct RotatorRequest {
    enum class Kind {
        Open,     // settings; given readPosition, the position too, and closed again without one
        Close,    // parking first when `parking` says so
        Step,     // a tick: the position, then (tracking) the go-to for `satellite` at `at`
        Plan,     // begin the pass `pass` and plan it `how`
        Stop,     // stop all rotation
        Manual,   // a turn by hand: `move`
        GoTo,     // to `rotator`, in the rotator's own degrees
        Park,     // to `parking`
        Position, // the position alone
        Table,    // the controller's timed table: `table` says what
    };
    // Load: the pass `pass` (planned just before) as a table, from `tableFrom` on or
    // the whole pass, unless the controller plays this pass's table already (taken
    // up, checked at `at`); Start: "T" at the steady clock's `startAtMs`; Clear.
    enum class TableHow { Load, Start, Clear };
    // How a pass is planned: on from where the rotator stands (no pass predicted),
    // by the fixed rule of its summary (the pass is over), or its whole pointing path.
    enum class PlanHow { FollowOn, FixedRule, Pointing };

    RotatorRequest() = default;
    explicit RotatorRequest(Kind what) : kind(what) {}

    Kind kind = Kind::Position;
    RotatorSettings settings;
    bool readPosition = false;
    std::optional<ParkingSettings> parking;
    plan::Direction satellite;
    std::optional<TDateTime> at;
    bool tracking = false;
    Pass pass;
    PlanHow how = PlanHow::Pointing;
    std::optional<TrackPoint> joined;
    std::optional<plan::Direction> readBack;
    ManualMove move = ManualMove::StopAzimuth;
    plan::Direction rotator;
    // Step: a table plays, so no go-to goes out; the pair in force is read instead.
    bool tableHeld = false;
    TableHow table = TableHow::Load;
    std::optional<TDateTime> tableFrom;
    std::int64_t startAtMs = 0;
    int tableMargin = 0; // Load: degrees a rotator found playing may be off the table's path
    int tableLagSeconds = 0; // Load: seconds of the path it may lag behind the pair in force
    // Close: the controller's table is cleared first.
    bool clearTable = false;
    // How long it may wait for the worker; none: as long as its kind may.
    std::optional<int> deadlineMs;
    // The last request: the worker's thread ends once it is done.
    bool last = false;
};

// What the worker did with one request.
struct RotatorResult {
    RotatorRequest::Kind kind = RotatorRequest::Kind::Position;
    std::uint64_t id = 0;
    bool open = false;                       // the link is open after the request
    std::optional<RotatorPosition> position; // Open (readPosition), Step, Position
    bool passOver = false;                   // Step: the satellite has set, no go-to went out
    plan::TGsMode mode = plan::TGsMode::gsNone; // Open: the mode passes are driven in
    std::optional<plan::PassPlan> plan;      // Plan (its whole pointing path): the plan in force
    std::vector<RotatorFailure> failures;    // told by the driver and its link, in order
    std::optional<QString> error;            // the line failed under the request: its text
    bool expired = false;                    // waited past its deadline and was not carried out
    bool keepsTables = false;                // Open: the controller keeps a timed table (learnt when asked)
    std::optional<gs232::TableState> tableState; // Step (a table held), Table: what "N" told
    std::int64_t tableReadMs = 0;            // the steady clock's ms when "N" was asked
    std::optional<plan::TimedTable> table;   // Table Load: the table the controller holds now
    bool tableTakenUp = false;               // Table Load: found playing and taken up, nothing sent
};

// The steady clock both threads time the table's start by, in milliseconds.
std::int64_t steadyMs();

} // namespace azelin

#pragma once

#include "orbit/DateTime.h"
#include "orbit/PassSearch.h"
#include "parent/ParentFileFailure.h"
#include "plan/Direction.h"
#include "plan/RotatorMotion.h"
#include "rotator/RotatorPosition.h"
#include "tracking/TrackingTarget.h"

#include <QMetaType>
#include <QString>

#include <optional>

// What the tracking loop tells whoever watches it (the main window, the Pass view,
// the demo, the soak, the tests): values, never words. The words are made where
// they are shown.

namespace azelin {

// What a tick read, as far as it got: a tick that fails part way has read the
// values before the failure and none after it.
struct TickReading {
    std::optional<TDateTime> time;                // UT of the parent's values
    std::optional<QString> satellite;             // the name before any "["
    std::optional<plan::Direction> satelliteDir; // whole degrees, elevation negative below the horizon
    bool rotatorAsked = false;                    // the tick came to the rotator's position
    std::optional<RotatorPosition> position;      // what the query brought; nothing when it failed or the link is closed
    TrackingTarget target = TrackingTarget::ParentSatellite; // what tracking follows
    std::optional<plan::SkyDirection> sun;  // where the Sun and the Moon stand at the parent's time
    std::optional<plan::SkyDirection> moon;
};

// A pass predicted on a change of satellite or orbit number, or a body's pass found
// when the body is chosen, when its pass has run out, or when it rises.
struct PassPrediction {
    TrackingTarget target = TrackingTarget::ParentSatellite;
    QString satellite;
    bool elementsFound = false;
    double aosAz = 0; // whole degrees
    double maxAz = 0;
    double maxEl = 0;
    double losAz = 0;
    bool followable = false; // elements and an AOS (a body: up now): tracking can follow it
    std::optional<TDateTime> aos = std::nullopt; // a body below the horizon: when it rises (UT), if within the search
    // The parent's satellite:
    bool rises = false;         // an AOS within the search
    bool sets = false;          // a LOS after it: without one it stands in the sky (a geostationary satellite)
    double elementsAgeDays = 0; // from the epoch of its elements to the start of the search
};

// Why automatic tracking went on or off.
enum class TrackingReason {
    Operator,      // the button or Ctrl+T
    PassPredicted, // on by itself for a predicted pass (--track)
    NewPass,       // the satellite or its orbit number changed
    NoPosition,    // the position query failed or the link is closed
    PassOver,      // the driver said the pass is over
    LineLost,      // the line dropped; tracking goes on once it is back
    LineBack,      // the line is back and tracking goes on
    LoopStarted,   // the loop (re)started, tracking off
    LoopStopped,   // the loop stopped
    TargetChanged, // the operator chose another target
    BelowHorizon,  // the Sun or the Moon followed is below the horizon
    RotatorStopped, // the watch stopped the rotator: an axis stalled or turned the wrong way
};

// Why the loop could not start.
struct StartFailure {
    enum class Kind {
        ObserverUnreadable, // the parent's INI file; fileFailure and file say more
        RegistryKeyMissing, // the parent's registry key cannot be opened
        LinkWillNotOpen,    // the rotator's link did not open
    };
    Kind kind = Kind::RegistryKeyMissing;
    std::optional<ParentFileFailure> fileFailure;
    QString file;
};

// How the pass being tracked is joined: from AOS, or with the satellite already up
// at `joined` (UT and direction) on from where the rotator stood (`readBack`).
struct PassJoin {
    std::optional<TrackPoint> joined;
    std::optional<plan::Direction> readBack;
};

// Who holds the pass being tracked: the program, a go-to a tick, or the controller
// from its timed table.
struct ControllerPass {
    enum class Kind {
        Streaming, // go-tos from the program, as always
        NotKept,   // the table was asked for, but the controller keeps none: go-tos
        Held,      // the controller holds the table at its first pair, waiting for its start
        Playing,   // the controller steps through the table by itself
        TakenBack, // the program took the pass back and sends go-tos for the rest of it
    };
    enum class Reason {
        None,
        Strayed,        // the antenna left the table's path by more than the dead-band and a margin
        ClockDisagrees, // the pair in force is more than a step off the parent's clock
        TableLost,      // the controller no longer answers for the table
        Operator,       // a move by hand or parking
    };
    Kind kind = Kind::Streaming;
    int pair = 0;  // Held, Playing: the pair in force, from 1
    int pairs = 0; // Held, Playing: the pairs of the table
    Reason reason = Reason::None;
    friend bool operator==(const ControllerPass&, const ControllerPass&) = default;
};

} // namespace azelin

Q_DECLARE_METATYPE(azelin::ControllerPass)
Q_DECLARE_METATYPE(azelin::TickReading)
Q_DECLARE_METATYPE(azelin::PassPrediction)
Q_DECLARE_METATYPE(azelin::StartFailure)
Q_DECLARE_METATYPE(azelin::PassJoin)

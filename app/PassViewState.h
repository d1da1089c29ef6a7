#pragma once

#include "orbit/PassSearch.h"
#include "plan/PassPreview.h"
#include "plan/RotatorMotion.h"
#include "plan/Zones.h"
#include "tracking/TrackingEvents.h"
#include "tracking/TrackingTarget.h"
#include "tracking/WatchedPass.h"

#include <QString>

#include <optional>

namespace azelin {

// What the Pass view shows on one tick.
struct PassViewState {
    Pass pass;
    plan::PassPreview preview;
    TDateTime now = 0;       // UT of the parent's values
    double timeOffset = 0;   // days, local time = UT + timeOffset
    QString timeLabel;       // e.g. "JST"
    TrackingTarget target = TrackingTarget::ParentSatellite; // what the pass and `satellite` are of
    std::optional<plan::Direction> satellite; // antenna terms: the target's, from the parent or the body's position
    std::optional<plan::SkyDirection> sun;    // where the Sun and the Moon stand now, followed or not
    std::optional<plan::SkyDirection> moon;
    std::optional<plan::Direction> antenna;   // antenna terms, from the rotator's read-back
    std::optional<plan::Direction> rotator;   // the rotator's read-back
    ControllerPass controllerPass;            // who holds the pass
    // The error over time of the pass in hand, while it is watched, and of the last
    // one; the alarms of the pass in hand are told beside.
    std::optional<ErrorTrace> errorNow;
    std::optional<ErrorTrace> errorLast;
    // Degrees per second measured while the axes turned at full speed, beside the
    // speeds the plan is timed by.
    std::optional<double> measuredAzSpeed;
    std::optional<double> measuredElSpeed;
    plan::RotatorSpeeds setSpeeds;
    plan::Obstacles obstacles;                // the station's keep-out zones and horizon
};

} // namespace azelin

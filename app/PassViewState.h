#pragma once

#include "orbit/PassSearch.h"
#include "plan/PassPreview.h"
#include "tracking/TrackingEvents.h"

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
    std::optional<plan::Direction> satellite; // antenna terms, from the parent
    std::optional<plan::Direction> antenna;   // antenna terms, from the rotator's read-back
    std::optional<plan::Direction> rotator;   // the rotator's read-back
    ControllerPass controllerPass;            // who holds the pass
};

} // namespace azelin

#pragma once

#include "tracking/TrackingEvents.h"

#include <QString>

namespace azelin {

// Who holds the pass, in words, for the summary line and the Pass view: empty
// while the program streams its go-tos as always.
QString controllerPassText(const ControllerPass& pass);

} // namespace azelin

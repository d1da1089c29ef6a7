#pragma once

#include "orbit/Station.h"

#include <QString>

namespace azelin {

// The observer as the parent program describes it: the place the look angles are
// computed for, and the local clock its times are shown in.
struct TObservationPoint : GeodeticPosition {
    double TimeOffset = 0; // days; local time = UT + TimeOffset
    QString LocalTimeStr;  // label of the local time, e.g. "JST"
};

} // namespace azelin

#pragma once

#include "orbit/EclipticPlace.h"

namespace azelin {

// The Sun's place as the Earth sees it, t Julian centuries of TT from J2000.0:
// the Earth's heliocentric place from the truncated VSOP87 series (good to
// about 1" from 1950 to 2050), turned round to the Sun, brought to the FK5
// frame, and moved by the annual aberration.
EclipticPlace SunSeenAt(double t);

} // namespace azelin

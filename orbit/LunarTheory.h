#pragma once

#include "orbit/EclipticPlace.h"

namespace azelin {

// The Moon's place as the Earth sees it, t Julian centuries of TT from J2000.0:
// the main periodic terms of the ELP-2000/82 lunar theory in the truncation of
// the standard astronomical-algorithms text (60 terms each of longitude and
// distance, 60 of latitude, and the planets' additive terms), good to about
// 10" in longitude, 4" in latitude and 20 km in distance.
EclipticPlace MoonSeenAt(double t);

} // namespace azelin

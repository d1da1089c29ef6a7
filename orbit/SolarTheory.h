#pragma once

#include "orbit/EclipticPlace.h"

namespace azelin {

// The Sun's place as the Earth sees it, t Julian centuries of TT from J2000.0:
// the Earth's Keplerian orbit with the secular change of its elements and the
// equation of the centre to the third harmonic, then the annual aberration.
// The latitude (under 1") is left at 0.
EclipticPlace SunSeenAt(double t);

} // namespace azelin

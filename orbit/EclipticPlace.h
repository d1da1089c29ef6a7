#pragma once

#include "orbit/OrbitConstants.h"

#include <cmath>

namespace azelin {

// A body's geocentric place on the ecliptic, referred to the mean equinox of
// the date, as the Earth sees it (light time and aberration included), before
// nutation.
struct EclipticPlace {
    double Longitude = 0; // radians, 0 <= value < 2π
    double Latitude = 0;  // radians, north of the ecliptic positive
    double Distance = 0;  // km from the Earth's centre
};

// An angle of the series, in degrees and of any size, as radians in [0, 2π);
// reducing first keeps the digits a mean longitude of 10⁵ degrees would lose.
inline double ReducedRadians(double degrees)
{
    const double reduced = std::fmod(degrees, 360.0);
    return (reduced < 0 ? reduced + 360 : reduced) * kDegToRad;
}

} // namespace azelin

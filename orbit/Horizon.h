#pragma once

#include "orbit/Propagator.h"
#include "orbit/Station.h"

namespace azelin {

// The satellite in the observer's horizon frame, km.
struct Topocentric {
    double South = 0;
    double East = 0;
    double Up = 0;
    double Range = 0;
};

// x, y, z: a point Earth-fixed, km, in the frame of the satellite places.
Topocentric TopocentricOf(const Station& station, double x, double y, double z);
Topocentric TopocentricOf(const Station& station, const SatellitePlace& place);

// Degrees, -90 to 90; a quotient a hair above 1 from rounding gives 90, not NaN.
double ElevationOf(const Topocentric& view);

// Degrees, 0 <= value < 360, north through east.
double AzimuthOf(const Topocentric& view);

LookAngles LookAnglesOf(const Station& station, const SatellitePlace& place);

} // namespace azelin

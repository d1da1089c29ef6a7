#pragma once

#include "orbit/DateTime.h"
#include "orbit/Propagator.h"
#include "orbit/Station.h"

namespace azelin {

enum class Body { Sun, Moon };

// Where the body stands in the observer's sky at a UT instant: the topocentric
// direction (azimuth 0 <= a < 360 north through east, elevation -90..90, both
// degrees, no refraction) and range (km); Revolution stays 0. The direction is
// the apparent one (aberration and nutation included, the parallax from the
// observer's place and height on the ellipsoid, up to a degree for the Moon),
// within 0.001° (the Sun) and 0.005° (the Moon) of an independent ephemeris
// from 1950 to 2050; refraction, which lifts a body on the horizon by half a
// degree, is left to the caller. A fixed amount of arithmetic: no allocation,
// nothing kept between calls.
LookAngles lookAtBody(Body body, const GeodeticPosition& observer, TDateTime ut);

} // namespace azelin

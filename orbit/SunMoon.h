#pragma once

#include "orbit/DateTime.h"
#include "orbit/Propagator.h"
#include "orbit/Station.h"

namespace azelin {

enum class Body { Sun, Moon };

// Where the body stands in the observer's sky at a UT instant: the topocentric
// direction (azimuth 0 <= a < 360 north through east, elevation -90..90, both
// degrees, no refraction) and range (km); Revolution stays 0. The direction is
// the apparent one (aberration and nutation included, the Moon's parallax
// from the observer's place and height on the ellipsoid), good to about 0.01°
// from 1950 to 2050; refraction, which lifts a body on the horizon by half a
// degree, is left to the caller. A fixed amount of arithmetic: no allocation,
// nothing kept between calls.
LookAngles lookAtBody(Body body, const GeodeticPosition& observer, TDateTime ut);

} // namespace azelin

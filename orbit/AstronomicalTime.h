#pragma once

#include "orbit/DateTime.h"

namespace azelin {

// Terrestrial Time minus Universal Time, in seconds, at a UT instant: the
// polynomials of Espenak and Meeus (2006), piece by piece from 1900 to 2150,
// meeting without a step. They are within a second of the observed values
// from 1900 to 2010 and run 2 to 5 s above them in the 2020s (the Earth has
// turned faster than foreseen), which moves the Moon by under 0.001°; before
// 1900 and after 2150 the long-term parabola -20 + 32 u², u centuries from
// 1820 (3 s off the polynomials in 1900).
double TerrestrialMinusUniversal(TDateTime ut);

// Julian centuries of Terrestrial Time from J2000.0 to a UT instant: the time
// argument of the solar and lunar series and of the nutation.
double JulianCenturiesTT(TDateTime ut);

} // namespace azelin

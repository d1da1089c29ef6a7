#pragma once

#include "orbit/DateTime.h"

namespace azelin {

// 2000 January 1 12:00, the epoch J2000.0, as a date-time.
inline constexpr TDateTime kJ2000 = 36526.5;

// Terrestrial Time minus Universal Time, in seconds, at a UT instant: the
// polynomials of Espenak and Meeus (2006), piece by piece from 1941 to 2150,
// within a second or two of the observed values from 1950 to today; beyond
// that span the long-term parabola -20 + 32 u², u centuries from 1820.
double TerrestrialMinusUniversal(TDateTime ut);

// Julian centuries of Terrestrial Time from J2000.0 to a UT instant: the time
// argument of the solar and lunar series and of the nutation.
double JulianCenturiesTT(TDateTime ut);

} // namespace azelin

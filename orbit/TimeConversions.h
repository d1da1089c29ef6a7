#pragma once

#include "orbit/DateTime.h"

namespace azelin {

// The instants the propagator's sidereal angle and the Sun and Moon series are
// reckoned for: 1 January 1900 to 1 January 2200 UT, as Modified Julian Dates. A
// time from outside, as read, is refused before any of them sees it.
inline constexpr double kFirstServedMjd = 15020;
inline constexpr double kEndServedMjd = 124593;
inline bool servedMjd(double mjd)
{
    return mjd >= kFirstServedMjd && mjd < kEndServedMjd;
}

// Modified Julian Date of a date-time; equals dateTime + 15018.
double DateTimeToMJD(TDateTime dateTime);

// The date-time of a Modified Julian Date (days since 17 November 1858 00:00).
TDateTime MJDToDateTime(double mjd);

// Days from 1899 December 31 12h UT to 0h UT of the instant's date, counting
// every fourth year as a leap year; the count the sidereal angle is reckoned
// from, right from March 1900 to February 2100.
double SiderealDayCount(TDateTime ut);

// Mean sidereal angle in revolutions, 0 <= value < 1, at a UT instant for an
// observer at the given east longitude (radians); longitude 0 gives Greenwich.
double SiderealTime(TDateTime ut, double longitude);

} // namespace azelin

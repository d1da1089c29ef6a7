#pragma once

#include <cmath>

namespace azelin {

// Days since 30 December 1899 00:00 UT, the fraction being the time of day
// (0.5 = noon). The same alias is declared by the settings store; both name one type.
using TDateTime = double;

inline constexpr double kSecondsPerDay = 86'400;
inline constexpr double kMsPerDay = 86'400'000;

// The Julian century the astronomical series count time in, and their epoch
// J2000.0 (2000 January 1 12:00) as a date-time.
inline constexpr double kDaysPerJulianCentury = 36'525;
inline constexpr TDateTime kJ2000 = 36526.5;

// A day of the Gregorian calendar.
struct CalendarDate {
    int Year = 0;
    int Month = 0; // 1 to 12
    int Day = 0;   // 1 to 31
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Integer part, truncated toward zero, and the rest with the sign of x.
inline double Int(double x)
{
    return std::trunc(x);
}

inline double Frac(double x)
{
    return x - std::trunc(x);
}

// The date-time of 00:00 of the given day.
TDateTime EncodeDate(int year, int month, int day);

// The calendar day an instant falls on. The day starts at 00:00, also before
// 1899 where the value is negative (-0.25 is 29 December 1899 18:00).
CalendarDate DecodeDate(TDateTime dateTime);

// The time of day as a fraction of a day, 0 <= value < 1, with the same day
// boundary as DecodeDate.
inline double TimeOfDay(TDateTime dateTime)
{
    return dateTime - std::floor(dateTime);
}

} // namespace azelin

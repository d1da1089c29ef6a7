#include "orbit/TimeConversions.h"

#include "orbit/OrbitConstants.h"

#include <cmath>

namespace azelin {

double DateTimeToMJD(TDateTime dateTime)
{
    const CalendarDate date = DecodeDate(dateTime);
    double y = date.Year;
    double m = date.Month;
    if (m <= 2) {
        m += 12;
        y -= 1;
    }
    return Int(365.25 * y) + Int(y / 400) - Int(y / 100) + Int(30.59 * (m - 2)) + date.Day - 678912
        + TimeOfDay(dateTime);
}

TDateTime MJDToDateTime(double mjd)
{
    return mjd - 15018;
}

double SiderealDayCount(TDateTime ut)
{
    const double day = std::floor(ut);
    // From March 1900 to February 2100 every fourth year is a leap year in the
    // Gregorian calendar too, so the count is the day number itself.
    constexpr double march1900 = 61;
    constexpr double march2100 = 73110;
    if (day >= march1900 && day < march2100)
        return day - 1.5;

    const CalendarDate date = DecodeDate(ut);
    double y = date.Year - 1900;
    double m = date.Month;
    // January and February count as months 13 and 14 of the year before.
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    return 365 * y + 30 * m + date.Day - 33.5 + Int(0.6 * (m + 1)) + Int(y / 4);
}

double SiderealTime(TDateTime ut, double longitude)
{
    const double t = SiderealDayCount(ut) / kDaysPerJulianCentury;
    const double theta0 = (23925.836 + 8640184.542 * t + 0.0929 * t * t) / kSecondsPerDay;
    const double f = TimeOfDay(ut);
    const double angle = Frac(theta0 + longitude / kTwoPi + f + 0.00273791 * f);
    // Before 1900 the sum can be negative; the angle is still reported in [0, 1).
    return angle < 0 ? angle + 1 : angle;
}

} // namespace azelin

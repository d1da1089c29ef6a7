#include "orbit/DateTime.h"

#include <cmath>
#include <cstdint>

namespace azelin {

namespace {

// Days from 1 January 1970 for a proleptic Gregorian date, and back; the
// era arithmetic keeps both exact for every representable year.
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

// 30 December 1899 counted from 1 January 1970.
constexpr std::int64_t kDateTimeZero = -25569;

} // namespace

TDateTime EncodeDate(int year, int month, int day)
{
    return static_cast<double>(daysFromCivil(year, month, day) - kDateTimeZero);
}

CalendarDate DecodeDate(TDateTime dateTime)
{
    return civilFromDays(static_cast<std::int64_t>(std::floor(dateTime)) + kDateTimeZero);
}

} // namespace azelin

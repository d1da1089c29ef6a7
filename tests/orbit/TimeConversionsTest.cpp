#include "orbit/OrbitConstants.h"
#include "orbit/TimeConversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace azelin {
namespace {

TEST(CalendarTest, EncodeAndDecodeAgreeWithTheGregorianCalendar)
{
    struct Case {
        int year, month, day;
        double dateTime;
    };
    const Case cases[] = {
        {1899, 12, 30, 0},     {1899, 12, 29, -1},    {1900, 1, 1, 2},       {1900, 3, 1, 61},
        {2000, 2, 29, 36585},  {2000, 3, 1, 36586},   {2019, 1, 13, 43478},  {2100, 3, 1, 73110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.dateTime);
        EXPECT_EQ(DecodeDate(c.dateTime + 0.75), (CalendarDate{c.year, c.month, c.day}));
    }
    EXPECT_EQ(DecodeDate(-0.25), (CalendarDate{1899, 12, 29}));
    EXPECT_DOUBLE_EQ(TimeOfDay(-0.25), 0.75);
}

TEST(CalendarTest, EveryDayFrom1900To2100RoundTrips)
{
    const double first = EncodeDate(1900, 1, 1);
    const double last = EncodeDate(2100, 12, 31);
    for (double day = first; day <= last; ++day) {
        const CalendarDate date = DecodeDate(day);
        ASSERT_EQ(EncodeDate(date.Year, date.Month, date.Day), day);
    }
}

TEST(TimeConversionsTest, ModifiedJulianDates)
{
    struct Case {
        const char* what;
        double dateTime;
        double mjd;
    };
    const Case cases[] = {
        {"1899-12-30 12:00", 0.5, 15018.5},
        {"1900-01-01 00:00", EncodeDate(1900, 1, 1), 15020},
        {"2019-01-13 00:00", EncodeDate(2019, 1, 13), 58496},
        {"2019-01-01 12:00, an element epoch of day 1.5", EncodeDate(2019, 1, 1) + 0.5, 58484.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(DateTimeToMJD(c.dateTime), c.mjd);
    }
}

TEST(TimeConversionsTest, MjdIsDateTimePlus15018FromEvery1900To2100Instant)
{
    const double first = EncodeDate(1900, 1, 1);
    const double last = EncodeDate(2100, 12, 31);
    for (double day = first; day <= last; ++day) {
        for (double fraction : {0.0, 0.3125, 0.999}) {
            const double dateTime = day + fraction;
            ASSERT_NEAR(DateTimeToMJD(dateTime), dateTime + 15018, 1e-9) << "date-time " << dateTime;
        }
    }
}

TEST(TimeConversionsTest, MjdToDateTime)
{
    const TDateTime dateTime = MJDToDateTime(58496.5);
    EXPECT_DOUBLE_EQ(dateTime, 43478.5);
    EXPECT_EQ(DecodeDate(dateTime), (CalendarDate{2019, 1, 13}));
    EXPECT_DOUBLE_EQ(TimeOfDay(dateTime), 0.5);
}

// The count of days the sidereal angle is reckoned from takes every fourth year as
// a leap year: it runs with the calendar from March 1900 to February 2100 and
// counts a 29 February 2100 that the calendar does not have.
TEST(SiderealTimeTest, DayCountFollowsTheFourYearRule)
{
    struct Case {
        const char* date;
        TDateTime day;
        double count;
    };
    const Case cases[] = {
        {"1850-06-01", EncodeDate(1850, 6, 1), -18110.5},   {"1900-02-28", EncodeDate(1900, 2, 28), 58.5},
        {"1900-03-01", EncodeDate(1900, 3, 1), 59.5},       {"2000-01-01", EncodeDate(2000, 1, 1), 36524.5},
        {"2100-02-28", EncodeDate(2100, 2, 28), 73107.5},   {"2100-03-01", EncodeDate(2100, 3, 1), 73109.5},
        {"2150-01-01", EncodeDate(2150, 1, 1), 91312.5},
    };
    for (const Case& c : cases) {
        for (double timeOfDay : {0.0, 0.3, 0.999}) {
            SCOPED_TRACE(testing::Message() << c.date << " + " << timeOfDay);
            EXPECT_EQ(SiderealDayCount(c.day + timeOfDay), c.count);
        }
    }
    for (TDateTime day = EncodeDate(1897, 3, 1); day < EncodeDate(2100, 2, 28); ++day)
        ASSERT_EQ(SiderealDayCount(day + 1) - SiderealDayCount(day), 1) << "day " << day;
}

TEST(SiderealTimeTest, GreenwichAngles)
{
    struct Case {
        const char* what;
        double ut;
        double revolutions; // to the six decimals published
    };
    const Case cases[] = {
        {"2019-01-13 00:00", EncodeDate(2019, 1, 13), 0.311633},
        {"2019-03-01 06:00", EncodeDate(2019, 3, 1) + 0.25, 0.690999},
        {"2000-01-01 12:00", EncodeDate(2000, 1, 1) + 0.5, 0.779056},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(SiderealTime(c.ut, 0), c.revolutions, 1e-6);
    }
    // The same angles in degrees, as they are also quoted.
    EXPECT_NEAR(SiderealTime(EncodeDate(2019, 1, 13), 0) * 360, 112.188, 1e-3);
    EXPECT_NEAR(SiderealTime(EncodeDate(2019, 3, 1) + 0.25, 0) * 360, 248.760, 1e-3);
    EXPECT_NEAR(SiderealTime(EncodeDate(2000, 1, 1) + 0.5, 0) * 360, 280.460, 1e-3);
}

TEST(SiderealTimeTest, RunsOnWithoutAJumpAcrossTheEndOfFebruary)
{
    const double oneMinute = 1.0 / 1440;
    const double sidereaMinute = 1.00273791 / 1440; // one minute of UT in sidereal revolutions
    for (int year : {2000, 2019, 2020, 2099}) {
        SCOPED_TRACE(year);
        const TDateTime march = EncodeDate(year, 3, 1);
        const double before = SiderealTime(march - oneMinute, 0);
        const double after = SiderealTime(march, 0);
        EXPECT_NEAR(after - before, sidereaMinute, 2e-6);
    }
}

TEST(SiderealTimeTest, QuarterRevolutionLongitudeAddsAQuarter)
{
    for (double ut : {EncodeDate(2019, 1, 13), EncodeDate(2019, 3, 1) + 0.25, EncodeDate(2000, 1, 1) + 0.5,
                      EncodeDate(2024, 7, 9) + 0.9}) {
        SCOPED_TRACE(ut);
        const double shifted = SiderealTime(ut, kPi / 2);
        const double quarter = shifted - SiderealTime(ut, 0);
        EXPECT_NEAR(quarter - std::floor(quarter), 0.25, 1e-12);
        EXPECT_GE(shifted, 0);
        EXPECT_LT(shifted, 1);
    }
}

TEST(SiderealTimeTest, StaysInOneRevolutionForWestLongitudesAndOldDates)
{
    for (double ut : {EncodeDate(1850, 6, 1), EncodeDate(1899, 12, 30) + 0.1, EncodeDate(2019, 1, 13)}) {
        SCOPED_TRACE(ut);
        const double angle = SiderealTime(ut, -3);
        EXPECT_GE(angle, 0);
        EXPECT_LT(angle, 1);
    }
}

} // namespace
} // namespace azelin

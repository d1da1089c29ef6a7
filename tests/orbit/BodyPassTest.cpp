#include "orbit/BodyPass.h"
#include "orbit/TimeConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace azelin {
namespace {

GeodeticPosition at(double latitude, double longitude)
{
    return {longitude * std::numbers::pi / 180, latitude * std::numbers::pi / 180, 0};
}

// A body's pass: from now while it is up, else from its rise; to its set, or to the
// end of the window while it stays up; every minute and every second, and its
// summary from its own track, as a satellite's.
TEST(BodyPass, FromNowOrItsRiseToItsSetOrTheWindowsEnd)
{
    struct Case {
        const char* name;
        Body body;
        GeodeticPosition observer;
        double mjd;
        bool upAtStart;
        bool sets; // within the window
    };
    const Case cases[] = {
        {"Tokyo noon, the Sun up for hours", Body::Sun, at(35.69, 139.69), 58139.125, true, false},
        {"Tokyo night, the Sun rises in the morning", Body::Sun, at(35.69, 139.69), 58139.6, false, false},
        {"Tokyo late afternoon, the Sun sets", Body::Sun, at(35.69, 139.69), 58139.28, true, true},
        {"70 N at midsummer midnight, the Sun stays up", Body::Sun, at(70, 20), 61212.93, true, false},
        {"Tokyo, the Moon", Body::Moon, at(35.69, 139.69), 61109.5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TDateTime from = MJDToDateTime(c.mjd);
        const Pass pass = findBodyPass(c.body, c.observer, from);
        ASSERT_TRUE(pass.Aos.has_value());
        EXPECT_EQ(*pass.Aos == from, c.upAtStart);
        EXPECT_LE(*pass.Aos - from, kBodyRiseSearchDays);
        EXPECT_EQ(pass.Los.has_value(), c.sets);
        ASSERT_GE(pass.Track.size(), 2u);
        EXPECT_EQ(pass.Track.front().Time, *pass.Aos);
        EXPECT_LE(pass.Track.back().Time - *pass.Aos, kBodyPassWindowDays + 1e-9);
        for (std::size_t i = 0; i + 1 < pass.Track.size(); ++i) {
            EXPECT_NEAR((pass.Track[i + 1].Time - pass.Track[i].Time) * 1440, 1.0, 1e-6);
            EXPECT_GE(std::trunc(pass.Track[i].Elevation), 0) << "up until the set";
        }
        if (pass.Los) {
            EXPECT_LT(std::trunc(pass.Track.back().Elevation), 0) << "the set is the first step down";
        }
        // Where the followed part ends, set or not: the plan's crossing test judges it.
        EXPECT_EQ(pass.LosAz, std::trunc(pass.Track.back().Azimuth));
        EXPECT_EQ(pass.AosAz, std::trunc(pass.Track.front().Azimuth));
        EXPECT_GE(pass.MaxEl, std::trunc(pass.Track.front().Elevation));
        // Every second from a minute before the first step to the last.
        ASSERT_FALSE(pass.Seconds.empty());
        EXPECT_NEAR((pass.Track.front().Time - pass.Seconds.front().Time) * 86400, 60, 1e-3);
        EXPECT_NEAR((pass.Seconds.back().Time - pass.Track.back().Time) * 86400, 0, 1e-3);
        EXPECT_EQ(pass.Seconds.size(), std::size_t(std::lround((pass.Seconds.back().Time - pass.Seconds.front().Time) * 86400)) + 1);
    }
}

// Where the body does not rise within the search there is no pass, and the search
// says how far it looked: the Sun in the polar night.
TEST(BodyPass, NoneInThePolarNight)
{
    const TDateTime from = MJDToDateTime(61030.5); // 2025-12-21 12:00 UT
    const Pass pass = findBodyPass(Body::Sun, at(80, 20), from);
    EXPECT_FALSE(pass.Aos.has_value());
    EXPECT_TRUE(pass.Track.empty());
    EXPECT_NEAR(pass.SearchedUntil - from, kBodyRiseSearchDays, 1.0 / 1440);
}

} // namespace
} // namespace azelin

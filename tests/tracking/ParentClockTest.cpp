#include "tracking/ParentClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace azelin {
namespace {

constexpr double msPerDay = 86400000;

// A parent publishing every `periodMs` of its clock run `speed`× fast, read by ticks
// every `tickMs` that come late by up to `lateMs`: the clock is told within a
// publication period and a tick, however late the ticks, and the rate within a
// percent.
TEST(ParentClockTest, FollowsAFastParentThroughLateTicks)
{
    struct Case {
        const char* name;
        double speed;
        int periodMs;
        int tickMs;
        int lateMs;
    };
    const Case cases[] = {
        {"real time, a publication a second", 1, 1000, 1000, 0},
        {"ten times, a publication each 50 ms", 10, 50, 100, 0},
        {"ten times, ticks up to 600 ms late", 10, 50, 100, 600},
        {"thirty times", 30, 100, 200, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParentClock clock;
        const TDateTime start = 43000.5;
        const auto parentAt = [&](double ms) { return start + c.speed * ms / msPerDay; };
        double worstSeconds = 0;
        double readMs = 0;
        for (int tick = 0; tick < 600; ++tick) {
            // A late tick holds back the one after it too.
            readMs = std::max(readMs + 1, double(tick * c.tickMs + (tick % 7 == 3 ? c.lateMs : 0)));
            const double published = std::floor(readMs / c.periodMs) * c.periodMs;
            clock.observe(std::int64_t(readMs), parentAt(published));
            if (tick > 50) {
                const double askMs = readMs + 30;
                worstSeconds = std::max(worstSeconds, std::abs(*clock.at(std::int64_t(askMs)) - parentAt(askMs)) * 86400);
                const std::int64_t when = *clock.steadyMsAt(parentAt(askMs + 500));
                EXPECT_NEAR(double(when), askMs + 500, 1.5 * (c.periodMs + c.tickMs));
            }
        }
        EXPECT_NEAR(clock.rate(), c.speed, c.speed * 0.01);
        EXPECT_LE(worstSeconds, c.speed * (c.periodMs + c.tickMs) / 1000.0);
    }
}

// A parent that stands still, or goes back (restarted at another time), is not run on
// by an old rate: before any change the clock runs at real time from the first read.
TEST(ParentClockTest, AParentThatStandsOrGoesBack)
{
    ParentClock clock;
    EXPECT_FALSE(clock.at(0));
    clock.observe(1000, 43000.5);
    clock.observe(2000, 43000.5);
    EXPECT_NEAR((*clock.at(3000) - 43000.5) * 86400, 2, 1e-6);
    clock.observe(3000, 43000.5 + 20 / 86400.0);
    clock.observe(4000, 43000.5 + 40 / 86400.0);
    EXPECT_NEAR(clock.rate(), 20, 1e-6);
    clock.observe(5000, 42999.5);
    EXPECT_DOUBLE_EQ(clock.rate(), 1);
    EXPECT_NEAR((*clock.at(6000) - 42999.5) * 86400, 1, 1e-6);
}

} // namespace
} // namespace azelin

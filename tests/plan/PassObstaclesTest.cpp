#include "plan/PassObstacles.h"

#include <gtest/gtest.h>

namespace azelin::plan {
namespace {

constexpr double second = 1.0 / kSecondsPerDay;

// A pass of 101 seconds from azimuth 50 to 150 at 10° up, with a minute before AOS.
Pass lowPass()
{
    Pass pass;
    pass.Aos = 1000.0;
    pass.Los = 1000.0 + 100 * second;
    for (int s = -60; s <= 100; ++s)
        pass.Seconds.push_back({1000.0 + s * second, 50.0 + s, s < 0 ? -1.0 : 10.0});
    pass.Track = {pass.Seconds[60], pass.Seconds.back()};
    return pass;
}

TEST(PassObstacles, SecondsBehindTheHorizonAndInAZoneAreCountedFromAosToLos)
{
    struct Case {
        const char* why;
        const char* keepOut;
        const char* horizon;
        int behind, inZone;
    };
    const Case cases[] = {
        {"no obstacles", "", "", 0, 0},
        {"a zone over 20 of its seconds", "100-119:15", "", 0, 20},
        {"a zone above the pass", "100-119:10", "", 0, 0},
        {"the horizon over 31", "", "60-90:12", 31, 0},
        {"both, the horizon counted where they meet", "80-99:30", "60-90:12", 31, 9},
        {"a whole horizon above it", "", "0-360:20", 101, 0},
        {"the minute before AOS is not counted", "0-49:30", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Obstacles obstacles{readZones(c.keepOut).zones, readZones(c.horizon).zones};
        const ObstacleSeconds seconds = obstacleSeconds(lowPass(), obstacles);
        EXPECT_EQ(seconds.behindHorizon, c.behind);
        EXPECT_EQ(seconds.inKeepOut, c.inZone);
    }
    EXPECT_EQ(obstacleSeconds(Pass{}, {{{0, 360, 90}}, {}}).inKeepOut, 0);
}

TEST(PassObstacles, AViewIsHiddenBeforeItIsKeptOut)
{
    const Obstacles obstacles{{{100, 160, 20}}, {{150, 200, 10}}};
    EXPECT_EQ(viewOf(obstacles, 120, 5), SkyView::InKeepOut);
    EXPECT_EQ(viewOf(obstacles, 155, 5), SkyView::BehindHorizon);
    EXPECT_EQ(viewOf(obstacles, 155, 15), SkyView::InKeepOut);
    EXPECT_EQ(viewOf(obstacles, 180, 15), SkyView::Open);
}

} // namespace
} // namespace azelin::plan

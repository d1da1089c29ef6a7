#include "tools/azelin-demo/PassReport.h"

#include "plan/Direction.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace azelin::demo {
namespace {

TickSample tick(int satAz, int satEl, int antAz, int antEl, int rotAz)
{
    return {0, satAz, satEl, antAz, antEl, rotAz, antEl};
}

TEST(PassReportTest, ErrorsCountFromTheCatchUpWhileTheSatelliteIsUp)
{
    const std::vector<TickSample> samples{
        tick(240, -3, 0, 0, 0),    // before AOS: ignored
        tick(241, 1, 120, 0, 120), // still slewing: before the catch-up
        tick(243, 3, 241, 2, 241), // within reach (2° and 1°)
        tick(250, 8, 249, 7, 249), // and still: caught up
        tick(300, 20, 296, 17, 296),
        tick(359, 40, 2, 38, 362), // across north: 3° on the circle
        tick(10, 30, 8, 31, 368),
        tick(44, -1, 40, 0, 400),  // after LOS: ignored
    };
    const PassReport report = reportOf(samples);
    EXPECT_EQ(report.maxAzimuthError, 4);
    EXPECT_EQ(report.maxAzimuthErrorElevation, 20) << "where the 4° were";
    EXPECT_EQ(report.maxElevationError, 3);
    EXPECT_EQ(report.fullTurnSwings, 0);
    EXPECT_EQ(report.ticks, 8);
}

// Ticks of a soak at 96x: the antenna within 3° of the satellite on one tick and
// then turning away from it is still on its way, and what it lags until it is back
// is no pointing error.
TEST(PassReportTest, OneTickWithinReachIsNoCatchUp)
{
    struct Case {
        const char* what;
        std::vector<TickSample> samples;
        int maxAzimuthError;
        int maxElevationError;
    };
    const std::vector<Case> cases{
        {"held at the stop at 0, the satellite rising at 358: the long way round",
            {tick(358, 1, 0, 0, 0), tick(357, 2, 26, 1, 26), tick(357, 2, 56, 2, 56), tick(356, 4, 116, 2, 116),
                tick(355, 4, 169, 4, 169), tick(354, 5, 200, 4, 200), tick(351, 8, 315, 7, 315),
                tick(349, 9, 350, 9, 350), tick(348, 10, 349, 9, 349), tick(345, 13, 346, 11, 346),
                tick(341, 14, 342, 14, 342)},
            1, 2},
        {"a slew from 392 down to 46 passing the satellite by at 32",
            {tick(35, 0, 32, 0, 392), tick(35, 0, 2, 0, 362), tick(37, 1, 305, 0, 305), tick(42, 3, 161, 2, 161),
                tick(46, 5, 46, 4, 46), tick(46, 5, 46, 5, 46), tick(49, 6, 47, 5, 47), tick(77, 14, 73, 13, 73)},
            4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PassReport report = reportOf(c.samples);
        EXPECT_EQ(report.maxAzimuthError, c.maxAzimuthError);
        EXPECT_EQ(report.maxElevationError, c.maxElevationError);
    }
}

TickSample reading(int satEl, int rotAz, int rotEl)
{
    return {0, 0, satEl, 0, 0, rotAz, rotEl};
}

// Swings are judged by the planner's own rule on the rotator's readings, while the
// satellite is up: a slew to the start of a pass is no swing.
TEST(PassReportTest, SwingsByThePlannersRule)
{
    const struct {
        const char* what;
        std::vector<TickSample> samples;
        int swings;
    } cases[] = {
        {"350 to 10 on the rotator is a turn through the stop", {reading(12, 350, 12), reading(14, 10, 14)}, 1},
        {"359 to 361 goes on through the overlap", {reading(12, 359, 12), reading(14, 361, 14)}, 0},
        {"thrown over the top and back", {reading(40, 100, 100), reading(42, 280, 80), reading(44, 100, 100)}, 2},
        {"through the zenith at one azimuth", {reading(40, 100, 88), reading(42, 101, 91), reading(44, 101, 94)}, 0},
        {"along the laid-over side", {reading(40, 100, 140), reading(42, 102, 130)}, 0},
        {"the slew to a laid-over start before AOS", {reading(-5, 0, 0), reading(-4, 200, 120), reading(1, 200, 178)}, 0},
        {"the turn round after LOS", {reading(1, 400, 1), reading(-2, 10, 0)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reportOf(c.samples).fullTurnSwings, c.swings);
    }
}

TEST(PassReportTest, NeverCatchingUp)
{
    const std::vector<TickSample> samples{tick(350, 10, 200, 0, 200), tick(355, 12, 350, 0, 350), tick(5, 14, 10, 0, 10)};
    const PassReport report = reportOf(samples);
    EXPECT_FALSE(report.maxAzimuthError.has_value());
    EXPECT_EQ(plan::azimuthBetween(359, 1), 2);
    EXPECT_EQ(plan::azimuthBetween(0, 180), 180);
    EXPECT_EQ(samplesCsv({tick(1, 2, 3, 4, 5)}).split(u'\n').value(1), QStringLiteral("0.00,1,2,3,4,5,4"));
}

} // namespace
} // namespace azelin::demo

#include "tools/azelin-demo/PassReport.h"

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
        tick(243, 3, 241, 2, 241), // caught up (2° and 1°)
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
    EXPECT_EQ(report.ticks, 7);
}

TEST(PassReportTest, SwingsAndNeverCatchingUp)
{
    const std::vector<TickSample> samples{tick(350, 10, 200, 0, 200), tick(355, 12, 350, 0, 350), tick(5, 14, 10, 0, 10)};
    const PassReport report = reportOf(samples);
    EXPECT_FALSE(report.maxAzimuthError.has_value());
    EXPECT_EQ(report.fullTurnSwings, 1) << "350 to 10 on the rotator is a turn through the stop";
    EXPECT_EQ(azimuthDifference(359, 1), 2);
    EXPECT_EQ(azimuthDifference(0, 180), 180);
    EXPECT_EQ(samplesCsv({tick(1, 2, 3, 4, 5)}).split(u'\n').value(1), QStringLiteral("0.00,1,2,3,4,5,4"));
}

} // namespace
} // namespace azelin::demo

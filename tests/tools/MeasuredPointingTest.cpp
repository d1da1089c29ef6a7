#include "tools/azelin-demo/MeasuredPointing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace azelin::demo {
namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr qint64 kStartMs = 1'800'000'000'000; // a wall-clock moment
constexpr TDateTime kStartUt = 43121.5;         // the parent's time then
constexpr double kSpeed = 10;                   // parent seconds per wall second

TDateTime parentAt(qint64 wallMs)
{
    return kStartUt + kSpeed * double(wallMs - kStartMs) / kMsPerDay;
}

// Ticks a tenth of a second apart, each reading values the parent wrote up to 80 ms
// before; one read them as they were written.
std::vector<ParentTick> ticks(int count, const QString& satellite = QStringLiteral("SAT"))
{
    std::vector<ParentTick> out;
    for (int i = 0; i < count; ++i) {
        const qint64 wall = kStartMs + 100 * i;
        const qint64 lag = i == 7 ? 0 : 10 + (i * 37) % 70;
        out.push_back({wall, parentAt(wall - lag), satellite});
    }
    return out;
}

TEST(MeasuredPointingTest, TheParentsClockComesFromTheTicksThatReadItFreshest)
{
    const std::optional<ParentClock> clock = parentClockOf(ticks(600));
    ASSERT_TRUE(clock);
    EXPECT_NEAR(clock->daysPerMs * kMsPerDay, kSpeed, 0.01);
    EXPECT_NEAR((clock->at(kStartMs + 30000) - parentAt(kStartMs + 30000)) * 86400, 0.0, 0.05) ;

    EXPECT_FALSE(parentClockOf(ticks(1)));
    EXPECT_FALSE(parentClockOf(ticks(5))) << "under a second of ticks";
}

// A satellite turning 1° a parent second in azimuth at 30° high; the antenna 4° behind
// it in azimuth, through a rotator offset of 10°; out of the beam for one wall second
// (ten of the parent's).
TEST(MeasuredPointingTest, TheLogIsMeasuredAgainstTheSatelliteWhileTracking)
{
    const auto look = [](const QString& satellite, TDateTime ut) -> std::optional<plan::SkyDirection> {
        if (satellite != QStringLiteral("SAT"))
            return std::nullopt;
        const double seconds = (ut - kStartUt) * 86400;
        return plan::SkyDirection{100 + seconds, seconds < 50 ? 5.0 : 30.0};
    };
    std::vector<sim::LoggedPosition> log;
    for (int i = 0; i < 200; ++i) {
        const qint64 wall = kStartMs + 100 * i;
        const double seconds = (parentAt(wall) - kStartUt) * 86400;
        const double behind = i >= 100 && i < 110 ? 40 : 4;
        log.push_back({QDateTime::fromMSecsSinceEpoch(wall), 100 + seconds - behind - 10, 30});
    }
    const std::vector<ParentTick> seen = ticks(200);
    const double atThirty = 2 * std::asin(std::cos(30 * M_PI / 180) * std::sin(2 * M_PI / 180)) * 180 / M_PI;

    MeasuredPointing all = measurePointing(log, seen, {{kStartMs, kStartMs + 20000}}, look, 10, 15);
    EXPECT_NEAR(all.positionsUp, 150, 1) << "only with the satellite above 10°";
    EXPECT_NEAR(all.largestErrorDeg, 2 * std::asin(std::cos(30 * M_PI / 180) * std::sin(20 * M_PI / 180)) * 180 / M_PI, 0.3);
    EXPECT_EQ(all.largestErrorSatellite, QStringLiteral("SAT"));
    EXPECT_NEAR(all.secondsBeyondHalfBeam, 10, 1.5);

    MeasuredPointing tracked = measurePointing(log, seen, {{kStartMs + 12000, kStartMs + 20000}}, look, 10, 15);
    EXPECT_NEAR(tracked.largestErrorDeg, atThirty, 0.3) << "the stretch off the beam was not tracked";
    EXPECT_EQ(tracked.secondsBeyondHalfBeam, 0);

    MeasuredPointing unknown = measurePointing(log, ticks(200, QStringLiteral("OTHER")), {{kStartMs, kStartMs + 20000}}, look, 10, 15);
    EXPECT_EQ(unknown.positionsUp, 0) << "a satellite without elements is not measured";
}

} // namespace
} // namespace azelin::demo

// A controller that comes back at another position mid-pass, as one power-cycled
// does: gs232-sim started again at 0/0 behind the same line, and Hamlib's dummy
// rotator under rotctld started again, which stands at 0/0. The go-tos from the
// new read-back take the antenna back to the satellite as fast as it can turn,
// without a throw.
#include "settings/SettingsAccess.h"
#include "tests/app/PointingRig.h"
#include "tests/support/RotctldProcess.h"

#include <iostream>

namespace azelin::test {
namespace {

constexpr double kMarginDeg = 2; // beyond the forecast, as on every whole pass
// Beyond the fastest turn back: a tick for the read-back the go-to is taken from, a
// tick for the go-to to reach the controller, and the moments of the positions.
constexpr double kCatchUpMarginSeconds = 3;

class PowerCycleTest : public PointingRig {
protected:
    void writeSpeeds(double az, double el)
    {
        namespace s = settings;
        TXMLIniFile ini(settingsFile());
        s::write(ini, s::gs232::RotateSpeed, 3);
        s::write(ini, s::gs232::AzSpeed, az);
        s::write(ini, s::gs232::ElSpeed, el);
        ini.UpdateFile();
    }

    // The ISS across north over Tokyo, from `minutesAfterAos`.
    void startParentAndWindow(double minutesAfterAos)
    {
        startParent({"--satellite", kIss, "--start-mjd", mjdText(kIssCrossingMjd + minutesAfterAos / 1440), "--speed",
            QString::number(speedUp), "--period", "50"});
        openWindowAndWatch();
        watchTicks();
        switchTrackingOn();
        ASSERT_TRUE(waitFor([&] { return window->Loop->previewCurrent(); }, 5000));
        forecastDeg = window->Loop->preview().predictedMaxErrorDeg;
        ASSERT_GT(forecastDeg, 0);
    }

    // The satellite in the west, before it turns north: the controller comes back
    // at 0/0 the farthest from it.
    bool satelliteInTheWest() const
    {
        const std::optional<int> az = degrees(window->lblSatelliteAz);
        return az && *az >= 245 && *az <= 300;
    }

    // From `positions` after the controller came back at `cycledMs`: the antenna back
    // within the forecast plus the margin as soon as the rotator could turn there,
    // from where the loop first read it back, and within it from then on.
    void expectBackOnTheSatellite(const char* what, const std::vector<TimedPosition>& positions, qint64 cycledMs,
                                  plan::RotatorSpeeds speeds)
    {
        const auto readBack = std::find_if(readBacks.begin(), readBacks.end(), [&](const TimedPosition& p) { return p.wallMs > cycledMs; });
        ASSERT_NE(readBack, readBacks.end()) << "read back after it came back";
        EXPECT_LT(readBack->at.az + readBack->at.el, 10) << "it came back at 0/0, read back " << readBack->at.az << "/" << readBack->at.el;
        const double bound = forecastDeg + kMarginDeg;
        const std::vector<PointingError> errors = errorsOf(positions, kIss, kTokyo, readBack->wallMs);
        const auto onIt = firstWithin(errors, bound);
        ASSERT_NE(onIt, errors.end()) << "the antenna never came back within " << bound << "° of the satellite";
        const Propagator satellite = propagatorOf(kIss);
        const std::optional<double> fastest = fastestReachSeconds(satellite, stationOf(kTokyo), parentTimeAt(readBack->wallMs),
                                                                  readBack->at, plan::frameOf(plan::TGsMode::gsOverlap), speeds);
        ASSERT_TRUE(fastest);
        const double measured = speedUp * double(onIt->wallMs - readBack->wallMs) / 1000;
        const auto worst = worstOf(onIt, errors.end());
        std::cout << what << ": came back at " << readBack->at.az << "/" << readBack->at.el << " with the satellite at "
                  << errors.front().satellite.az << "/" << errors.front().satellite.el << " (" << errors.front().deg
                  << "° off); within " << bound << "° of it " << measured << " s after the first read-back ("
                  << speedUp * double(onIt->wallMs - cycledMs) / 1000 << " s after the power cycle), the fastest turn "
                  << *fastest << " s; largest error after " << worst->deg << "°" << std::endl;
        EXPECT_LE(measured, *fastest + kCatchUpMarginSeconds);
        EXPECT_LE(worst->deg, bound);
    }

    double forecastDeg = 0;
};

std::vector<plan::Direction> wholeDegrees(const std::vector<TimedPosition>& positions, qint64 fromMs)
{
    std::vector<plan::Direction> path;
    for (const TimedPosition& p : positions)
        if (p.wallMs > fromMs)
            path.push_back({int(std::lround(p.at.az)), int(std::lround(p.at.el))});
    return path;
}

TEST_F(PowerCycleTest, Gs232ComesBackAtNorthMidPass)
{
    const QString link = scratch.file(QStringLiteral("by-id-gs232"));
    const QStringList options{"--link", link, "--max-az", "450", "--az-speed", "3", "--el-speed", "3", "--speed-scale",
        QString::number(speedUp), "--position-log", positionLog()};
    startSimulator(options);
    RigSettings rig;
    rig.gsMode = 1;
    rig.interval = int(1000 / speedUp);
    rig.port = link;
    rig.reconnectSeconds = 60;
    writeSettings(rig);
    writeSpeeds(3, 3);
    startParentAndWindow(-2.5);
    ASSERT_TRUE(waitFor([&] { return satelliteInTheWest() && rotatorAzimuth().value_or(0) >= 255; }, 60000))
        << "the antenna on the satellite in the west";

    // Off and on again: the same line, the rotator at 0/0.
    const std::vector<plan::Direction> gotosBefore = gotoCommands(simulator->commands());
    simulator.reset();
    ASSERT_TRUE(waitFor([&] { return window->Loop->reconnecting(); }, 10000)) << "the line went";
    startSimulator(options);
    const qint64 cycledMs = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(waitFor([&] { return !window->Loop->reconnecting() && tracking(); }, 30000)) << "tracking went on";
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 120000)) << "the pass ended";

    const std::vector<TimedPosition> positions = loggedPositions();
    expectBackOnTheSatellite("gs232-sim", positions, cycledMs, {3, 3});
    std::vector<plan::Direction> gotos = gotosBefore;
    const std::vector<plan::Direction> gotosAfter = gotoCommands(simulator->commands());
    ASSERT_FALSE(gotosAfter.empty());
    std::cout << "gs232-sim: the go-tos either side of the power cycle W" << gotos.back().az << " " << gotos.back().el
              << ", W" << gotosAfter.front().az << " " << gotosAfter.front().el << std::endl;
    gotos.insert(gotos.end(), gotosAfter.begin(), gotosAfter.end());
    EXPECT_TRUE(noSwing(gotos));
    EXPECT_TRUE(noSwing(wholeDegrees(positions, cycledMs)));
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
}

// Hamlib's dummy turns in real time, 6° a second on either axis: the pass runs at
// its own pace, from the moment the antenna is on the satellite in the west to the
// moment it is back on it after the restart.
TEST_F(PowerCycleTest, RotctldDummyComesBackAtZeroMidPass)
{
    ASSERT_TRUE(RotctldProcess::installed()) << "rotctld is missing: scripts/ensure-packages installs libhamlib-utils";
    speedUp = 1;
    RotctldProcess rotctld({"-m", "1"});
    ASSERT_TRUE(rotctld.running()) << rotctld.errors().toStdString();
    RigSettings rig;
    rig.gsMode = 1;
    rig.interval = 1000;
    rig.reconnectSeconds = 60;
    writeSettings(rig);
    writeSpeeds(6, 6);
    {
        namespace s = settings;
        TXMLIniFile ini(settingsFile());
        s::write(ini, s::gs232::Link, QStringLiteral("rotctld"));
        s::write(ini, s::rotctld::Host, QStringLiteral("127.0.0.1"));
        s::write(ini, s::rotctld::Port, int(rotctld.port()));
        ini.UpdateFile();
    }
    // Joined after AOS, the dummy turning from 0/0.
    startParentAndWindow(1.0);
    const auto onTheSatellite = [&] {
        const std::vector<PointingError> errors = errorsOf(readBacks.empty() ? readBacks : std::vector{readBacks.back()}, kIss, kTokyo);
        return !errors.empty() && errors.back().deg <= forecastDeg + kMarginDeg;
    };
    ASSERT_TRUE(waitFor([&] { return onTheSatellite() && satelliteInTheWest(); }, 120000))
        << "the antenna on the satellite in the west";

    rotctld.stop();
    ASSERT_TRUE(waitFor([&] { return window->Loop->reconnecting(); }, 10000)) << "the daemon went";
    ASSERT_TRUE(rotctld.start());
    const qint64 cycledMs = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(waitFor([&] { return !window->Loop->reconnecting() && tracking(); }, 30000)) << "tracking went on";
    ASSERT_TRUE(waitFor([&] { return readBacks.back().wallMs > cycledMs && onTheSatellite(); }, 120000))
        << "back on the satellite";
    // Twenty read-backs more on it.
    const std::size_t backAt = readBacks.size();
    ASSERT_TRUE(waitFor([&] { return readBacks.size() >= backAt + 20; }, 40000));

    expectBackOnTheSatellite("rotctld's dummy", readBacks, cycledMs, {6, 6});
    EXPECT_TRUE(noSwing(wholeDegrees(readBacks, cycledMs)));
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
    window.reset();
}

} // namespace
} // namespace azelin::test

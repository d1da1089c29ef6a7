#include "tests/desktop/DesktopRig.h"

#include "orbit/SunMoon.h"
#include "orbit/TOrbit.h"
#include "orbit/TimeConversions.h"
#include "parent/TOrbitFiles.h"
#include "platform/RegFile.h"
#include "platform/RegistryHive.h"
#include "plan/RotatorMotion.h"
#include "settings/SettingsAccess.h"
#include "tests/desktop/Polling.h"
#include "tests/support/CommandLog.h"
#include "tools/gs232-sim/PositionLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <cmath>
#include <iostream>

// The antenna calibrated on the Sun as the operator does it on a desktop: the
// antenna is mounted 7° round and 3° up from the rotator's own zero (the mast's
// doing, which no setting knows), the operator turns it with the main window's
// direction buttons until the beam is on the Sun, measures in the calibration
// window and saves; the saved offsets then put the beam on the parent's satellite.

namespace azelin::test {
namespace {

const QString kCalibrationTitle = QStringLiteral("Calibrate on the Sun or Moon");
const QString kGeostationary = QStringLiteral("HIMAWARI-8");
constexpr const char* kParentKey = "Software\\Parent\\Calsat32";

// How the antenna sits on the rotator: beam = rotator + mounting.
constexpr double kMountAz = 7;
constexpr double kMountEl = 3;
// Noon in Tokyo on 2018-01-20, the Sun about 34° up in the south, at a second
// found below where its direction lies near whole degrees: the controller reads
// back whole degrees, so a Sun half a degree off one would make the peak the
// operator finds an even bet between two offsets.
constexpr double kNoonFrom = 58139.125;

// The main window's pixels: the direction buttons in the "Manual" group, the
// tracking button, below a menu bar of this height (seen on the rig's screenshots).
constexpr int kMenuBarHeight = 21;
constexpr int kRightColumn = 172;
struct Spot {
    int x, y;
};
constexpr Spot kRight{kRightColumn + 72 + 16, kMenuBarHeight + 48 + 56 + 16};
constexpr Spot kLeft{kRightColumn + 8 + 16, kMenuBarHeight + 48 + 56 + 16};
constexpr Spot kUp{kRightColumn + 40 + 16, kMenuBarHeight + 48 + 16 + 16};
constexpr Spot kDown{kRightColumn + 40 + 16, kMenuBarHeight + 48 + 96 + 16};
constexpr Spot kTracking{kRightColumn + 20, kMenuBarHeight + 16};
// The calibration window's buttons.
constexpr Spot kMeasure{104 + 37, 190 + 12};
constexpr Spot kSave{184 + 37, 190 + 12};
// The "GS232" menu title; the calibration on the Sun or Moon is its sixth entry.
constexpr Spot kGs232Menu{60, 9};

constexpr int kGeostationaryPlanMs = 120000;
// The slowest turn of the test: 20° of elevation at a degree a second.
constexpr int kTurnTimeoutMs = 60000;
// The operator's ear: close enough when the beam is this near the Sun on an axis.
constexpr double kPeakDeg = 0.3;
// How long the rotator stands still before it counts as at rest.
constexpr qint64 kRestMs = 400;

class SkyCalibrationTest : public DesktopRig {
protected:
    QString positionLog() const { return scratch.file(QStringLiteral("positions.tsv")); }
    QString settings() const { return scratch.file(QStringLiteral("bin/azelin.xml")); }

    std::optional<sim::LoggedPosition> rotatorNow() const
    {
        const std::vector<sim::LoggedPosition> log = sim::readPositionLog(positionLog());
        return log.empty() ? std::nullopt : std::optional(log.back());
    }

    // Where the rotator comes to rest: the simulator, which logs where it is every
    // tenth of a second, has logged one place over the last few tenths.
    std::optional<sim::LoggedPosition> rotatorAtRest() const
    {
        std::optional<sim::LoggedPosition> rest;
        waitUntil(
            [&] {
                const std::vector<sim::LoggedPosition> log = sim::readPositionLog(positionLog());
                if (log.empty() || log.front().time > log.back().time.addMSecs(-kRestMs))
                    return false;
                const sim::LoggedPosition& last = log.back();
                for (auto at = log.rbegin(); at != log.rend() && at->time >= last.time.addMSecs(-kRestMs); ++at)
                    if (at->az != last.az || at->el != last.el)
                        return false;
                rest = last;
                return true;
            },
            kTurnTimeoutMs);
        return rest;
    }

    // Where the rotator stands once it has reached the last go-to it was sent since
    // `commandsFrom` (rotator degrees, as the go-to gives them).
    std::optional<sim::LoggedPosition> rotatorAtLastGoTo(qsizetype commandsFrom) const
    {
        std::optional<sim::LoggedPosition> there;
        waitUntil(
            [&] {
                const std::vector<plan::Direction> gotos = gotoCommands(simulator->commands().mid(commandsFrom));
                const std::optional<sim::LoggedPosition> now = rotatorNow();
                if (gotos.empty() || !now || std::abs(now->az - gotos.back().az) > 0.05
                    || std::abs(now->el - gotos.back().el) > 0.05)
                    return false;
                there = now;
                return true;
            },
            kTurnTimeoutMs);
        return there;
    }

    // One axis peaked: a press starts the turn toward the Sun, a second stops it once
    // the beam is there; an overshoot is taken back the other way.
    void peak(const QString& main, double target, bool azimuth)
    {
        const auto axis = [&](const sim::LoggedPosition& at) { return azimuth ? at.az : at.el; };
        for (int attempt = 0; attempt < 4; ++attempt) {
            const std::optional<sim::LoggedPosition> rest = rotatorAtRest();
            ASSERT_TRUE(rest.has_value()) << state();
            const double off = target - axis(*rest);
            if (std::abs(off) <= kPeakDeg)
                return;
            const Spot button = azimuth ? (off > 0 ? kRight : kLeft) : (off > 0 ? kUp : kDown);
            ASSERT_TRUE(windows->clickAt(main, button.x, button.y)) << state();
            ASSERT_TRUE(waitUntil(
                [&] {
                    const auto now = rotatorNow();
                    return now && (off > 0 ? axis(*now) >= target - kPeakDeg / 2 : axis(*now) <= target + kPeakDeg / 2);
                },
                60000))
                << "the rotator turned toward the Sun\n" << state();
            ASSERT_TRUE(windows->clickAt(main, button.x, button.y)) << state();
        }
        ADD_FAILURE() << "the beam never came onto the Sun\n" << state();
    }

    int savedInteger(const settings::IntegerKey& key) const
    {
        TXMLIniFile ini(settings());
        return settings::read(ini, key);
    }

    void publish(double mjd, double az, double el) const
    {
        const auto text = [](const char* name, const QString& value) {
            return RegFileValue{QString::fromLatin1(name), RegFileValue::Kind::String, value};
        };
        const QString hive = registryFolderBeside(settings());
        ASSERT_TRUE(QDir().mkpath(hive));
        ASSERT_TRUE(writeRegFile(QDir(hive).filePath(QStringLiteral("parent.reg")),
            {{RegistryRoot::CurrentUser, QString::fromLatin1(kParentKey), false,
                {text("Satellite", kGeostationary), text("Revolution", QStringLiteral("1")),
                    text("MJD", QString::number(mjd, 'f', 8)), text("Azimuth", QString::number(az, 'f', 6)),
                    text("Elevation", QString::number(el, 'f', 6))}}}));
    }
};

double distanceToWhole(double degrees)
{
    return std::abs(degrees - std::round(degrees));
}

TEST_F(SkyCalibrationTest, PeakedOnTheSunTheSavedOffsetsPutTheBeamOnTheSatellite)
{
    ASSERT_NO_FATAL_FAILURE(startSimulator(
        {"--az", "150", "--el", "20", "--az-speed", "2", "--el-speed", "1", "--position-log", positionLog()}));
    const QString observerIni = tokyoIni();
    writeSettings(observerIni);
    TOrbit orbit;
    ASSERT_EQ(SetObsPoint(orbit, QStringLiteral("CALSAT32"), observerIni), std::nullopt);
    ASSERT_EQ(SetOrbitaEle(orbit, qEnvironmentVariable("AZELIN_SOURCE_DIR") + QStringLiteral("/tests/data/elements.txt"),
                  kGeostationary),
        std::nullopt);
    double mjd = kNoonFrom;
    LookAngles sun = lookAtBody(Body::Sun, orbit.ObsPoint(), MJDToDateTime(mjd));
    while (distanceToWhole(sun.Azimuth) > 0.15 || distanceToWhole(sun.Elevation) > 0.15) {
        mjd += 1.0 / 86400;
        sun = lookAtBody(Body::Sun, orbit.ObsPoint(), MJDToDateTime(mjd));
    }
    ASSERT_GT(sun.Elevation, 20);
    orbit.CalcOrbit(orbit.KeplerEle(), orbit.ObsPoint(), MJDToDateTime(mjd));
    const plan::SkyDirection satellite{orbit.Az_d(), orbit.El_d()};
    ASSERT_GT(satellite.el, 20) << "the geostationary satellite stands high over Tokyo";
    // The parent stands still at that second: the Sun the program computes is the
    // one the operator peaks on.
    ASSERT_NO_FATAL_FAILURE(publish(mjd, satellite.az, satellite.el));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForLineOpened(kWindowTimeoutMs)) << state();
    ASSERT_TRUE(program->waitForTrace(kTickTrace, 2)) << state();

    const QString main = windows->waitFor(program->pid(), kMainWindowTitle, kWindowTimeoutMs);
    ASSERT_FALSE(main.isEmpty()) << state();
    ASSERT_TRUE(windows->sendKeys(main, QStringLiteral("Escape"))) << state();
    ASSERT_TRUE(windows->clickAt(main, kGs232Menu.x, kGs232Menu.y)) << state();
    ASSERT_TRUE(windows->typeKeys(QStringLiteral("Down Down Down Down Down Down Return"))) << state();
    const QString calibration = windows->waitFor(program->pid(), kCalibrationTitle, kWindowTimeoutMs);
    ASSERT_FALSE(calibration.isEmpty()) << state();
    shoot(QStringLiteral("calibration-window"));

    ASSERT_NO_FATAL_FAILURE(peak(main, sun.Azimuth - kMountAz, true));
    ASSERT_NO_FATAL_FAILURE(peak(main, sun.Elevation - kMountEl, false));
    const std::optional<sim::LoggedPosition> peaked = rotatorAtRest();
    ASSERT_TRUE(peaked.has_value());
    std::cout << "Peaked at rotator " << peaked->az << "/" << peaked->el << " for the Sun at " << sun.Azimuth << "/"
              << sun.Elevation << std::endl;

    const qsizetype measured = program->traceCount(QStringLiteral("SkyCalibrationPositionRead"));
    ASSERT_TRUE(windows->clickAt(calibration, kMeasure.x, kMeasure.y)) << state();
    ASSERT_TRUE(program->waitForTrace(QStringLiteral("SkyCalibrationPositionRead"), measured + 1)) << state();
    shoot(QStringLiteral("measured"));
    EXPECT_EQ(savedInteger(settings::gs232::Offset), 0) << "nothing saved before the operator confirms";
    EXPECT_EQ(savedInteger(settings::gs232::ElOffset), 0);
    const qsizetype commandsBefore = simulator->commands().size();
    ASSERT_TRUE(windows->clickAt(calibration, kSave.x, kSave.y)) << state();
    ASSERT_TRUE(waitUntil([&] { return savedInteger(settings::gs232::Offset) != 0; }, kWindowTimeoutMs)) << state();
    EXPECT_EQ(savedInteger(settings::gs232::Offset), int(kMountAz));
    EXPECT_EQ(savedInteger(settings::gs232::ElOffset), int(kMountEl));

    // The link reopens with the offsets; tracking the satellite then turns the beam onto it.
    ASSERT_TRUE(waitUntil([&] { return simulator->commands().mid(commandsBefore).contains(QStringLiteral("X2")); }, kWindowTimeoutMs))
        << "the line reopened\n" << state();
    ASSERT_TRUE(program->waitForTrace(kTickTrace, program->traceCount(kTickTrace) + 2)) << state();
    ASSERT_TRUE(windows->clickAt(main, kTracking.x, kTracking.y)) << state();
    // A geostationary satellite is up for the whole of the search's two days, and
    // its plan is worked out from every second of them before the first go-to.
    QElapsedTimer planning;
    planning.start();
    ASSERT_TRUE(waitUntil(
        [&] {
            const QStringList commands = simulator->commands().mid(commandsBefore);
            return std::any_of(commands.begin(), commands.end(), [](const QString& c) { return c.startsWith(u'W'); });
        },
        kGeostationaryPlanMs))
        << "tracking went on\n" << state();
    std::cout << "First go-to " << planning.elapsed() << " ms after tracking went on" << std::endl;
    const std::optional<sim::LoggedPosition> tracked = rotatorAtLastGoTo(commandsBefore);
    ASSERT_TRUE(tracked.has_value()) << "the rotator reached the go-to\n" << state();
    const plan::SkyDirection beam{tracked->az + kMountAz, tracked->el + kMountEl};
    const double error = plan::greatCircleDegrees(beam, satellite);
    std::cout << "Beam " << beam.az << "/" << beam.el << ", satellite " << satellite.az << "/" << satellite.el << ": "
              << error << "° off" << std::endl;
    EXPECT_LE(error, 1.0);
    shoot(QStringLiteral("tracking-after-calibration"));

    // The Sun followed, seen in the Pass view with the Moon and the antenna's own
    // direction: GS232 > Point at > Sun, tracking on again, then the view.
    ASSERT_TRUE(windows->clickAt(main, kGs232Menu.x, kGs232Menu.y)) << state();
    ASSERT_TRUE(windows->typeKeys(QStringLiteral("Down Down Down Down Down Right Down Return"))) << state();
    ASSERT_TRUE(program->waitForTrace(QStringLiteral("setTarget"), 1)) << state();
    const qsizetype beforeSun = simulator->commands().size();
    ASSERT_TRUE(windows->clickAt(main, kTracking.x, kTracking.y)) << state();
    ASSERT_TRUE(waitUntil(
        [&] {
            const QStringList commands = simulator->commands().mid(beforeSun);
            return std::any_of(commands.begin(), commands.end(), [](const QString& c) { return c.startsWith(u'W'); });
        },
        kWindowTimeoutMs))
        << "the Sun followed\n" << state();
    // Where the go-to takes it: read the moment the go-to is logged, the rotator has
    // not left the satellite yet, and stands still there.
    const std::optional<sim::LoggedPosition> onTheSun = rotatorAtLastGoTo(beforeSun);
    ASSERT_TRUE(onTheSun.has_value());
    EXPECT_LE(plan::greatCircleDegrees({onTheSun->az + kMountAz, onTheSun->el + kMountEl}, {sun.Azimuth, sun.Elevation}), 1.0)
        << "the calibrated antenna on the Sun";
    ASSERT_TRUE(windows->sendKeys(main, QStringLiteral("ctrl+v"))) << state();
    const QString view = windows->waitFor(program->pid(), QStringLiteral("Pass view"), kWindowTimeoutMs);
    ASSERT_FALSE(view.isEmpty()) << state();
    ASSERT_TRUE(program->waitForTrace(kTickTrace, program->traceCount(kTickTrace) + 3)) << state();
    shoot(QStringLiteral("pass-view-sun-moon-antenna"));
}

} // namespace
} // namespace azelin::test

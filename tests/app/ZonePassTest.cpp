// Whole passes with a keep-out zone across the satellite's way: a tall tree it goes
// behind near the top of the ISS's pass through north over Tokyo, on the controller
// simulator turning at 3 °/s, ten times fast like the parent. The go-tos streamed
// from the read-backs and the controller's timed table are the same plan: gs232-sim's
// position log shows the antenna never in the zone and never swinging round.
#include "orbit/Propagator.h"
#include "parent/ElementsFile.h"
#include "plan/PassObstacles.h"
#include "plan/RotatorMotion.h"
#include "rotator/RotatorSettings.h"
#include "tests/app/PassPlayRig.h"
#include "tests/support/RealPasses.h"
#include "tools/gs232-sim/PositionLog.h"

#include <QDateTime>

#include <iostream>

namespace azelin::test {
namespace {

// The simulator's rotator and the parent's clock both run by this factor, and the tick interval
// and time-outs are divided by it. They must change together, or the antenna's speed no longer
// fits the satellite's.
constexpr int kSpeed = 10;
constexpr double kMsPerDay = 86400000.0;
constexpr double kMeasuredFromElevation = 10;
constexpr double kCrossingAosMjd = 58139.47042; // ISS over Tokyo, through north in the overlap, 45° high

Pass crossingPass()
{
    const Propagator satellite(std::get<Elements>(ReadElementSet(projectElementsFile(), kIss)));
    // The search starts ten minutes ahead of AOS, with the satellite still to rise, so the pass is
    // found from its beginning.
    return findPass(satellite, StationOf(tokyo()), MJDToDateTime(kCrossingAosMjd - 10.0 / 1440));
}

// Twenty degrees of azimuth about the pass's top, up to 5° over it: the satellite goes
// behind it, and the antenna must go over it or wait.
plan::Zones treeAtTheTop(const Pass& pass)
{
    // Adding 350 steps back ten degrees without going negative: a top at 5° gives 355, and the
    // zone then runs through north to 15.
    const int from = (int(std::lround(pass.MaxAz)) + 350) % 360;
    return {{from, (from + 20) % 360, int(pass.MaxEl) + 5}};
}

class ZonePassTest : public PassPlayRig, public testing::WithParamInterface<bool> {
protected:
    void startZonePass(bool inController, const plan::Zones& keepOut)
    {
        startSimulator({"--max-az", "450", "--az-speed", "3", "--el-speed", "3", "--speed-scale", QString::number(kSpeed),
            "--position-log", positionLog()});
        RigSettings rig;
        rig.gsMode = 1;
        // 1000 / 10 gives 100, so the loop ticks as often per degree of satellite travel as it
        // would at 1000 in real time.
        rig.interval = 1000 / kSpeed;
        writeSettings(rig);
        {
            namespace s = settings;
            // These keys go into the file writeSettings has just written, and must be there before
            // the window opens.
            TXMLIniFile ini(settingsFile());
            s::write(ini, s::gs232::RotateSpeed, 3);
            s::write(ini, s::gs232::AzSpeed, 3.0);
            s::write(ini, s::gs232::ElSpeed, 3.0);
            s::write(ini, s::gs232::PassInController, inController);
            s::write(ini, s::station::KeepOut, QString::fromStdString(plan::zonesText(keepOut)));
            ini.UpdateFile();
        }
        // 2.5 minutes of pass time are 15 real seconds, the time left to open the window and
        // switch tracking on before AOS.
        startParent({"--satellite", kIss, "--start-mjd", mjdText(kCrossingAosMjd - 2.5 / 1440), "--speed",
            QString::number(kSpeed), "--period", "50"});
        openWindowAndWatch();
        QObject::connect(window->Loop, &TrackingLoop::readingTaken, window.get(), [this](const TickReading& reading) {
            if (!reading.time)
                return;
            // The parent's time carried back to the computer clock's zero, so that any logged
            // instant can be turned into pass time. A reading is always somewhat old when it
            // arrives, which makes this value too small: 50 ms late is half a second of pass time.
            // The largest value seen is therefore the closest.
            const double start = *reading.time - kSpeed * double(QDateTime::currentMSecsSinceEpoch()) / kMsPerDay;
            parentClockStart = std::max(parentClockStart.value_or(start), start);
        });
    }

    QString positionLog() const { return scratch.file(QStringLiteral("positions.log")); }

    std::optional<TDateTime> parentClockStart;
};

TEST_P(ZonePassTest, TheAntennaNeverEntersTheZone)
{
    const bool inController = GetParam();
    const Pass pass = crossingPass();
    ASSERT_TRUE(pass.Aos);
    const plan::Obstacles obstacles{treeAtTheTop(pass), {}};
    // Without a real stretch behind the tree the checks below would pass and prove nothing.
    ASSERT_GT(plan::obstacleSeconds(pass, obstacles).inKeepOut, 10) << "the satellite goes behind the tree";

    startZonePass(inController, obstacles.keepOut);
    ASSERT_LT(satelliteElevation().value_or(0), 0) << "switched on before AOS";
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return window->Loop->previewCurrent(); }, 5000));
    // Taken now, since its forecast error is compared with the measured one only after the pass
    // has ended.
    const plan::PassPreview preview = window->Loop->preview();
    ASSERT_TRUE(preview.hasPass);
    EXPECT_TRUE(preview.zoneHolds.empty()) << "a way round the tree is clear";
    if (inController) {
        ASSERT_TRUE(waitFor([&] { return window->Loop->controllerPass().kind == ControllerPass::Kind::Playing; }, 60000));
    }
    const double passSeconds = (preview.los - preview.aos) * 86400;
    // The 200 extra seconds of pass time cover the 150 before AOS. A 600 s pass gets 800 * 1000 /
    // 10 + 20000 = 100000 ms.
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, int((passSeconds + 200) * 1000 / kSpeed) + 20000)) << "the pass never ended";
    ASSERT_TRUE(parentClockStart);

    const Propagator satellite(std::get<Elements>(ReadElementSet(projectElementsFile(), kIss)));
    const Station station = StationOf(tokyo());
    const std::vector<sim::LoggedPosition> log = sim::readPositionLog(positionLog());
    ASSERT_GT(log.size(), std::size_t(passSeconds / kSpeed));
    int inZone = 0;
    int behindTheTree = 0;
    double largestInTheOpen = 0;
    std::vector<plan::Direction> up;
    for (const sim::LoggedPosition& at : log) {
        // The rotator's azimuth runs to 450° while the zone is given in sky degrees, so the
        // comparisons need the direction the antenna points in.
        const plan::SkyDirection antenna = plan::antennaPointing({at.az, at.el}, 0);
        if (plan::inAnyZone(obstacles.keepOut, antenna.az, antenna.el)) {
            ++inZone;
            ADD_FAILURE() << "in the zone at " << at.time.toString(Qt::ISODateWithMs).toStdString() << ": " << at.az << "/" << at.el;
        }
        const LookAngles sky = satellite.lookAt(station, *parentClockStart + kSpeed * double(at.time.toMSecsSinceEpoch()) / kMsPerDay);
        // Only positions with the satellite up count for the swing check, so turning to the start
        // before AOS is allowed. They stay in rotator degrees, where 359 to 361 is a small step,
        // and are gathered before the skips below.
        if (sky.Elevation > 0)
            up.push_back({int(std::lround(at.az)), int(std::lround(at.el))});
        if (sky.Elevation < kMeasuredFromElevation)
            continue;
        // Behind the tree the antenna has to leave the satellite, so its distance from it there is
        // no pointing error.
        if (plan::viewOf(obstacles, sky.Azimuth, sky.Elevation) != plan::SkyView::Open) {
            ++behindTheTree;
            continue;
        }
        largestInTheOpen = std::max(largestInTheOpen, plan::greatCircleDegrees(antenna, {sky.Azimuth, sky.Elevation}));
    }
    std::cout << (inController ? "Table" : "Streamed") << " with the tree " << plan::zonesText(obstacles.keepOut)
              << ": largest error in the open " << largestInTheOpen << "° measured, " << preview.predictedMaxErrorDeg
              << "° predicted; " << behindTheTree << " log lines with the satellite behind it" << std::endl;
    EXPECT_EQ(inZone, 0);
    EXPECT_GT(behindTheTree, 0);
    EXPECT_TRUE(noSwing(up));
    EXPECT_LE(largestInTheOpen, preview.predictedMaxErrorDeg + 2);
    const QStringList commands = simulator->commands();
    if (inController) {
        // A single go-to such as "W370 045" has 8 characters; a longer W command carries a table
        // of positions.
        const auto table = std::find_if(commands.begin(), commands.end(), [](const QString& c) { return c.startsWith(u'W') && c.size() > 12; });
        EXPECT_NE(table, commands.end()) << "the pass went to the controller as a table";
    } else {
        EXPECT_GT(gotoCommands(commands).size(), 20u);
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, ZonePassTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& inController) {
        return std::string(inController.param ? "TimedTable" : "Streamed");
    });

} // namespace
} // namespace azelin::test

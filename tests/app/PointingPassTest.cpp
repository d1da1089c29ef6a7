// Whole passes with the window tracking and the controller simulator turning at a
// real rotator's speeds, pass and rotator sped up alike: where the antenna really
// was, from the simulator's own position log, against where the satellite was.
#include "orbit/Propagator.h"
#include "parent/ElementsFile.h"
#include "plan/RotatorMotion.h"
#include "tests/app/PassPlayRig.h"
#include "tools/gs232-sim/PositionLog.h"
#include "tests/support/RealPasses.h"

#include <QDateTime>

#include <algorithm>
#include <iostream>

namespace azelin::test {
namespace {

// Simulated seconds per real second. The loop ticks once a simulated second, as it
// does at a station, so that the rotator gets the go-tos the plan foresaw.
constexpr int kSpeed = 10;
constexpr double kMsPerDay = 86400000.0;
constexpr double kMeasuredFromElevation = 10;
constexpr double kHalfBeamDeg = 15; // of the default beamwidth

struct Observer {
    const char* name;
    double latitude;
    double longitude;
    int heightM;
};

const Observer kTokyo{"Tokyo", 35.6895, 139.6917, 40};
const Observer kDenver{"Denver", 39.74, -104.99, 1600};
const Observer kSydney{"Sydney", -33.87, 151.21, 40};

Station stationOf(const Observer& observer)
{
    GeodeticPosition place;
    place.Latitude = observer.latitude * kDegToRad;
    place.Longitude = observer.longitude * kDegToRad;
    place.Height = observer.heightM / 1000.0;
    return StationOf(place);
}

Propagator propagatorOf(const QString& satellite)
{
    return Propagator(std::get<Elements>(ReadElementSet(projectElementsFile(), satellite)));
}

struct PointingCase {
    const char* id; // the test's name
    const char* name;
    int gsMode;
    int maxAz; // the simulator's range end
    QString satellite;
    Observer observer;
    double aosMjd;
    double azSpeed; // degrees per second, the controller at X4 and the settings alike
    double elSpeed;
    std::optional<plan::DriveMode> drivenIn; // the mode the pass must be taken in
};

const PointingCase kCases[] = {
    {"HighOverDenver", "85° over Denver in overlap mode, 3 °/s", 1, 450, QStringLiteral("JAS-2 (FO-29)"), kDenver, 58139.59931, 3, 3,
        std::nullopt},
    // Near its top the azimuth turns faster than the rotator: without a lead the
    // antenna falls more than 15° behind.
    {"HighOverSydneyWithALead", "ISS high over Sydney in flip mode, 3 °/s", 2, 360, kIss, kSydney, 58140.22431, 3, 3,
        std::nullopt},
    {"AcrossNorthInTheOverlap", "across north within the overlap, 3 °/s", 1, 450, kIss, kTokyo, 58139.47042, 3, 3, plan::DriveMode::Overlap},
    {"BeyondTheOverlapInFlip", "across north beyond the overlap, overlap or flip, 6 and 3 °/s", 3, 450, kIss, kTokyo, 58139.74125, 6, 3,
        plan::DriveMode::Flip},
};

void PrintTo(const PointingCase& c, std::ostream* out)
{
    *out << c.name;
}

// What the antenna did through the pass, measured.
struct Measured {
    double largestErrorDeg = 0;
    double secondsBeyondHalfBeam = 0;
    std::size_t positionsUp = 0; // log lines with the satellite above 10°
    TDateTime worstAt = 0;       // UT, on the parent's clock
    plan::SkyDirection worstSatellite;
    plan::SkyDirection worstAntenna;
};

class PointingPassTest : public PassPlayRig, public ::testing::WithParamInterface<PointingCase> {
protected:
    void startPointingPass(const PointingCase& c)
    {
        startSimulator({"--max-az", QString::number(c.maxAz), "--az-speed", QString::number(c.azSpeed), "--el-speed",
            QString::number(c.elSpeed), "--speed-scale", QString::number(kSpeed), "--position-log", positionLog()});
        RigSettings rig;
        rig.gsMode = c.gsMode;
        rig.interval = 1000 / kSpeed;
        writeSettings(rig);
        {
            namespace s = settings;
            TXMLIniFile ini(settingsFile());
            s::write(ini, s::gs232::RotateSpeed, 3);
            s::write(ini, s::gs232::AzSpeed, c.azSpeed);
            s::write(ini, s::gs232::ElSpeed, c.elSpeed);
            ini.UpdateFile();
        }
        scratch.write(QStringLiteral("tokyo.ini"),
            QStringLiteral("[MYQTH]\nMyIdo=%1\nMyKeido=%2\nMyTakasa=%3\n[TIMEOFFSET]\nTimeOffset=0\nChrLST=UTC\n")
                .arg(c.observer.latitude)
                .arg(c.observer.longitude)
                .arg(c.observer.heightM)
                .toLatin1());
        // Time enough before AOS for the slowest rotator to reach the pass's first go-to.
        startParent({"--satellite", c.satellite, "--start-mjd", mjdText(c.aosMjd - 2.5 / 1440), "--speed",
            QString::number(kSpeed), "--period", "50"});
        openWindowAndWatch();
        QObject::connect(window->Loop, &TrackingLoop::readingTaken, window.get(), [this](const TickReading& reading) {
            if (!reading.time)
                return;
            const qint64 wall = QDateTime::currentMSecsSinceEpoch();
            if (reading.satelliteDir && reading.satelliteDir->el >= kMeasuredFromElevation && lastTickMs)
                longestTickGapMs = std::max(longestTickGapMs, wall - lastTickMs);
            lastTickMs = wall;
            // The parent's values were written a little before they were read: the
            // latest clock they fit is the closest to the parent's own.
            const double start = *reading.time - kSpeed * double(wall) / kMsPerDay;
            parentClockStart = std::max(parentClockStart.value_or(start), start);
        });
    }

    QString positionLog() const { return scratch.file(QStringLiteral("positions.log")); }

    // The rotator's logged positions against the satellite at the same moments, on the
    // parent's clock.
    Measured measure(const PointingCase& c, double halfBeamDeg) const
    {
        const Propagator satellite = propagatorOf(c.satellite);
        const Station station = stationOf(c.observer);
        const std::vector<sim::LoggedPosition> log = sim::readPositionLog(positionLog());
        Measured measured;
        for (std::size_t i = 0; i < log.size(); ++i) {
            const qint64 ms = log[i].time.toMSecsSinceEpoch();
            const LookAngles sky = satellite.lookAt(station, *parentClockStart + kSpeed * double(ms) / kMsPerDay);
            if (sky.Elevation < kMeasuredFromElevation)
                continue;
            ++measured.positionsUp;
            const double error = plan::greatCircleDegrees(
                plan::antennaPointing({log[i].az, log[i].el}, 0), {sky.Azimuth, sky.Elevation});
            if (error > measured.largestErrorDeg) {
                measured.largestErrorDeg = error;
                measured.worstAt = *parentClockStart + kSpeed * double(ms) / kMsPerDay;
                measured.worstSatellite = {sky.Azimuth, sky.Elevation};
                measured.worstAntenna = plan::antennaPointing({log[i].az, log[i].el}, 0);
            }
            if (error > halfBeamDeg && i + 1 < log.size())
                measured.secondsBeyondHalfBeam += kSpeed * double(log[i + 1].time.toMSecsSinceEpoch() - ms) / 1000.0;
        }
        return measured;
    }

    std::optional<TDateTime> parentClockStart;
    qint64 lastTickMs = 0;
    qint64 longestTickGapMs = 0;
};

// The antenna stays as close to the satellite as the plan foresaw, and never swings.
TEST_P(PointingPassTest, TheAntennaKeepsToThePredictedError)
{
    const PointingCase& c = GetParam();
    const Pass pass = findPass(propagatorOf(c.satellite), stationOf(c.observer), MJDToDateTime(c.aosMjd - 10.0 / 1440));
    ASSERT_TRUE(pass.Aos);
    const double passSeconds = (pass.Track.back().Time - *pass.Aos) * 86400;

    startPointingPass(c);
    ASSERT_LT(satelliteElevation().value_or(0), 0) << "switched on before AOS";
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return window->Loop->previewCurrent(); }, 5000));
    const plan::PassPreview preview = window->Loop->preview();
    ASSERT_TRUE(preview.hasPass);
    ASSERT_GT(preview.predictedMaxErrorDeg, 0);
    const int wallMs = int((passSeconds + 150) * 1000 / kSpeed) + 20000;
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, wallMs)) << "the pass never ended";

    ASSERT_TRUE(parentClockStart);
    const Measured measured = measure(c, kHalfBeamDeg);
    std::cout << c.name << ": largest error " << measured.largestErrorDeg << "° measured, "
              << preview.predictedMaxErrorDeg << "° predicted; " << measured.secondsBeyondHalfBeam
              << " s beyond half the beam measured, " << preview.secondsBeyondHalfBeam << " s predicted; worst "
              << (measured.worstAt - *pass.Aos) * 86400 << " s after AOS, satellite " << measured.worstSatellite.az << "/"
              << measured.worstSatellite.el << ", antenna " << measured.worstAntenna.az << "/" << measured.worstAntenna.el
              << "; longest wait between ticks with the satellite up " << longestTickGapMs << " ms" << std::endl;
    ASSERT_GT(measured.positionsUp, std::size_t(passSeconds / kSpeed)) << "the log covers the pass";
    EXPECT_LE(measured.largestErrorDeg, preview.predictedMaxErrorDeg + 2);

    const std::vector<plan::Direction> gotos = gotoCommands(simulator->commands());
    ASSERT_GT(gotos.size(), 20u);
    EXPECT_TRUE(noSwing(gotos));

    if (c.drivenIn) {
        EXPECT_EQ(preview.mode, *c.drivenIn);
    }
    if (c.gsMode == 3) {
        EXPECT_TRUE(std::any_of(gotos.begin(), gotos.end(), [](plan::Direction d) { return d.el > 90; }))
            << "the antenna is laid over";
    }
}

INSTANTIATE_TEST_SUITE_P(WholePasses, PointingPassTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<PointingCase>& param) {
        return std::string(param.param.id);
    });

} // namespace
} // namespace azelin::test

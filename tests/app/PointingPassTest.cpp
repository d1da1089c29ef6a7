// Whole passes with the window tracking and the controller simulator turning at a
// real rotator's speeds, pass and rotator sped up alike: where the antenna really
// was, from the simulator's own position log, against where the satellite was.
#include "rotator/RotatorSettings.h"
#include "tests/app/PointingRig.h"

#include <algorithm>
#include <iostream>

namespace azelin::test {
namespace {

// Simulated seconds per real second. The loop ticks once a simulated second, as it
// does at a station, so that the rotator gets the go-tos the plan foresaw.
constexpr int kSpeed = 10;
constexpr double kHalfBeamDeg = 15; // of the default beamwidth
// What the measured antenna may lie beyond the forecast: the go-to reaches the
// controller a tick late, and the log's moments are not the plan's whole seconds.
constexpr double kMarginDeg = 2;
// Beyond the fastest catch-up a rotator could make: a tick for the read-back the
// go-to is taken from, a tick for the go-to to reach the controller, and the
// moments of the log.
constexpr double kCatchUpMarginSeconds = 3;
// An azimuth turn from one side of the top to the other that the planner's rule
// (plan::isSwing) calls a swing.
constexpr double kSwingOverTheTopDeg = 90;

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
    // The parent starts this long after AOS, the rotator standing at 0/0 (a late
    // join); before AOS, 2.5 minutes before it.
    std::optional<double> joinedMinutesAfterAos = std::nullopt;
    // The simulator turns at this share of the speeds the settings give.
    double rotatorShare = 1;
    bool overTheZenith = false; // the plan takes the antenna over the zenith
};

const PointingCase kCases[] = {
    {"HighOverDenver", "85° over Denver in overlap mode, 3 °/s", 1, 450, kFo29Name, kDenver, 58139.59931, 3, 3,
        std::nullopt},
    // Near its top the azimuth turns faster than the rotator: without a lead the
    // antenna falls more than 15° behind.
    {"HighOverSydneyWithALead", "ISS high over Sydney in flip mode, 3 °/s", 2, 360, kIss, kSydney, 58140.22431, 3, 3,
        std::nullopt},
    {"AcrossNorthInTheOverlap", "across north within the overlap, 3 °/s", 1, 450, kIss, kTokyo, 58139.47042, 3, 3, plan::DriveMode::Overlap},
    {"BeyondTheOverlapInFlip", "across north beyond the overlap, overlap or flip, 6 and 3 °/s", 3, 450, kIss, kTokyo, 58139.74125, 6, 3,
        plan::DriveMode::Flip},
    {"AcrossNorthLaidOver", "across north on a 360° by 180° rotator, 3 °/s", 2, 360, kIss, kTokyo, 58139.47042, 3, 3,
        plan::DriveMode::Flip},
    // 89° high: a 90° elevation must spin its azimuth round at the top, a 180° one
    // sweeps over the zenith at one azimuth.
    {"OverheadOnA360By90", "overhead on a 360° by 90° rotator, 6 and 3 °/s", 0, 360, kIss, kUnderTheIss, kIssOverheadAosMjd, 6, 3,
        std::nullopt},
    {"OverheadInTheOverlap", "overhead on a 450° by 90° rotator, 6 and 3 °/s", 1, 450, kIss, kUnderTheIss, kIssOverheadAosMjd, 6, 3,
        std::nullopt},
    {"OverheadOnA360By180", "overhead on a 360° by 180° rotator, 3 °/s", 2, 360, kIss, kUnderTheIss, kIssOverheadAosMjd, 3, 3,
        plan::DriveMode::Flip, std::nullopt, 1, true},
    {"OverheadOnA450By180", "overhead on a 450° by 180° rotator, 6 and 3 °/s", 3, 450, kIss, kUnderTheIss, kIssOverheadAosMjd, 6, 3,
        plan::DriveMode::Flip, std::nullopt, 1, true},
    // Switched on a minute before the top with the antenna parked at north.
    {"OverheadJoinedLate", "overhead joined late on a 360° by 180° rotator, 3 °/s", 2, 360, kIss, kUnderTheIss,
        kIssOverheadAosMjd, 3, 3, plan::DriveMode::Flip, 4.0, 1, true},
    // The controller turns at half what the settings say: the go-tos from its
    // read-backs keep it within what its own speeds allow, over the zenith still.
    {"OverheadOnASlowRotator", "overhead on a 360° by 180° rotator, set 3 °/s, turning 1.5 °/s", 2, 360, kIss, kUnderTheIss,
        kIssOverheadAosMjd, 3, 3, plan::DriveMode::Flip, std::nullopt, 0.5, true},
};

void PrintTo(const PointingCase& c, std::ostream* out)
{
    *out << c.name;
}

// Where the logged elevation passes through 90°: the logged positions within 5° of
// the zenith around each crossing.
std::vector<std::vector<TimedPosition>> zenithCrossings(const std::vector<TimedPosition>& log)
{
    std::vector<std::vector<TimedPosition>> crossings;
    std::size_t i = 0;
    while (i < log.size()) {
        if (std::abs(log[i].at.el - 90) > 5) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < log.size() && std::abs(log[j + 1].at.el - 90) <= 5)
            ++j;
        const bool before = i > 0 && log[i - 1].at.el < 90;
        const bool after = j + 1 < log.size() && log[j + 1].at.el < 90;
        if (i > 0 && j + 1 < log.size() && before != after)
            crossings.emplace_back(log.begin() + std::ptrdiff_t(i), log.begin() + std::ptrdiff_t(j + 1));
        i = j + 1;
    }
    return crossings;
}

// Simulated seconds the antenna pointed beyond half the beam, each error held until the next.
double secondsBeyondHalfBeam(const std::vector<PointingError>& errors)
{
    double seconds = 0;
    for (std::size_t i = 0; i + 1 < errors.size(); ++i)
        if (errors[i].deg > kHalfBeamDeg)
            seconds += kSpeed * double(errors[i + 1].wallMs - errors[i].wallMs) / 1000;
    return seconds;
}

class PointingPassTest : public PointingRig, public ::testing::WithParamInterface<PointingCase> {
protected:
    void startPointingPass(const PointingCase& c)
    {
        speedUp = kSpeed;
        startSimulator({"--max-az", QString::number(c.maxAz), "--az-speed", QString::number(c.azSpeed * c.rotatorShare),
            "--el-speed", QString::number(c.elSpeed * c.rotatorShare), "--speed-scale", QString::number(kSpeed),
            "--position-log", positionLog()});
        RigSettings rig;
        rig.gsMode = c.gsMode;
        rig.interval = 1000 / kSpeed;
        rig.observerIni = observerIni(c.observer);
        writeSettings(rig);
        {
            namespace s = settings;
            TXMLIniFile ini(settingsFile());
            s::write(ini, s::gs232::RotateSpeed, 3);
            s::write(ini, s::gs232::AzSpeed, c.azSpeed);
            s::write(ini, s::gs232::ElSpeed, c.elSpeed);
            ini.UpdateFile();
        }
        // Before AOS: time enough for the slowest rotator to reach the pass's first go-to.
        const double startMinutes = c.joinedMinutesAfterAos.value_or(-2.5);
        startParent({"--satellite", c.satellite, "--start-mjd", mjdText(c.aosMjd + startMinutes / 1440), "--speed",
            QString::number(kSpeed), "--period", "50"});
        openWindowAndWatch();
        watchTicks();
    }

    // What the plan would foresee for the rotator at the speeds it really turns at.
    double forecastAtTrueSpeeds(const PointingCase& c, const Pass& pass) const
    {
        plan::PreviewSettings settings = readRotatorSettings(settingsFile()).plan;
        settings.speeds = {c.azSpeed * c.rotatorShare, c.elSpeed * c.rotatorShare};
        return plan::previewPass(pass, settings, std::nullopt).predictedMaxErrorDeg;
    }
};

// The antenna stays as close to the satellite as the plan foresaw, and never swings;
// joined late, it is on the satellite as soon as the rotator can turn there.
TEST_P(PointingPassTest, TheAntennaKeepsToThePredictedError)
{
    const PointingCase& c = GetParam();
    const Propagator satellite = propagatorOf(c.satellite);
    const Pass pass = findPass(satellite, stationOf(c.observer), MJDToDateTime(c.aosMjd - 10.0 / 1440));
    ASSERT_TRUE(pass.Aos);
    const double passSeconds = (pass.Track.back().Time - *pass.Aos) * 86400;

    startPointingPass(c);
    if (c.joinedMinutesAfterAos)
        ASSERT_GT(satelliteElevation().value_or(0), 0) << "switched on with the satellite up";
    else
        ASSERT_LT(satelliteElevation().value_or(0), 0) << "switched on before AOS";
    const qint64 switchedOnMs = QDateTime::currentMSecsSinceEpoch();
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return window->Loop->previewCurrent(); }, 5000));
    const plan::PassPreview preview = window->Loop->preview();
    ASSERT_TRUE(preview.hasPass);
    ASSERT_GT(preview.predictedMaxErrorDeg, 0);
    const int wallMs = int((passSeconds + 150) * 1000 / kSpeed) + 20000;
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, wallMs)) << "the pass never ended";

    ASSERT_TRUE(parentClockStart);
    const double bound = (c.rotatorShare < 1 ? forecastAtTrueSpeeds(c, pass) : preview.predictedMaxErrorDeg) + kMarginDeg;
    const std::vector<TimedPosition> log = loggedPositions();
    const std::vector<PointingError> errors = errorsOf(log, c.satellite, c.observer, switchedOnMs);
    const double secondsUp = c.joinedMinutesAfterAos ? passSeconds - *c.joinedMinutesAfterAos * 60 : passSeconds;
    ASSERT_GT(errors.size(), std::size_t(secondsUp / kSpeed)) << "the log covers the pass";
    const auto onIt = firstWithin(errors, bound);
    ASSERT_NE(onIt, errors.end()) << "the antenna never came within " << bound << "° of the satellite";
    const auto worst = worstOf(onIt, errors.end());
    const double secondsToCatchUp = kSpeed * double(onIt->wallMs - errors.front().wallMs) / 1000;
    std::cout << c.name << ": largest error " << worst->deg << "° measured, " << preview.predictedMaxErrorDeg
              << "° predicted (bound " << bound << "°); " << secondsBeyondHalfBeam(errors) << " s beyond half the beam measured, "
              << preview.secondsBeyondHalfBeam << " s predicted; worst " << (parentTimeAt(worst->wallMs) - *pass.Aos) * 86400
              << " s after AOS, satellite " << worst->satellite.az << "/" << worst->satellite.el << ", antenna "
              << worst->antenna.az << "/" << worst->antenna.el << "; longest wait between ticks with the satellite up "
              << longestTickGapMs << " ms" << std::endl;
    EXPECT_LE(worst->deg, bound);

    if (c.joinedMinutesAfterAos) {
        // From where the rotator stood as tracking went on.
        const auto before = std::find_if(log.begin(), log.end(), [&](const TimedPosition& p) { return p.wallMs >= switchedOnMs; });
        ASSERT_NE(before, log.end());
        const std::optional<double> fastest = fastestReachSeconds(satellite, stationOf(c.observer), parentTimeAt(before->wallMs),
            before->at, plan::frameOf(plan::TGsMode(c.gsMode)), {c.azSpeed * c.rotatorShare, c.elSpeed * c.rotatorShare});
        ASSERT_TRUE(fastest);
        const double measured = kSpeed * double(onIt->wallMs - before->wallMs) / 1000;
        std::cout << c.name << ": from " << before->at.az << "/" << before->at.el << " within " << bound << "° of the satellite in "
                  << measured << " s; the fastest turn points at it in " << *fastest << " s" << std::endl;
        EXPECT_LE(measured, *fastest + kCatchUpMarginSeconds);
    } else {
        EXPECT_EQ(secondsToCatchUp, 0) << "on the satellite from the first second above 10°";
    }

    const std::vector<plan::Direction> gotos = gotoCommands(simulator->commands());
    ASSERT_GT(gotos.size(), 20u);
    EXPECT_TRUE(noSwing(gotos));

    // Over the zenith the antenna sweeps through 90° with little azimuth motion; a
    // throw, or overlap and flip spinning round at the top, would turn it by half a
    // turn.
    const std::vector<std::vector<TimedPosition>> crossings = zenithCrossings(log);
    if (c.overTheZenith) {
        EXPECT_FALSE(preview.zenithCrossings.empty()) << "the plan takes the antenna over the zenith";
        EXPECT_FALSE(crossings.empty()) << "the antenna went over the zenith";
    }
    for (const std::vector<TimedPosition>& crossing : crossings) {
        const auto [least, most] = std::minmax_element(crossing.begin(), crossing.end(),
            [](const TimedPosition& a, const TimedPosition& b) { return a.at.az < b.at.az; });
        EXPECT_LT(most->at.az - least->at.az, kSwingOverTheTopDeg)
            << "the azimuth turned from " << least->at.az << " to " << most->at.az << " within 5° of the zenith";
        std::cout << c.name << ": over the zenith at " << (parentTimeAt(crossing.front().wallMs) - *pass.Aos) * 86400
                  << " s after AOS, azimuth " << least->at.az << " to " << most->at.az << std::endl;
    }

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

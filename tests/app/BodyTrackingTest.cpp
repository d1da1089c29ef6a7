// The Sun and the Moon followed on the controller simulator, parent-sim's clock
// running fast: the midnight sun across north with no swing, the Moon for a while,
// a body below the horizon not followed, and the parent's satellite again when the
// operator picks it. Each is read from the controller's own command log.
#include "app/TrackingDisplay.h"
#include "orbit/SunMoon.h"
#include "orbit/TOrbit.h"
#include "orbit/TimeConversions.h"
#include "tests/app/PassPlayRig.h"

#include <QAction>
#include <QGroupBox>
#include <QRegularExpression>

#include <cmath>
#include <iostream>

namespace azelin::test {
namespace {

// 70° N 20° E, a day from the June solstice of 2026: the Sun never sets, and goes
// round through north about 3° high near 22:40 UT.
const QByteArray kArcticIni = "[MYQTH]\nMyIdo=70.0\nMyKeido=20.0\nMyTakasa=0\n[TIMEOFFSET]\nTimeOffset=3600\nChrLST=CET\n";
constexpr double kArcticEvening = 61212.86111; // 2026-06-21 20:40 UT, the Sun at about 330°
constexpr double kArcticMorning = 61213.02778; // 00:40 UT, at about 30°
// Fast, so that four hours of the Sun take half a minute.
constexpr double kBodySpeed = 600;
// How far the antenna may be off the body once it has caught up: whole degrees on
// the line, and at 600 times the Sun moves half a degree between two ticks (more when
// a loaded machine holds a tick back). Pointing the wrong way, through the wrong
// range or with a swing is tens of degrees.
constexpr double kFollowedWithinDeg = 5;

struct Followed {
    double mjd;
    plan::SkyDirection sky;
    RotatorPosition at;
};

class BodyTrackingTest : public TrackingRig {
protected:
    void startStation(int gsMode, double startMjd, const QByteArray& observer = {}, double speed = kBodySpeed)
    {
        startSimulator({"--max-az", gsMode == 1 ? "450" : "360", "--speed-scale", QString::number(speed)});
        RigSettings rig;
        rig.gsMode = gsMode;
        rig.observerIni = observer;
        writeSettings(rig);
        startParent({"--satellite", kIss, "--start-mjd", mjdText(startMjd), "--speed", QString::number(speed), "--period", "100"});
        openWindow();
        ASSERT_TRUE(waitFor([&] { return !window->lblAOSAz->text().isEmpty(); }, 5000));
        QObject::connect(window->Loop, &TrackingLoop::readingTaken, window.get(), [this](const TickReading& reading) {
            if (!reading.time || !reading.position || !bodyOf(reading.target))
                return;
            const auto sky = *bodyOf(reading.target) == Body::Sun ? reading.sun : reading.moon;
            followed.push_back({*reading.time + 15018, *sky, *reading.position});
        });
    }

    void pointAt(QAction* action)
    {
        action->trigger();
        ASSERT_TRUE(action->isChecked());
    }

    TDateTime parentTime() const { return window->Loop->tickTime(); }

    // The controller's last go-to was followed by a stop; its position is queried on
    // between the two and after.
    bool stoppedAfterTheLastGoTo() const
    {
        const QStringList commands = simulator->commands();
        return commands.lastIndexOf(QStringLiteral("S")) > commands.lastIndexOf(QRegularExpression(QStringLiteral("W.*")));
    }

    // The largest distance, antenna to body, once the antenna first came within 2°.
    std::optional<double> errorAfterCatchUp() const
    {
        std::optional<double> worst;
        for (const Followed& f : followed) {
            const double error = plan::greatCircleDegrees(plan::antennaPointing({double(f.at.rotator.az), double(f.at.rotator.el)}, 0), f.sky);
            if (!worst && error > 2)
                continue;
            worst = std::max(worst.value_or(0), error);
        }
        return worst;
    }

    std::vector<Followed> followed;
};

// The first moment from `from` on, a minute at a time, at which the body stands as
// `wanted` says, at the Tokyo observer of the rig.
double firstMoment(Body body, double fromMjd, const std::function<bool(double)>& wanted)
{
    TObservationPoint tokyo;
    tokyo.Latitude = 35.6895 * M_PI / 180;
    tokyo.Longitude = 139.6917 * M_PI / 180;
    tokyo.Height = 0.04;
    for (double mjd = fromMjd;; mjd += 1.0 / 1440)
        if (wanted(lookAtBody(body, tokyo, MJDToDateTime(mjd)).Elevation))
            return mjd;
}

struct AcrossNorth {
    const char* name;
    int gsMode;
};

void PrintTo(const AcrossNorth& mode, std::ostream* out)
{
    *out << mode.name;
}

class SunAcrossNorthTest : public BodyTrackingTest, public testing::WithParamInterface<AcrossNorth> {};

TEST_P(SunAcrossNorthTest, FollowsTheMidnightSunWithoutASwing)
{
    const AcrossNorth& mode = GetParam();
    startStation(mode.gsMode, kArcticEvening, kArcticIni);
    if (HasFatalFailure())
        return;
    pointAt(window->actPointAtSun);
    EXPECT_EQ(window->grpSatellite->title(), QStringLiteral("Sun"));
    // The summary line is the Sun's pass, which begins where the Sun stands now.
    const auto bodySummary = [&] {
        const Pass& pass = window->Loop->followedPass();
        return passSummary(pass.AosAz, pass.MaxAz, pass.MaxEl, pass.LosAz);
    };
    ASSERT_TRUE(waitFor([&] { return window->Loop->followedPass().Aos && window->lblAOSAz->text() == bodySummary(); }, 5000))
        << window->lblAOSAz->text().toStdString();
    const plan::SkyDirection sunNow = *window->Loop->bodyDirection(Body::Sun);
    EXPECT_LE(plan::greatCircleDegrees({window->Loop->followedPass().Track.front().Azimuth,
        window->Loop->followedPass().Track.front().Elevation}, sunNow), 1.0);
    window->btnTracking->click();
    ASSERT_TRUE(tracking());
    ASSERT_TRUE(waitFor([&] { return MJDToDateTime(kArcticMorning) <= parentTime() || !tracking(); }, 120000));
    EXPECT_TRUE(tracking()) << "the midnight sun never sets: tracking stays on";

    const std::vector<plan::Direction> gotos = gotoCommands(simulator->commands());
    ASSERT_GT(gotos.size(), 20u);
    EXPECT_TRUE(noSwing(gotos));
    // North crossed as the mode takes it: through the overlap, or laid over the top.
    const auto past = [&](auto test) { return std::any_of(gotos.begin(), gotos.end(), test); };
    if (mode.gsMode == 1)
        EXPECT_TRUE(past([](plan::Direction go) { return go.az > 360; })) << "north crossed in the overlap";
    else
        EXPECT_TRUE(past([](plan::Direction go) { return go.el > 90; })) << "north crossed laid over";
    for (const plan::Direction& go : gotos) {
        EXPECT_LE(go.az, mode.gsMode == 1 ? 450 : 359);
        EXPECT_LE(go.el, mode.gsMode == 2 ? 180 : 90);
    }
    const std::optional<double> error = errorAfterCatchUp();
    ASSERT_TRUE(error.has_value()) << "the antenna never reached the Sun";
    EXPECT_LE(*error, kFollowedWithinDeg);
    std::cout << mode.name << ": " << gotos.size() << " go-tos, largest error after catch-up " << *error << "°" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Modes, SunAcrossNorthTest, testing::Values(AcrossNorth{"Overlap", 1}, AcrossNorth{"Flip", 2}),
    [](const testing::TestParamInfo<AcrossNorth>& mode) { return std::string(mode.param.name); });

// The Moon for a few minutes of its sky, then the parent's satellite again: tracking
// goes off, the rotator gets its stop and the window shows the satellite's pass.
TEST_F(BodyTrackingTest, FollowsTheMoonThenTheParentsSatelliteAgain)
{
    const double moonUp = firstMoment(Body::Moon, 61109.5, [](double el) { return el > 30; });
    startStation(1, moonUp, {}, 30);
    if (HasFatalFailure())
        return;
    pointAt(window->actPointAtMoon);
    window->btnTracking->click();
    ASSERT_TRUE(tracking());
    ASSERT_TRUE(waitFor([&] { return followed.size() >= 20 && errorAfterCatchUp().has_value(); }, 60000));
    EXPECT_LE(*errorAfterCatchUp(), kFollowedWithinDeg);
    EXPECT_EQ(window->grpSatellite->title(), QStringLiteral("Moon"));

    const std::size_t gotosOnTheMoon = gotoCommands(simulator->commands()).size();
    pointAt(window->actPointAtSatellite);
    EXPECT_FALSE(tracking()) << "another target switches tracking off";
    EXPECT_EQ(window->grpSatellite->title(), kIss);
    const TOrbit& orbit = *window->Loop->orbit();
    // The project's ISS elements are years older than the Moon's night here, and say so.
    const QString summary = window->lblAOSAz->text();
    EXPECT_TRUE(summary.startsWith(passSummary(orbit.AosAz(), orbit.MaxAz(), orbit.MaxEl(), orbit.LosAz()) + QStringLiteral("  (elements ")))
        << "the satellite's pass: " << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(QStringLiteral(" days old)"))) << summary.toStdString();
    ASSERT_TRUE(waitFor([&] { return stoppedAfterTheLastGoTo(); }, 5000)) << "the rotator got its stop";
    const std::size_t ticks = followed.size();
    int readings = 0;
    QObject::connect(window->Loop, &TrackingLoop::readingTaken, window.get(), [&] { ++readings; });
    ASSERT_TRUE(waitFor([&] { return readings >= 5; }, 10000));
    EXPECT_EQ(followed.size(), ticks) << "no body followed any more";
    EXPECT_EQ(gotoCommands(simulator->commands()).size(), gotosOnTheMoon) << "no go-to with tracking off";
}

// A body below the horizon is not followed: the button leaves tracking off, nothing
// goes to the rotator, and the summary line says so and when the body rises.
TEST_F(BodyTrackingTest, DoesNotFollowABodyBelowTheHorizon)
{
    const double sunDown = firstMoment(Body::Sun, 61109.5, [](double el) { return el < -20; });
    startStation(1, sunDown, {}, 1);
    if (HasFatalFailure())
        return;
    bool refused = false;
    QObject::connect(window->Loop, &TrackingLoop::trackingChanged, window.get(),
        [&](bool on, TrackingReason why) { refused = refused || (!on && why == TrackingReason::BelowHorizon); });
    pointAt(window->actPointAtSun);
    ASSERT_TRUE(waitFor([&] { return window->lblAOSAz->text().startsWith(QStringLiteral("Sun below the horizon")); }, 5000))
        << window->lblAOSAz->text().toStdString();
    EXPECT_TRUE(window->lblAOSAz->text().contains(QStringLiteral("rises"))) << "the Sun rises within the day";
    const std::size_t gotos = gotoCommands(simulator->commands()).size();
    window->btnTracking->click();
    EXPECT_FALSE(tracking());
    EXPECT_TRUE(refused);
    int readings = 0;
    QObject::connect(window->Loop, &TrackingLoop::readingTaken, window.get(), [&] { ++readings; });
    ASSERT_TRUE(waitFor([&] { return readings >= 5; }, 10000));
    EXPECT_EQ(gotoCommands(simulator->commands()).size(), gotos);
}

// The Sun followed into its set: tracking goes off by itself, the rotator gets its
// stop, and no go-to follows the Sun below the horizon.
TEST_F(BodyTrackingTest, TrackingEndsWhenTheBodySets)
{
    const double lowInTheEvening = firstMoment(Body::Sun, 61109.25, [](double el) { return el < 5; });
    startStation(1, lowInTheEvening, {}, 120);
    if (HasFatalFailure())
        return;
    std::optional<TrackingReason> off;
    QObject::connect(window->Loop, &TrackingLoop::trackingChanged, window.get(), [&](bool on, TrackingReason why) {
        if (!on)
            off = why;
    });
    pointAt(window->actPointAtSun);
    window->btnTracking->click();
    ASSERT_TRUE(tracking());
    off.reset();
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 60000)) << "the Sun set";
    ASSERT_TRUE(off.has_value());
    EXPECT_TRUE(*off == TrackingReason::BelowHorizon || *off == TrackingReason::PassOver) << int(*off);
    EXPECT_TRUE(window->lblAOSAz->text().startsWith(QStringLiteral("Sun below the horizon"))) << window->lblAOSAz->text().toStdString();
    const std::vector<plan::Direction> gotos = gotoCommands(simulator->commands());
    ASSERT_FALSE(gotos.empty());
    EXPECT_LE(gotos.back().el, 5) << "the last go-to at the horizon";
    ASSERT_TRUE(waitFor([&] { return stoppedAfterTheLastGoTo(); }, 5000)) << "the rotator got its stop";
    int readings = 0;
    QObject::connect(window->Loop, &TrackingLoop::readingTaken, window.get(), [&] { ++readings; });
    ASSERT_TRUE(waitFor([&] { return readings >= 5; }, 10000));
    EXPECT_EQ(gotoCommands(simulator->commands()).size(), gotos.size()) << "not followed below the horizon";
}

// An unattended station (azelin --track) follows the parent's satellite whatever the
// menu is asked: the bodies cannot be chosen, and the loop refuses them.
TEST_F(BodyTrackingTest, AnUnattendedStationKeepsTheParentsSatellite)
{
    startStation(1, 61109.5, {}, 1);
    if (HasFatalFailure())
        return;
    window->SetTrackWhenPredicted(true);
    EXPECT_FALSE(window->actPointAtSun->isEnabled());
    EXPECT_FALSE(window->actPointAtMoon->isEnabled());
    window->actPointAtSun->trigger();
    window->Loop->setTarget(TrackingTarget::Moon);
    EXPECT_EQ(window->Loop->target(), TrackingTarget::ParentSatellite);
    EXPECT_TRUE(window->actPointAtSatellite->isChecked());
    EXPECT_EQ(window->grpSatellite->title(), kIss);
}

} // namespace
} // namespace azelin::test

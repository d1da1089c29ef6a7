// Whole passes played by parent-sim at 30× against the controller simulator, with
// the rotator turning 30× faster too.
#include "app/TrackingDisplay.h"
#include "orbit/TOrbit.h"
#include "orbit/TimeConversions.h"
#include "parent/TOrbitFiles.h"
#include "platform/RegistryReader.h"
#include "rotator/TGS232.h"
#include "tests/app/TrackingRig.h"

#include <QGroupBox>
#include <QRegularExpression>

#include <cmath>

namespace azelin::test {
namespace {

constexpr double kCrossingAos = 58139.47025;    // ISS over Tokyo, 240° through north to 44°, 45° high
constexpr double kNonCrossingAos = 58138.77743; // ISS over Tokyo, 310° round by the south to 137°
constexpr double kSpeed = 30;

QString mjdText(double mjd)
{
    return QString::number(mjd, 'f', 8);
}

std::optional<int> degrees(const QLabel* label)
{
    QString text = label->text();
    if (!text.endsWith(u'\u00B0'))
        return std::nullopt;
    text.chop(1);
    return text.toInt();
}

struct Sample {
    int satAz, satEl, antAz, antEl, rotAz, rotEl;
};

int azimuthDifference(int a, int b)
{
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

class TrackingPassTest : public TrackingRig {
protected:
    void playPass(int gsMode, double aos, const QStringList& parentExtra = {})
    {
        startSimulator({"--max-az", gsMode == 1 ? "450" : "360", "--speed-scale", QString::number(kSpeed)});
        RigSettings rig;
        rig.gsMode = gsMode;
        writeSettings(rig);
        startParent(QStringList{"--satellite", kIss, "--start-mjd", mjdText(aos - 1.5 / 1440), "--speed",
                        QString::number(kSpeed), "--period", "100"}
            + parentExtra);
        openWindow();
        ASSERT_TRUE(waitFor([&] { return !window->lblAOSAz->text().isEmpty(); }, 5000));
        QObject::connect(window->Timer1, &QTimer::timeout, window.get(), [this] {
            const auto satAz = degrees(window->lblSatelliteAz), satEl = degrees(window->lblSatelliteEl);
            const auto antAz = degrees(window->lblAntennaAz), antEl = degrees(window->lblAntennaEl);
            const auto rotAz = degrees(window->lblRotatorAz), rotEl = degrees(window->lblRotatorEl);
            if (satAz && satEl && antAz && antEl && rotAz && rotEl)
                samples.push_back({*satAz, *satEl, *antAz, *antEl, *rotAz, *rotEl});
        });
        window->btnTracking->click();
        ASSERT_TRUE(tracking());
    }

    // Largest distance between satellite and antenna while the satellite is up,
    // counted from the first tick the antenna came within 3° of it.
    std::optional<int> pointingErrorAfterCatchUp() const
    {
        std::optional<int> worst;
        for (const Sample& s : samples) {
            if (s.satEl < 0)
                continue;
            const int error = std::max(azimuthDifference(s.satAz, s.antAz), std::abs(s.satEl - s.antEl));
            if (!worst && error > 3)
                continue;
            worst = std::max(worst.value_or(0), error);
        }
        return worst;
    }

    int fullTurnSwings() const
    {
        int swings = 0;
        for (size_t i = 1; i < samples.size(); ++i)
            if (std::abs(samples[i].rotAz - samples[i - 1].rotAz) > 180)
                ++swings;
        return swings;
    }

    std::vector<Sample> samples;
};

TEST_F(TrackingPassTest, OverlapTakesTheNorthCrossingPastThreeSixtyAndEndsAtLos)
{
    playPass(1, kCrossingAos);
    EXPECT_TRUE(window->Gs232->ZeroPathOrbit());
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 60000)) << "the pass never ended";

    const QStringList commands = simulator->commands();
    const std::vector<GotoCommand> gotos = gotoCommands(commands);
    ASSERT_GT(gotos.size(), 20u);
    int past = 0;
    for (size_t i = 0; i < gotos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(gotos[i].az, 449);
        EXPECT_LE(gotos[i].el, 90);
        past += gotos[i].az >= 360;
        if (i > 0) {
            EXPECT_LT(std::abs(gotos[i].az - gotos[i - 1].az), 180) << "a swing through the stop";
        }
    }
    EXPECT_GT(past, 5) << "the part past north goes out as 360-449";
    EXPECT_GE(gotos.back().az, 360) << "the pass ends north-east, in the overlap";
    EXPECT_TRUE(commands.lastIndexOf(QStringLiteral("S")) > commands.lastIndexOf(QRegularExpression(QStringLiteral("^W"))))
        << "tracking off at LOS stops the rotator";
    EXPECT_EQ(fullTurnSwings(), 0);
    const std::optional<int> error = pointingErrorAfterCatchUp();
    ASSERT_TRUE(error.has_value()) << "the antenna never caught up";
    EXPECT_LE(*error, 15);
    EXPECT_TRUE(window->bbUp->isEnabled());
}

TEST_F(TrackingPassTest, FlipLaysTheWholeCrossingPassOverTheTop)
{
    playPass(2, kCrossingAos);
    EXPECT_TRUE(window->Gs232->ZeroPathOrbit());
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 60000));

    const std::vector<GotoCommand> gotos = gotoCommands(simulator->commands());
    ASSERT_GT(gotos.size(), 20u);
    for (size_t i = 0; i < gotos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(gotos[i].el, 90) << "elevation laid over: 180 - el";
        EXPECT_LE(gotos[i].az, 359);
        if (i > 0) {
            EXPECT_LT(std::abs(gotos[i].az - gotos[i - 1].az), 180);
        }
    }
    // The antenna, read back through the flip, points at the satellite.
    const std::optional<int> error = pointingErrorAfterCatchUp();
    ASSERT_TRUE(error.has_value());
    EXPECT_LE(*error, 15);
    EXPECT_EQ(fullTurnSwings(), 0);
}

TEST_F(TrackingPassTest, PassThatStaysSouthIsSentUnmapped)
{
    playPass(1, kNonCrossingAos);
    EXPECT_FALSE(window->Gs232->ZeroPathOrbit());
    ASSERT_TRUE(waitFor([&] { return gotoCommands(simulator->commands()).size() > 15; }, 30000));
    window->btnTracking->click();
    for (const GotoCommand& go : gotoCommands(simulator->commands())) {
        EXPECT_LT(go.az, 360);
        EXPECT_LE(go.el, 90);
    }
}

TEST_F(TrackingPassTest, SatelliteChangeStopsTrackingAndPredictsAnew)
{
    const double switchAt = kCrossingAos + 2.0 / 1440;
    playPass(1, kCrossingAos, {"--switch-to", kAo7, "--switch-at", mjdText(switchAt)});
    const QString issSummary = window->lblAOSAz->text();
    ASSERT_TRUE(waitFor([&] { return window->grpSatellite->title() == kAo7; }, 30000));
    QTest::qWait(600);
    EXPECT_FALSE(tracking()) << "a new satellite switches tracking off";
    EXPECT_TRUE(window->bbLeft->isEnabled());
    EXPECT_NE(window->lblAOSAz->text(), issSummary);

    // The new line is AO-7's next pass. The search steps whole minutes from the tick's
    // own instant, so where in a minute the tick fell can move each whole-degree figure
    // by one; each is compared within 2°.
    TOrbit orbit;
    ASSERT_EQ(SetObsPoint(orbit, QStringLiteral("CALSAT32"), scratch.file(QStringLiteral("tokyo.ini"))), std::nullopt);
    ASSERT_EQ(SetOrbitaEle(orbit, elementsFile(), kAo7), std::nullopt);
    orbit.CalcAosLos(MJDToDateTime(switchAt));
    const QRegularExpressionMatch shown = QRegularExpression(
        QStringLiteral("^\\(Aos\\)Az=\\s*(\\d+)  \\(Max\\)Az=\\s*(\\d+) El=\\s*(\\d+)  \\(Los\\)Az=\\s*(\\d+)$"))
                                                .match(window->lblAOSAz->text());
    ASSERT_TRUE(shown.hasMatch()) << window->lblAOSAz->text().toStdString();
    const double expected[] = {orbit.AosAz(), orbit.MaxAz(), orbit.MaxEl(), orbit.LosAz()};
    for (int i = 0; i < 4; ++i) {
        const double difference = std::fabs(shown.captured(i + 1).toDouble() - expected[i]);
        EXPECT_LE(std::min(difference, 360 - difference), 2.0) << window->lblAOSAz->text().toStdString();
    }

    const QStringList commands = simulator->commands();
    const qsizetype lastGoto = commands.lastIndexOf(QRegularExpression(QStringLiteral("^W")));
    EXPECT_GT(commands.lastIndexOf(QStringLiteral("S")), lastGoto) << "the rotator got its stop";
    QTest::qWait(1000);
    EXPECT_EQ(gotoCommands(simulator->commands()).size(), gotoCommands(commands).size()) << "no more go-to commands";
}

} // namespace
} // namespace azelin::test

// Whole passes played by parent-sim against the controller simulator, with the
// window tracking, joined at the moments a station meets: before AOS, after the
// top, after a restart past north, after the parent switched satellites and back,
// with the satellite selected while it is up, and without an element set. Each is
// checked on the controller's own command log: the antenna never swings while the
// satellite is up, and it takes the path its rotator's mode gives.
#include "orbit/TOrbit.h"
#include "orbit/TimeConversions.h"
#include "parent/TOrbitFiles.h"
#include "platform/RegistryReader.h"
#include "rotator/TGS232.h"
#include "tests/app/PassPlayRig.h"

#include <QFile>
#include <QGroupBox>
#include <QRegularExpression>

#include <cmath>
#include <iostream>

namespace azelin::test {
namespace {

// Passes over Tokyo from the project's element sets (AOS, or the moment named).
constexpr double kIssCrossing = 58139.47042;   // 240° through north to 44°, 45° high
constexpr double kIssSouthern = 58139.80847;   // 289° by the south to 169°, 12° high
constexpr double kIssStaysSouth = 58138.77743; // 310° round by the south to 137°
constexpr double kIssPastNinety = 58139.74125; // 316° east through north to 122°, 50° high: overlap swung at 90°
constexpr double kIssJustShortOfNinety = 58139.74536; // 87°, 39° high, in the pass past 90°; 106° a minute on
constexpr double kFo29Westbound = 58139.89556; // 147° west through north to 353°, 47° high: swung at 90°
constexpr double kNoaa18PastNorth = 58139.98183; // rises at 359° coming west from 3° below the horizon, 24° high
const QString kFo29 = QStringLiteral("JAS-2 (FO-29)");
const QString kNoaa18 = QStringLiteral("NOAA 18");

// When tracking takes the pass up.
enum class Join {
    BeforeAos,           // switched on before the satellite rises
    AfterTheTop,         // switched on once the satellite is past its highest
    RestartedPastNorth,  // the program restarted once the rotator is past north
    SwitchedAwayAndBack, // the parent selected another satellite mid-pass, then this one again
    SelectedWhileUp,     // the operator selects the satellite while it is up, tracking on at once
};

// The path the go-tos must take, beyond never swinging.
enum class Path {
    InRange,    // anything within the rotator's range
    PlainRange, // 0-359°, never mapped
    Overlap,    // north crossed in the overlap: the pass ends past 360°
    LaidOver,   // every go-to laid over the top (elevation 90-180°)
    Upright,    // no go-to laid over
};

struct WholePass {
    const char* name;
    int gsMode;
    QString satellite;
    double moment; // the pass's AOS; for SelectedWhileUp the moment it is selected
    Join join;
    Path path;
    int deadBand = 0;
    bool elements = true;
    std::optional<int> maxErrorAfterCatchUp = std::nullopt; // degrees
    int elOffset = 0; // the antenna's elevation above the rotator's
    QStringList controller = {}; // how the controller words its replies, as gs232-sim's options
};

void PrintTo(const WholePass& pass, std::ostream* out)
{
    *out << pass.name;
}

const WholePass kPasses[] = {
    {"OverlapCrossing", 1, kIss, kIssCrossing, Join::BeforeAos, Path::Overlap, 0, true, 15},
    {"FlipCrossing", 2, kIss, kIssCrossing, Join::BeforeAos, Path::LaidOver, 0, true, 15},
    {"OverlapStaysSouth", 1, kIss, kIssStaysSouth, Join::BeforeAos, Path::PlainRange},
    {"OverlapIssPastNinety", 1, kIss, kIssPastNinety, Join::BeforeAos, Path::InRange},
    {"OverlapFo29WestPastNinety", 1, kFo29, kFo29Westbound, Join::BeforeAos, Path::InRange},
    {"FlipIssPastNinety", 2, kIss, kIssPastNinety, Join::BeforeAos, Path::InRange},
    {"OverlapRisingJustPastNorth", 1, kNoaa18, kNoaa18PastNorth, Join::BeforeAos, Path::InRange},
    {"FlipRisingJustPastNorth", 2, kNoaa18, kNoaa18PastNorth, Join::BeforeAos, Path::InRange},
    {"NormalRisingJustPastNorth", 0, kNoaa18, kNoaa18PastNorth, Join::BeforeAos, Path::PlainRange},
    {"OverlapDeadBandOfThree", 1, kIss, kIssCrossing, Join::BeforeAos, Path::Overlap, 3},
    // Joined late, the rotator heads for the path the way it reaches it first:
    // upright round the azimuth, or over the top laid over; either without a swing.
    {"FlipAfterTheTopOfASouthernPass", 2, kIss, kIssSouthern, Join::AfterTheTop, Path::InRange},
    {"OverlapRestartedPastNorth", 1, kIss, kIssCrossing, Join::RestartedPastNorth, Path::Overlap},
    {"FlipRestartedPastNorth", 2, kIss, kIssCrossing, Join::RestartedPastNorth, Path::LaidOver},
    {"OverlapSwitchedAwayAndBack", 1, kIss, kIssCrossing, Join::SwitchedAwayAndBack, Path::Overlap},
    {"OverlapSelectedUpJustShortOfNinety", 1, kIss, kIssJustShortOfNinety, Join::SelectedWhileUp, Path::PlainRange},
    {"OverlapCrossingWithoutElements", 1, kIss, kIssCrossing, Join::BeforeAos, Path::Overlap, 0, false},
    {"OverlapCrossingElevationOffset", 1, kIss, kIssCrossing, Join::BeforeAos, Path::Overlap, 0, true, 15, 5},
    {"FlipCrossingElevationOffset", 2, kIss, kIssCrossing, Join::BeforeAos, Path::LaidOver, 0, true, 15, -4},
    // Controllers that end a reply with a CR alone, or echo each command line first.
    {"OverlapCrossingRepliesEndedByCr", 1, kIss, kIssCrossing, Join::BeforeAos, Path::Overlap, 0, true, 15, 0,
     {"--line-end", "CR"}},
    {"FlipCrossingEchoingController", 2, kIss, kIssCrossing, Join::BeforeAos, Path::LaidOver, 0, true, 15, 0,
     {"--echo", "--line-end", "CR"}},
    {"OverlapCrossingEchoingBController", 1, kIss, kIssCrossing, Join::BeforeAos, Path::Overlap, 0, true, 15, 0,
     {"--echo", "--form", "B"}},
};

class WholePassTest : public PassPlayRig, public testing::WithParamInterface<WholePass> {
protected:
    // The elements file without this pass's satellite.
    QString elementsWithout(const QString& satellite)
    {
        QFile source(elementsFile());
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromLatin1(source.readAll()).split(u'\n');
        const qsizetype at = lines.indexOf(satellite);
        EXPECT_GE(at, 0);
        lines.remove(at, 3);
        return scratch.write(QStringLiteral("without.txt"), lines.join(u'\n').toLatin1());
    }

    QStringList parentFrom(const QString& mjd) const
    {
        return {"--satellite", GetParam().satellite, "--start-mjd", mjd, "--speed", QString::number(kPassSpeed), "--period", "100"};
    }

    void startStation(const WholePass& pass)
    {
        startSimulator(QStringList{"--max-az", pass.gsMode == 1 ? "450" : "360", "--speed-scale", QString::number(kPassSpeed)}
                       + pass.controller);
        RigSettings rig;
        rig.gsMode = pass.gsMode;
        rig.deadBand = pass.deadBand;
        rig.elOffset = pass.elOffset;
        if (!pass.elements)
            rig.elementsFile = elementsWithout(pass.satellite);
        writeSettings(rig);
    }

    // The rotator stands past north: in the overlap, or laid over the top.
    bool rotatorPastNorth(int gsMode) const
    {
        const int az = rotatorAzimuth().value_or(0);
        const int el = rotatorElevation().value_or(0);
        return gsMode == 1 ? az >= 370 : el > 90 && az > 185 && az < 260;
    }

    // Plays the pass up to the moment tracking takes it, and switches tracking on.
    void joinPass(const WholePass& pass)
    {
        startStation(pass);
        if (pass.join == Join::SelectedWhileUp) {
            // The parent shows the satellite up before it moves on: tracking goes on at
            // once, on the values the parent has just published.
            const QString at = mjdText(pass.moment);
            publish(pass.satellite, QStringLiteral("9574"), at, QStringLiteral("87"), QStringLiteral("39"));
            openWindowAndWatch();
            switchTrackingOn();
            ASSERT_TRUE(waitFor([&] { return !gotoCommands(simulator->commands()).empty(); }, 5000));
            restartParent(parentFrom(at));
            return;
        }
        startParent(parentFrom(mjdText(pass.moment - 1.5 / 1440)));
        openWindowAndWatch();
        if (!pass.elements) {
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("ELEM.Txt Invalid format. (no element set of '%1' in %2)")
                                                        .arg(pass.satellite, scratch.file(QStringLiteral("without.txt")))});
            EXPECT_EQ(window->lblAOSAz->text(), QStringLiteral("No elements for '") + pass.satellite + u'\'');
        }
        switch (pass.join) {
        case Join::BeforeAos:
            ASSERT_LT(satelliteElevation().value_or(0), 0) << "switched on before AOS";
            switchTrackingOn();
            break;
        case Join::AfterTheTop: {
            int highest = -90;
            ASSERT_TRUE(waitFor(
                [&] {
                    const int el = satelliteElevation().value_or(-90);
                    highest = std::max(highest, el);
                    return highest >= 10 && el <= highest - 2;
                },
                60000));
            switchTrackingOn();
            break;
        }
        case Join::RestartedPastNorth: {
            switchTrackingOn();
            ASSERT_TRUE(waitFor([&] { return rotatorPastNorth(pass.gsMode); }, 60000));
            m_gotosBeforeJoin = gotoCommands(simulator->commands()).size();
            // A restart of the program: the window goes, the rotator stays where it is,
            // and a new one predicts the pass from the satellite's place now.
            window.reset();
            samples.clear();
            openWindowAndWatch();
            switchTrackingOn();
            break;
        }
        case Join::SwitchedAwayAndBack: {
            switchTrackingOn();
            ASSERT_TRUE(waitFor([&] { return rotatorPastNorth(pass.gsMode); }, 60000));
            RegistryReader reg(hive());
            ASSERT_TRUE(reg.openKeyReadOnly(QString::fromLatin1(kParentKey)));
            const QString mjd = reg.readString(QStringLiteral("MJD"));
            parent.kill();
            parent.waitForFinished();
            publish(kAo7, QStringLiteral("1"), mjd, QStringLiteral("100"), QStringLiteral("-20"));
            ASSERT_TRUE(waitFor([&] { return window->grpSatellite->title() == kAo7; }, 5000));
            ASSERT_TRUE(waitFor([&] { return !tracking(); }, 5000)) << "another satellite switches tracking off";
            m_gotosBeforeJoin = gotoCommands(simulator->commands()).size();
            restartParent(parentFrom(mjd));
            ASSERT_TRUE(waitFor([&] { return window->grpSatellite->title() == pass.satellite; }, 5000));
            switchTrackingOn();
            break;
        }
        case Join::SelectedWhileUp:
            break;
        }
    }

    static void expectPath(const std::vector<plan::Direction>& gotos, const WholePass& pass)
    {
        const int highestAz = pass.gsMode == 1 ? 450 : 359;
        for (size_t i = 0; i < gotos.size(); ++i) {
            const plan::Direction go = gotos[i];
            SCOPED_TRACE(testing::Message() << "go-to " << i << ": W" << go.az << " " << go.el);
            EXPECT_GE(go.az, 0);
            EXPECT_LE(go.az, highestAz);
            EXPECT_LE(go.el, pass.gsMode == 2 ? 180 : 90);
            switch (pass.path) {
            case Path::PlainRange: EXPECT_LT(go.az, 360); break;
            case Path::LaidOver: EXPECT_GE(go.el, 90) << "elevation laid over: 180 - el"; break;
            case Path::Upright: EXPECT_LE(go.el, 90); break;
            case Path::InRange:
            case Path::Overlap: break;
            }
        }
        if (pass.path == Path::Overlap) {
            EXPECT_GE(gotos.back().az, 360) << "the pass ends north-east, in the overlap";
        }
    }

    // The dead-band leaves out go-tos that would move the antenna by less, but not the
    // first of the pass nor the one at LOS.
    static void expectDeadBand(const std::vector<plan::Direction>& gotos, int deadBand)
    {
        for (size_t i = 1; i + 1 < gotos.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(std::abs(gotos[i].az - gotos[i - 1].az) >= deadBand || std::abs(gotos[i].el - gotos[i - 1].el) >= deadBand);
        }
        EXPECT_EQ(gotos.back().el, 0) << "the LOS go-to went out";
    }

    std::size_t m_gotosBeforeJoin = 0;
};

TEST_P(WholePassTest, NeverSwingsAndTakesItsModesPath)
{
    const WholePass& pass = GetParam();
    joinPass(pass);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 90000)) << "the pass never ended";

    const QStringList commands = simulator->commands();
    const std::vector<plan::Direction> gotos = gotoCommands(commands);
    ASSERT_GT(gotos.size(), m_gotosBeforeJoin + 5) << "the pass went on after the join";
    EXPECT_TRUE(noSwing(gotos));
    EXPECT_EQ(fullTurnSwings(), 0) << "the rotator's own readings swung";
    expectPath(gotos, pass);
    if (pass.deadBand > 0)
        expectDeadBand(gotos, pass.deadBand);
    if (pass.elOffset != 0) {
        // The top of the pass is told to the controller with the offset taken off:
        // the antenna stands that much above (or below) the rotator.
        int highest = 0;
        for (const Sample& s : samples)
            highest = std::max(highest, s.satEl);
        const auto byElevation = [](plan::Direction a, plan::Direction b) { return a.el < b.el; };
        const int top = pass.gsMode == 2 ? 180 - std::min_element(gotos.begin(), gotos.end(), byElevation)->el
                                         : std::max_element(gotos.begin(), gotos.end(), byElevation)->el;
        const int expected = pass.gsMode == 2 ? highest + pass.elOffset : highest - pass.elOffset;
        EXPECT_NEAR(top, expected, 2) << "the top of the pass, " << highest << "° high, on the controller";
    }
    // The stop goes to the rotator's thread as tracking goes off, and reaches the log
    // a moment later.
    EXPECT_TRUE(waitFor(
        [&] {
            const QStringList now = simulator->commands();
            return now.lastIndexOf(QStringLiteral("S")) > now.lastIndexOf(QRegularExpression(QStringLiteral("W.*")));
        },
        3000))
        << "tracking off at LOS stops the rotator";
    EXPECT_TRUE(window->bbUp->isEnabled()) << "the hand controls are back";
    const std::optional<int> error = pointingErrorAfterCatchUp();
    if (pass.maxErrorAfterCatchUp) {
        ASSERT_TRUE(error.has_value()) << "the antenna never caught up";
        EXPECT_LE(*error, *pass.maxErrorAfterCatchUp);
    }
    std::cout << pass.name << ": " << gotos.size() << " go-tos, largest pointing error after catch-up "
              << error.value_or(-1) << "°" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Passes, WholePassTest, testing::ValuesIn(kPasses),
    [](const testing::TestParamInfo<WholePass>& played) { return std::string(played.param.name); });

class SatelliteChangeTest : public PassPlayRig {};

// The parent selects another satellite mid-pass: tracking goes off, the rotator gets
// its stop and no further go-to, and the summary shows the new satellite's next pass.
TEST_F(SatelliteChangeTest, StopsTrackingAndPredictsAnew)
{
    constexpr double kCrossingAos = 58139.47025;
    const double switchAt = kCrossingAos + 2.0 / 1440;
    PassPlay play;
    play.startMjd = kCrossingAos - 1.5 / 1440;
    play.parentExtra = {"--switch-to", kAo7, "--switch-at", mjdText(switchAt)};
    startPass(play);
    switchTrackingOn();
    const QString issSummary = window->lblAOSAz->text();
    ASSERT_TRUE(waitFor([&] { return window->grpSatellite->title() == kAo7; }, 30000));
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 5000)) << "a new satellite switches tracking off";
    EXPECT_TRUE(window->bbLeft->isEnabled());
    ASSERT_TRUE(waitFor([&] { return window->lblAOSAz->text() != issSummary; }, 5000));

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

    EXPECT_TRUE(waitFor(
        [&] {
            const QStringList now = simulator->commands();
            return now.lastIndexOf(QStringLiteral("S")) > now.lastIndexOf(QRegularExpression(QStringLiteral("W.*")));
        },
        3000))
        << "the rotator got its stop";
    const QStringList commands = simulator->commands();
    // Five more ticks of the loop with AO-7 selected and tracking off: not one go-to.
    const std::size_t ticks = samples.size();
    ASSERT_TRUE(waitFor([&] { return samples.size() >= ticks + 5; }, 10000));
    EXPECT_EQ(gotoCommands(simulator->commands()).size(), gotoCommands(commands).size()) << "no more go-to commands";
}

} // namespace
} // namespace azelin::test

// The tracking loop's display and failures, with the parent's values written
// straight into the hive and the controller simulator on a pseudo-terminal.
#include "app/TrackingDisplay.h"
#include "orbit/TOrbit.h"
#include "orbit/TimeConversions.h"
#include "parent/TOrbitFiles.h"
#include "tests/app/TrackingRig.h"
#include "tests/support/TraceRecorder.h"

#include <QGroupBox>
#include <QImage>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <array>
#include <optional>

namespace azelin::test {
namespace {

constexpr const char* kMjd = "58139.47500000"; // ISS in a pass over Tokyo

// The time of day a summary line in `pattern` ("… since %1 …") says the rotator
// has not answered since; nothing when the line is not in that pattern.
std::optional<QTime> silenceSince(const QString& line, const QString& pattern)
{
    const QStringList around = pattern.split(QStringLiteral("%1"));
    if (around.size() != 2 || !line.startsWith(around[0]) || !line.endsWith(around[1]))
        return std::nullopt;
    const QTime at = QTime::fromString(line.mid(around[0].size(), line.size() - around[0].size() - around[1].size()),
                                       QStringLiteral("HH:mm:ss"));
    return at.isValid() ? std::optional(at) : std::nullopt;
}

class TrackingLoopTest : public TrackingRig {
public:
    using TrackingRig::hive;
    using TrackingRig::scratch;
    using TrackingRig::simulator;

protected:
    std::array<QLabel*, 4> positionLabels() const
    {
        return {window->lblAntennaAz, window->lblAntennaEl, window->lblRotatorAz, window->lblRotatorEl};
    }

    void watch(const QStringList& simulatorOptions = {}, RigSettings rig = {})
    {
        startSimulator(simulatorOptions);
        writeSettings(rig);
        publish(kIss + QStringLiteral("[ARISS]"), QStringLiteral("10962"), QString::fromLatin1(kMjd), QStringLiteral("123.5"),
            QStringLiteral("-1.5"));
        openWindow();
        ASSERT_TRUE(waitFor([&] { return !window->lblAntennaAz->text().isEmpty(); }, 5000)) << messages.texts().join(u'\n').toStdString();
    }

    bool shows(const QLabel* label, const QString& text) { return waitFor([&] { return label->text() == text; }, 3000); }

    static QImage picture(const QLabel* label) { return label->pixmap().toImage(); }
};

TEST_F(TrackingLoopTest, WatchingShowsTheParentAndTheRotator)
{
    watch();
    EXPECT_EQ(window->grpSatellite->title(), kIss);
    EXPECT_EQ(window->lblYMD->text(),
        parentTimeText(MJDToDateTime(QByteArray(kMjd).toDouble()) + 0.375, QStringLiteral("JST"), separatorsOf(QLocale::system())));
    EXPECT_TRUE(window->lblYMD->text().endsWith(QStringLiteral("(JST)")));
    EXPECT_EQ(window->lblSatelliteAz->text(), QStringLiteral("124°"));
    EXPECT_EQ(window->lblSatelliteEl->text(), QStringLiteral("-2°"));
    EXPECT_EQ(window->lblAntennaAz->text(), QStringLiteral("0°"));
    EXPECT_EQ(window->lblAntennaEl->text(), QStringLiteral("0°"));
    EXPECT_EQ(window->lblRotatorAz->text(), QStringLiteral("0°"));
    EXPECT_EQ(window->lblRotatorEl->text(), QStringLiteral("0°"));

    TOrbit orbit;
    ASSERT_EQ(SetObsPoint(orbit, QStringLiteral("CALSAT32"), scratch.file(QStringLiteral("tokyo.ini"))), std::nullopt);
    ASSERT_EQ(SetOrbitaEle(orbit, elementsFile(), kIss), std::nullopt);
    orbit.CalcAosLos(MJDToDateTime(QByteArray(kMjd).toDouble()));
    EXPECT_EQ(window->lblAOSAz->text(), passSummary(orbit.AosAz(), orbit.MaxAz(), orbit.MaxEl(), orbit.LosAz()));
    EXPECT_GT(orbit.MaxEl(), 0);

    QTest::qWait(500);
    EXPECT_TRUE(gotoCommands(simulator->commands()).empty()) << "watching never commands the rotator";
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(TrackingLoopTest, AnglesRoundHalvesToEvenOnScreen)
{
    watch();
    const struct {
        const char* az;
        const char* shown;
        const char* el;
        const char* elShown;
    } cases[] = {{"123.5", "124°", "45.5", "46°"}, {"122.5", "122°", "44.5", "44°"}, {"-0.5", "0°", "-0.5", "0°"},
                 {"-1.5", "-2°", "-1.5", "-2°"}, {"359.7", "360°", "89.7", "90°"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.az);
        publish(kIss, QStringLiteral("10962"), QString::fromLatin1(kMjd), QString::fromLatin1(c.az), QString::fromLatin1(c.el));
        EXPECT_TRUE(shows(window->lblSatelliteAz, QString::fromUtf8(c.shown))) << window->lblSatelliteAz->text().toStdString();
        EXPECT_TRUE(shows(window->lblSatelliteEl, QString::fromUtf8(c.elShown))) << window->lblSatelliteEl->text().toStdString();
    }
}

// CALSAT32 publishes an orbit number and a new one starts a new pass; CALSAT99's is
// never read, so only a new name does.
TEST_F(TrackingLoopTest, NewOrbitNumberPredictsAgainOnlyForCalsat32)
{
    for (const char* app : {"CALSAT32", "CALSAT99"}) {
        SCOPED_TRACE(app);
        window.reset();
        simulator.reset();
        RigSettings rig;
        rig.app = QString::fromLatin1(app);
        QFile::remove(settingsFile());
        watch({}, rig);
        window->btnTracking->click();
        ASSERT_TRUE(tracking());
        QTest::qWait(500);
        publish(kIss, QStringLiteral("not a number in CALSAT99's eyes"), QString::fromLatin1(kMjd), QStringLiteral("123.5"),
            QStringLiteral("-1.5"));
        QTest::qWait(400);
        publish(kIss, QStringLiteral("10963"), QString::fromLatin1(kMjd), QStringLiteral("123.5"), QStringLiteral("-1.5"));
        QTest::qWait(800);
        const bool calsat32 = rig.app == u"CALSAT32";
        EXPECT_EQ(tracking(), !calsat32);
        EXPECT_EQ(messages.texts().contains(QStringLiteral("Revolution 'not a number in CALSAT99's eyes' is not a whole number")), calsat32);
        messages.entries.clear();
    }
}

// A failing read ends the tick where it happens; the next tick tries again. The box
// comes once for as long as the parent's values stay unreadable, whatever the
// failure of the moment: the summary line says which it is.
// The number turns at the ascending node, which near the equator can pass while
// the satellite is up: tracking goes on through it, and the pass that follows is
// predicted once the satellite has set.
TEST_F(TrackingLoopTest, NewOrbitNumberWhileTheSatelliteIsUpKeepsTracking)
{
    watch();
    publish(kIss, QStringLiteral("10962"), QString::fromLatin1(kMjd), QStringLiteral("123.5"), QStringLiteral("20"));
    ASSERT_TRUE(shows(window->lblSatelliteEl, QStringLiteral("20°")));
    window->btnTracking->click();
    ASSERT_TRUE(tracking());
    const QString summary = window->lblAOSAz->text();
    TraceRecorder trace;

    publish(kIss, QStringLiteral("10963"), QString::fromLatin1(kMjd), QStringLiteral("124"), QStringLiteral("21"));
    ASSERT_TRUE(shows(window->lblSatelliteEl, QStringLiteral("21°")));
    const qsizetype ticks = trace.names().count(QStringLiteral("TrackingDo"));
    ASSERT_TRUE(waitFor([&] { return trace.names().count(QStringLiteral("TrackingDo")) >= ticks + 3; }, 3000));
    EXPECT_TRUE(tracking()) << "the pass goes on";
    EXPECT_EQ(window->lblAOSAz->text(), summary) << "and is not predicted again";

    publish(kIss, QStringLiteral("10963"), QStringLiteral("58139.60000000"), QStringLiteral("130"), QStringLiteral("-3"));
    EXPECT_TRUE(waitFor([&] { return window->lblAOSAz->text() != summary; }, 3000)) << "set: the next pass is predicted";
    EXPECT_FALSE(tracking());
}

TEST_F(TrackingLoopTest, ValueThatDoesNotConvertEndsTheTickAndTheNextTickTriesAgain)
{
    watch();
    TraceRecorder trace;
    const QString passSummary = window->lblAOSAz->text();
    std::optional<PassPrediction> predicted;
    QObject::connect(window->Loop, &TrackingLoop::passPredicted, window.get(),
                     [&predicted](const PassPrediction& prediction) { predicted = prediction; });
    messages.entries.clear();
    publish(QStringLiteral("OSCAR 7 (AO-7)"), QStringLiteral("1"), QStringLiteral("fifty"), QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_TRUE(waitFor([&] { return !messages.entries.empty(); }, 3000));
    EXPECT_EQ(messages.entries.front().text, QStringLiteral("MJD 'fifty' is not a number"));
    EXPECT_EQ(window->lblAOSAz->text(), QStringLiteral("Parent: MJD 'fifty' is not a number"));
    EXPECT_EQ(window->grpSatellite->title(), kIss) << "the tick ended before the caption";
    EXPECT_TRUE(window->Loop->ticking());

    scratch.write(QStringLiteral("registry/parent.reg"),
        QByteArray("REGEDIT4\n[HKEY_CURRENT_USER\\") + kParentKey + "]\n\"Satellite\"=\"" + kAo7.toUtf8()
            + "\"\n\"Revolution\"=\"1\"\n\"MJD\"=\"" + kMjd + "\"\n\"Azimuth\"=dword:0000002d\n");
    EXPECT_TRUE(shows(window->lblAOSAz, QStringLiteral("Parent: Invalid data type for 'Azimuth'")));
    EXPECT_EQ(window->grpSatellite->title(), kAo7) << "the caption came before the failing read";
    EXPECT_EQ(messages.entries.size(), 1u) << messages.texts().join(u'\n').toStdString();

    publish(kAo7, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("45"), QStringLiteral("30"));
    EXPECT_TRUE(shows(window->lblSatelliteEl, QStringLiteral("30°")));
    ASSERT_TRUE(waitFor([&] { return predicted.has_value(); }, 3000)) << "the new satellite's pass";
    EXPECT_TRUE(waitFor([&] {
        return window->lblAOSAz->text() == azelin::passSummary(predicted->aosAz, predicted->maxAz, predicted->maxEl, predicted->losAz);
    }, 3000)) << "a tick without a fault puts the pass summary back";
    EXPECT_NE(window->lblAOSAz->text(), passSummary) << "the summary of the new satellite's pass";

    // A few good ticks in a row end the fault; the next one is new.
    const qsizetype ticks = trace.names().count(QStringLiteral("TrackingDo"));
    ASSERT_TRUE(waitFor([&] { return trace.names().count(QStringLiteral("TrackingDo")) >= ticks + 3; }, 3000));
    publish(kAo7, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("forty"), QStringLiteral("30"));
    ASSERT_TRUE(waitFor([&] { return messages.entries.size() == 2; }, 3000)) << "a fault after a good tick is a new one";
    EXPECT_EQ(messages.entries.back().text, QStringLiteral("Azimuth 'forty' is not a number"));
}

TEST_F(TrackingLoopTest, IndicatorsTurnRedPastThreeSixtyAndNinety)
{
    const struct {
        const char* az;
        const char* el;
        bool overlapRed;
        bool flipRed;
    } cases[] = {{"360", "90", false, false}, {"361", "90", true, false}, {"360", "91", false, true}, {"449", "180", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.az) + "/" + c.el);
        window.reset();
        simulator.reset();
        watch({"--az", c.az, "--el", c.el});
        EXPECT_EQ(window->lblRotatorAz->text(), QString::fromLatin1(c.az) + u'\u00B0');
        EXPECT_EQ(picture(window->ImgOverlap), picture(c.overlapRed ? window->ImgRed : window->ImgGreen));
        EXPECT_EQ(picture(window->ImgFlipMode), picture(c.flipRed ? window->ImgRed : window->ImgGreen));
    }
}

TEST_F(TrackingLoopTest, IntervalZeroMeansTheTimerNeverFires)
{
    startSimulator({});
    RigSettings rig;
    rig.interval = 0;
    writeSettings(rig);
    publish(kIss, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("1"), QStringLiteral("2"));
    openWindow();
    EXPECT_EQ(window->lblAOSAz->text(), QStringLiteral("The loop does not tick: /Main/Interval is 0"));
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
    window->btnTracking->click();
    EXPECT_TRUE(tracking());
    EXPECT_FALSE(window->Loop->ticking());
    QTest::qWait(500);
    EXPECT_TRUE(window->lblSatelliteAz->text().isEmpty());
    EXPECT_FALSE(simulator->commands().contains(QStringLiteral("C2")));
}

// A hand-edited file: each value out of its range is read as its key's default and
// told once a run, however often the loop starts; the loop ticks at the default.
TEST_F(TrackingLoopTest, SettingsOutOfRangeAreReadAsTheirDefaultsAndToldOnce)
{
    startSimulator({});
    RigSettings rig;
    rig.interval = -5;
    rig.gsMode = 99;
    rig.offset = 100000;
    rig.elOffset = 100000;
    rig.deadBand = -1;
    writeSettings(rig);
    publish(kIss, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("1"), QStringLiteral("2"));
    const QStringList told{
        QStringLiteral("/Main/Interval in the settings file is -5, out of range (0 to 3600000): the default 1000 is used"),
        QStringLiteral("/Options/GS232/GsMode in the settings file is 99, out of range (0 to 3): the default 0 is used"),
        QStringLiteral("/Options/GS232/Offset in the settings file is 100000, out of range (-359 to 359): the default 0 is used"),
        QStringLiteral("/Options/GS232/ElOffset in the settings file is 100000, out of range (-90 to 90): the default 0 is used"),
        QStringLiteral("/Options/GS232/DeadBand in the settings file is -1, out of range (0 or more): the default 0 is used"),
    };
    openWindow();
    EXPECT_EQ(messages.texts(), told);
    EXPECT_TRUE(window->Loop->ticking());
    ASSERT_TRUE(shows(window->lblAntennaEl, QStringLiteral("0°"))) << "the rotator's 0° with no offset";
    EXPECT_EQ(window->lblAntennaAz->text(), QStringLiteral("0°"));

    window->Loop->TrackingStop();
    window->Loop->TrackingStart();
    ASSERT_TRUE(waitFor([&] { return window->Loop->started(); }, 5000));
    EXPECT_EQ(messages.texts(), told) << "told once";
}

// Nobody watches an unattended station: the trace keeps what was read instead.
TEST_F(TrackingLoopTest, SettingsOutOfRangeGoToTheTraceOnAnUnattendedStation)
{
    startSimulator({});
    RigSettings rig;
    rig.interval = 2147483647;
    writeSettings(rig);
    publish(kIss, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("1"), QStringLiteral("2"));
    TraceRecorder trace;
    window = std::make_unique<TMain>(settingsFile(), messages, nullptr);
    window->SetTrackWhenPredicted(true);
    window->show();
    ASSERT_TRUE(waitFor([&] { return window->Loop->started(); }, 10000)) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(trace.any([](const QString& line) {
        return line == QStringLiteral("Settings: /Main/Interval in the settings file is 2147483647, out of range (0 to 3600000): the default 1000 is used");
    }));
    EXPECT_TRUE(window->Loop->ticking());
}

TEST_F(TrackingLoopTest, StartFailuresLeaveTheLoopStopped)
{
    const struct {
        const char* why;
        std::function<void(TrackingLoopTest&)> spoil;
        QStringList messages;
        const char* missingPort = nullptr;
    } cases[] = {
        {"observer file missing", [](TrackingLoopTest& t) { QFile::remove(t.scratch.file(QStringLiteral("tokyo.ini"))); },
            {QStringLiteral("%1 Not found"), QStringLiteral("親APPのInifileが読めません")}},
        {"parent key missing", [](TrackingLoopTest& t) { QFile::remove(QDir(t.hive()).filePath(QStringLiteral("parent.reg"))); },
            {QStringLiteral("CALSAT32のレジストリが読めません")}},
        // A port that never existed: the freed pseudo-terminal of a stopped simulator
        // can be taken at once by another test's simulator.
        {"port missing", [](TrackingLoopTest&) {}, {}, "no-such-port"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        window.reset();
        messages.entries.clear();
        startSimulator({});
        RigSettings rig;
        if (c.missingPort)
            rig.port = scratch.file(QString::fromLatin1(c.missingPort));
        writeSettings(rig);
        publish(kIss, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("1"), QStringLiteral("2"));
        c.spoil(*this);
        openWindow();
        EXPECT_FALSE(window->Loop->ticking());
        if (c.messages.isEmpty()) {
            ASSERT_EQ(messages.entries.size(), 1u) << "the link reports that the port will not open";
            EXPECT_EQ(messages.entries.front().icon, MessageIcon::Information);
        } else {
            QStringList expected = c.messages;
            expected.replaceInStrings(QStringLiteral("%1"), scratch.file(QStringLiteral("tokyo.ini")));
            EXPECT_EQ(messages.texts(), expected);
        }
        QTest::qWait(300);
        EXPECT_TRUE(window->lblYMD->text().isEmpty());
    }
}

// Switching tracking on after a failed start tries the start again, with its boxes,
// and goes on only once it succeeds: no ticks run on a loop that never started.
TEST_F(TrackingLoopTest, TrackingOnRetriesAFailedStart)
{
    startSimulator({});
    writeSettings({});
    openWindow();
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("CALSAT32のレジストリが読めません")});
    ASSERT_FALSE(window->Loop->ticking());

    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(messages.texts().size(), 2) << "the start was tried again and told why it failed";
    EXPECT_FALSE(tracking());
    EXPECT_FALSE(window->Loop->ticking());
    window->btnTracking->click();
    EXPECT_EQ(messages.texts().size(), 3);
    EXPECT_FALSE(window->btnTracking->Down()) << "the button does not stay down for tracking that is off";

    publish(kIss, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("100"), QStringLiteral("20"));
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(tracking()) << "not before the link has answered";
    ASSERT_TRUE(waitFor([&] { return tracking(); }, 5000)) << "on once the start succeeded";
    EXPECT_TRUE(window->Loop->ticking());
    EXPECT_EQ(messages.texts().size(), 3) << messages.texts().join(u'\n').toStdString();
    // The first tick meets a new satellite, which always switches tracking off.
    ASSERT_TRUE(waitFor([&] { return !window->lblAOSAz->text().isEmpty(); }, 5000));
    EXPECT_FALSE(tracking());
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(tracking());
    EXPECT_TRUE(waitFor([&] { return !gotoCommands(simulator->commands()).empty(); }, 5000)) << "the rotator is driven";
}

// The window is activated again whenever a box of the start-up closes; that must
// not start the start-up over inside the one that is running.
TEST_F(TrackingLoopTest, ActivationDuringAStartUpBoxDoesNotStartItOver)
{
    startSimulator({});
    writeSettings({});
    QFile::remove(scratch.file(QStringLiteral("tokyo.ini")));
    messages.holdMs = 300;
    TraceRecorder trace;
    QTimer activator;
    QObject::connect(&activator, &QTimer::timeout, [&] {
        if (messages.depth > 0) {
            QEvent activation(QEvent::WindowActivate);
            QCoreApplication::sendEvent(window.get(), &activation);
        }
    });
    activator.start(50);
    openWindow();
    ASSERT_TRUE(waitFor([&] { return messages.entries.size() >= 2 && messages.depth == 0; }, 5000));
    QTest::qWait(400);
    EXPECT_EQ(trace.names().count(QStringLiteral("TrackingStart")), 1);
    EXPECT_EQ(messages.entries.size(), 2u) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(messages.deepest, 1);
}

// While a box opened by a tick is up, ticks go by without running, so boxes never
// pile up; once it is closed, a controller that stays silent is not told again on
// every tick. The summary line says what is wrong instead.
TEST_F(TrackingLoopTest, SilentControllerGivesOneBoxForAsLongAsItLasts)
{
    startSimulator({"--fault", "silent"});
    RigSettings rig;
    rig.interval = 100;
    writeSettings(rig);
    publish(kIss, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("1"), QStringLiteral("2"));
    messages.holdMs = 700;
    TraceRecorder trace;
    // Ticks counted while the box is up: timers fire inside its own event loop.
    qsizetype ticksWhenTheBoxCame = -1;
    qsizetype ticksWhileItWasUp = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (messages.depth == 0)
            return;
        const qsizetype ticks = trace.names().count(QStringLiteral("TrackingDo"));
        if (ticksWhenTheBoxCame < 0)
            ticksWhenTheBoxCame = ticks;
        ticksWhileItWasUp = ticks - ticksWhenTheBoxCame;
    });
    watch.start(20);
    openWindow();
    ASSERT_TRUE(waitFor([&] { return messages.entries.size() == 1 && messages.depth == 0; }, 5000));
    EXPECT_EQ(messages.entries.front().text, QStringLiteral("Error ="));
    EXPECT_EQ(messages.entries.front().icon, MessageIcon::Information);
    EXPECT_GE(ticksWhenTheBoxCame, 1);
    EXPECT_EQ(ticksWhileItWasUp, 0) << "no tick ran while the box was up";

    window->btnTracking->click();
    ASSERT_TRUE(tracking());
    const qsizetype ticksBefore = trace.names().count(QStringLiteral("TrackingDo"));
    ASSERT_TRUE(waitFor([&] { return trace.names().count(QStringLiteral("TrackingDo")) >= ticksBefore + 10; }, 5000));
    EXPECT_FALSE(tracking());
    EXPECT_EQ(messages.entries.size(), 1u) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(messages.deepest, 1);
    EXPECT_TRUE(silenceSince(window->lblAOSAz->text(), QStringLiteral("Rotator: no answer since %1")))
        << window->lblAOSAz->text().toStdString();
    EXPECT_TRUE(window->lblAntennaAz->text().isEmpty());
    EXPECT_TRUE(window->Loop->ticking()) << "the program keeps watching";
}

// A controller that falls silent with its line still open, for a few seconds: while
// no reading comes the four position labels are empty and the summary line says
// since when the rotator has not answered; once it answers again they show where it
// stands. With a reconnect time the line is reopened meanwhile, without a box; with
// none the failure is told at once, in one box.
TEST_F(TrackingLoopTest, NoPositionShownWhileTheControllerIsSilent)
{
    const struct {
        const char* name;
        int reconnectSeconds;
        const char* summary;
        QStringList boxes;
    } cases[] = {
        {"reconnecting", 60, "Rotator lost since %1: reconnecting", {}},
        {"told at once", 0, "Rotator: no answer since %1", {QStringLiteral("Error =")}},
    };
    constexpr int silentAtSeconds = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        simulator.reset();
        messages.entries.clear();
        const QTime started = QTime::currentTime();
        startSimulator({"--silent-at", QString::number(silentAtSeconds), "--silent-for", "5"});
        RigSettings rig;
        rig.reconnectSeconds = c.reconnectSeconds;
        writeSettings(rig);
        publish(kIss, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("1"), QStringLiteral("2"));
        openWindow();
        const auto positionShown = [&] {
            const std::array<QLabel*, 4> labels = positionLabels();
            return std::all_of(labels.begin(), labels.end(), [](QLabel* label) { return !label->text().isEmpty(); });
        };
        const auto positionCleared = [&] {
            const std::array<QLabel*, 4> labels = positionLabels();
            return std::all_of(labels.begin(), labels.end(), [](QLabel* label) { return label->text().isEmpty(); });
        };
        ASSERT_TRUE(waitFor(positionShown, 5000));
        // Every moment the summary line tells the silence, the position is gone.
        int silenceSeen = 0;
        int positionWhileSilent = 0;
        std::optional<QTime> since;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            const std::optional<QTime> at = silenceSince(window->lblAOSAz->text(), QString::fromLatin1(c.summary));
            if (!at)
                return;
            ++silenceSeen;
            since = since.value_or(*at);
            positionWhileSilent += positionCleared() ? 0 : 1;
        });
        sampler.start(20);
        ASSERT_TRUE(waitFor([&] { return silenceSeen > 0; }, 10000)) << window->lblAOSAz->text().toStdString();
        const QTime told = QTime::currentTime();
        ASSERT_TRUE(waitFor([&] { return silenceSeen > 0 && positionShown() && !silenceSince(window->lblAOSAz->text(), QString::fromLatin1(c.summary)); }, 20000))
            << "the position came back; the summary line says " << window->lblAOSAz->text().toStdString();
        sampler.stop();
        EXPECT_EQ(positionWhileSilent, 0) << "of " << silenceSeen << " moments the summary line told the silence";
        ASSERT_TRUE(since);
        EXPECT_GE(started.secsTo(*since), silentAtSeconds - 1) << since->toString().toStdString();
        EXPECT_LE(since->secsTo(told), 2) << since->toString().toStdString() << " told at " << told.toString().toStdString();
        EXPECT_EQ(messages.texts(), c.boxes);
        EXPECT_TRUE(window->Loop->ticking());
    }
}

TEST_F(TrackingLoopTest, GarbageReplyOrClosedLineSwitchesTrackingOff)
{
    // The late reply lands well after the read has given up (250 ms for a position
    // reply) and well before the next tick's query: a delay near the read's limit
    // would be read right on some ticks and wrong on others, by the machine's load.
    const struct {
        const char* why;
        QStringList options;
        int interval;
    } cases[] = {
        {"garbage", {"--fault", "garbage"}, 200},
        {"line closed", {"--close-after", "6"}, 200},
        {"late reply", {"--reply-delay", "600"}, 1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        window.reset();
        simulator.reset();
        messages.entries.clear();
        startSimulator(c.options);
        RigSettings rig;
        rig.interval = c.interval;
        writeSettings(rig);
        publish(kIss, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("1"), QStringLiteral("2"));
        openWindow();
        ASSERT_TRUE(waitFor([&] { return !window->lblAOSAz->text().isEmpty(); }, 5000));
        window->btnTracking->click();
        ASSERT_TRUE(tracking());
        ASSERT_TRUE(waitFor([&] { return !tracking(); }, 5000));
        ASSERT_EQ(messages.entries.size(), 1u) << messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(messages.entries.front().text.startsWith(QStringLiteral("Error ="))) << messages.entries.front().text.toStdString();
        EXPECT_TRUE(window->lblAOSAz->text().startsWith(QStringLiteral("Rotator: "))) << window->lblAOSAz->text().toStdString();
        EXPECT_TRUE(window->lblAntennaAz->text().isEmpty());
        EXPECT_TRUE(window->lblRotatorEl->text().isEmpty());
        const QImage overlap = picture(window->ImgOverlap);
        QTest::qWait(std::max(500, 2 * c.interval));
        EXPECT_EQ(messages.entries.size(), 1u) << "the fault lasts, and is not told again: " << messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(window->Loop->ticking());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(picture(window->ImgOverlap), overlap) << "the indicators keep their pictures";
    }
}

} // namespace
} // namespace azelin::test

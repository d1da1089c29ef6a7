// A controller line that is pulled out mid-pass and comes back: gs232-sim closes its
// pseudo-terminal and opens a new one behind the same stable link, which is the
// port the program has in its settings.
#include "tests/app/PassPlayRig.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

#include <iostream>

namespace azelin::test {
namespace {

constexpr double kIssCrossing = 58139.47042; // ISS over Tokyo: 240° through north to 44°, 45° high

class ReconnectTest : public PassPlayRig {
protected:
    // The ISS pass from 1.5 minutes before AOS, with the line pulled out at
    // `unplugAt` seconds for `unplugFor` seconds, on the link as the port.
    void playWithUnplug(int gsMode, double unplugAt, double unplugFor, int reconnectSeconds)
    {
        PassPlay pass;
        pass.gsMode = gsMode;
        pass.startMjd = kIssCrossing - 1.5 / 1440;
        pass.port = link;
        pass.reconnectSeconds = reconnectSeconds;
        pass.simulatorExtra = {"--link", link, "--unplug-at", QString::number(unplugAt), "--unplug-for", QString::number(unplugFor)};
        startPass(pass);
    }

    bool lineIsOut() const { return !QFileInfo::exists(link); }

    QString link = scratch.file(QStringLiteral("by-id-gs232"));
};

// Pulled out for 5 s after north (3 minutes of the pass at 30×): no box, and once
// the line is back tracking goes on along the same path, without a swing.
TEST_F(ReconnectTest, APassGoesOnAfterTheLineCameBack)
{
    const struct {
        const char* name;
        int gsMode;
    } cases[] = {{"overlap", 1}, {"flip", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        simulator.reset();
        parent.kill();
        parent.waitForFinished();
        samples.clear();
        messages.entries.clear();
        playWithUnplug(c.gsMode, 16, 5, 60);
        switchTrackingOn();
        ASSERT_TRUE(waitFor([&] { return lineIsOut(); }, 30000)) << "the line was pulled out";
        ASSERT_TRUE(waitFor([&] { return window->Loop->reconnecting(); }, 5000));
        const qsizetype beforeOut = gotoCommands(simulator->commands()).size();
        ASSERT_TRUE(waitFor([&] { return !lineIsOut(); }, 15000)) << "the line came back";
        ASSERT_TRUE(waitFor([&] { return tracking(); }, 5000)) << "tracking went on";
        ASSERT_TRUE(waitFor([&] { return !tracking(); }, 60000)) << "the pass ended";
        const std::vector<plan::Direction> gotos = gotoCommands(simulator->commands());
        EXPECT_GT(gotos.size(), size_t(beforeOut) + 3) << "commands after the line came back";
        EXPECT_TRUE(noSwing(gotos));
        EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(fullTurnSwings(), 0);
        const std::optional<int> error = pointingErrorAfterCatchUp();
        std::cout << c.name << ": largest pointing error after catch-up " << error.value_or(-1) << "°" << std::endl;
    }
}

// Pulled out every three seconds from just before north to the end of the pass, against
// a controller that answers the empty line opening each conversation with "?>" (the
// answer is still on its way when the position is first asked for): tracking goes on
// after each of ten reconnects in a row past north, and the command log holds no swing.
TEST_F(ReconnectTest, TenReconnectsInARowPastNorthAllResume)
{
    constexpr double speed = 4;
    startSimulator({"--max-az", "450", "--speed-scale", QString::number(speed), "--az", "300", "--el", "30", "--link",
                    link, "--unplug-first-at", "12", "--unplug-at", "2.5", "--unplug-for", "0.5"});
    RigSettings rig;
    rig.port = link;
    rig.reconnectSeconds = 60;
    writeSettings(rig);
    startParent({"--satellite", kIss, "--start-mjd", mjdText(kIssCrossing + 4.5 / 1440), "--speed",
                 QString::number(speed), "--period", "100"});
    openWindowAndWatch();
    window->btnTracking->click();
    ASSERT_TRUE(waitFor([&] { return tracking(); }, 10000));

    const auto pastNorth = [&] {
        const std::vector<plan::Direction> gotos = gotoCommands(simulator->commands());
        return !gotos.empty() && gotos.back().az >= 360;
    };
    int resumedPastNorth = 0;
    int round = 0;
    while (resumedPastNorth < 10) {
        SCOPED_TRACE(testing::Message() << "round " << ++round << ", " << resumedPastNorth << " past north so far");
        ASSERT_TRUE(waitFor([&] { return lineIsOut(); }, 30000)) << "the line was pulled out";
        const bool northBehind = pastNorth();
        ASSERT_TRUE(waitFor([&] { return !tracking(); }, 5000)) << "the loop saw the line go";
        ASSERT_TRUE(waitFor([&] { return !lineIsOut(); }, 5000)) << "the line came back";
        const bool resumed = waitFor([&] { return tracking(); }, 4000);
        ASSERT_GE(satelliteElevation().value_or(-1), 0) << "the pass ended before ten rounds past north";
        ASSERT_TRUE(resumed) << "tracking went on; the summary line says " << window->lblAOSAz->text().toStdString();
        resumedPastNorth += northBehind ? 1 : 0;
    }

    const std::vector<plan::Direction> gotos = gotoCommands(simulator->commands());
    EXPECT_TRUE(noSwing(gotos));
    ASSERT_FALSE(gotos.empty());
    EXPECT_GE(gotos.back().az, 360) << "still in the overlap";
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(fullTurnSwings(), 0);
}

// A controller that hangs for 4 s mid-pass and answers again: no box, and tracking
// goes on once it answers.
TEST_F(ReconnectTest, AControllerThatFallsSilentAndAnswersAgain)
{
    PassPlay pass;
    pass.startMjd = kIssCrossing - 1.5 / 1440;
    pass.reconnectSeconds = 60;
    pass.simulatorExtra = {"--silent-at", "12", "--silent-for", "4"};
    startPass(pass);
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return window->Loop->reconnecting(); }, 30000))
        << "two silent ticks lose the line";
    ASSERT_TRUE(waitFor([&] { return tracking(); }, 10000)) << "tracking went on once it answered";
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 60000)) << "the pass ended";
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
    const std::vector<plan::Direction> gotos = gotoCommands(simulator->commands());
    EXPECT_TRUE(noSwing(gotos));
    EXPECT_GE(gotos.back().az, 360) << "the pass ended in the overlap";
}

// Out for longer than the set time: the failure is told once, tracking is off and
// the program watches on.
TEST_F(ReconnectTest, OutForLongerThanTheSetTimeIsToldOnce)
{
    playWithUnplug(1, 8, 30, 3);
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return lineIsOut(); }, 30000));
    ASSERT_TRUE(waitFor([&] { return !messages.entries.empty(); }, 10000)) << "the failure was told";
    QTest::qWait(2500);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error =")});
    EXPECT_FALSE(tracking());
    EXPECT_TRUE(window->Loop->ticking()) << "the program watches on";
    EXPECT_FALSE(window->Loop->reconnecting());
}

// An unattended station never gives up on its rotator. Pulled out before AOS for
// more than three times the reconnect time: no box, the summary line says since when
// the line is lost and that it is still tried; once the line is back the pass is
// taken up, and so is the next one the parent names.
TEST_F(ReconnectTest, AnUnattendedStationNeverGivesUp)
{
    constexpr int reconnectSeconds = 3;
    constexpr double laterPassMjd = 58139.74125; // ISS over Tokyo, 316° east through north to 122°
    PassPlay pass;
    pass.startMjd = kIssCrossing - 1.5 / 1440;
    pass.port = link;
    pass.reconnectSeconds = reconnectSeconds;
    pass.simulatorExtra = {"--link", link, "--unplug-first-at", "2", "--unplug-at", "1000", "--unplug-for", "11"};
    startPass(pass);
    window->SetTrackWhenPredicted(true);
    ASSERT_TRUE(waitFor([&] { return tracking(); }, 5000)) << "the predicted pass is tracked";
    ASSERT_TRUE(waitFor([&] { return lineIsOut(); }, 10000)) << "the line was pulled out";
    QElapsedTimer out;
    out.start();
    ASSERT_TRUE(waitFor([&] { return window->Loop->stillTrying(); }, 10000)) << "the reconnect time ran out";
    EXPECT_GE(out.elapsed(), reconnectSeconds * 1000 - 500);
    const QString still = window->lblAOSAz->text();
    const QRegularExpression stillTried(QStringLiteral("^Rotator lost since \\d\\d:\\d\\d:\\d\\d: tried every %1 s$").arg(reconnectSeconds));
    EXPECT_TRUE(stillTried.match(still).hasMatch()) << still.toStdString();
    EXPECT_TRUE(window->lblAntennaAz->text().isEmpty());
    ASSERT_TRUE(waitFor([&] { return !lineIsOut(); }, 15000)) << "the line came back";
    ASSERT_TRUE(waitFor([&] { return tracking(); }, (reconnectSeconds + 3) * 1000))
        << "the pass was taken up; the summary line says " << window->lblAOSAz->text().toStdString();
    EXPECT_GT(out.elapsed(), 3 * reconnectSeconds * 1000) << "out for longer than the reconnect time";
    EXPECT_FALSE(window->Loop->reconnecting());
    const qsizetype backAt = gotoCommands(simulator->commands()).size();
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 60000)) << "the pass ended";
    EXPECT_GT(gotoCommands(simulator->commands()).size(), size_t(backAt) + 3) << "the rest of the pass was followed";

    parent.kill();
    parent.waitForFinished();
    restartParent({"--satellite", kIss, "--start-mjd", mjdText(laterPassMjd - 1.0 / 1440), "--speed", QString::number(kPassSpeed),
                   "--period", "100"});
    const qsizetype beforeNext = gotoCommands(simulator->commands()).size();
    ASSERT_TRUE(waitFor([&] { return tracking(); }, 10000)) << "the next pass is tracked";
    ASSERT_TRUE(waitFor([&] { return gotoCommands(simulator->commands()).size() > size_t(beforeNext) + 3; }, 20000));
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(noSwing(gotoCommands(simulator->commands())));
    EXPECT_EQ(fullTurnSwings(), 0);
}

} // namespace
} // namespace azelin::test

// The main window driving its rotator through Hamlib's rotctld: a whole pass on
// gs232-sim with the daemon stopped and started again past north, and the failures
// a user meets (nothing listening, a refusal), each told once.
#include "app/PassViewWindow.h"
#include "settings/SettingsAccess.h"
#include "tests/app/PassPlayRig.h"
#include "tests/support/RotctldProcess.h"
#include "tests/support/TcpPeer.h"

#include <memory>
#include <string>

namespace azelin::test {
namespace {

constexpr double kIssCrossing = 58139.47042; // ISS over Tokyo: 240° through north to 44°, 45° high

class RotctldTrackingTest : public PassPlayRig {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RotctldProcess::installed()) << "rotctld is missing: scripts/ensure-packages installs libhamlib-utils";
    }

    ~RotctldTrackingTest() override { window.reset(); }

    // The ISS pass from 1.5 minutes before AOS, with the settings pointing at rotctld on `port`
    // and the mode given by its settings ordinal (1 overlap, 2 flip).
    void playThrough(std::function<quint16()> startDaemon, int reconnectSeconds, bool loopRuns = true,
                     int gsMode = 1)
    {
        startSimulator({"--max-az", "450", "--speed-scale", QString::number(kPassSpeed)});
        RigSettings rig;
        rig.gsMode = gsMode;
        rig.reconnectSeconds = reconnectSeconds;
        writeSettings(rig);
        const quint16 port = startDaemon();
        {
            TXMLIniFile ini(settingsFile());
            settings::write(ini, settings::gs232::Link, QStringLiteral("rotctld"));
            settings::write(ini, settings::rotctld::Host, QStringLiteral("127.0.0.1"));
            settings::write(ini, settings::rotctld::Port, int(port));
            ini.UpdateFile();
        }
        startParent(QStringList{"--satellite", kIss, "--start-mjd", mjdText(kIssCrossing - 1.5 / 1440), "--speed",
                                QString::number(kPassSpeed), "--period", "100"});
        if (loopRuns)
            openWindowAndWatch();
        else
            openWindow();
    }

    quint16 startGs232Rotctld()
    {
        rotctld = std::make_unique<RotctldProcess>(QStringList{"-m", "601", "-r", simulator->devicePath(), "-s", "9600"});
        EXPECT_TRUE(rotctld->running()) << rotctld->errors().toStdString();
        return rotctld->port();
    }

    std::unique_ptr<RotctldProcess> rotctld;
};

TEST_F(RotctldTrackingTest, StoppedPastNorthAndStartedAgainTheWholePassGoesOnWithoutASwing)
{
    playThrough([this] { return startGs232Rotctld(); }, 60);
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return rotatorAzimuth().value_or(0) >= 365; }, 60000)) << "past north in the overlap";

    rotctld->stop();
    ASSERT_TRUE(waitFor([&] { return window->Loop->reconnecting(); }, 5000));
    const qsizetype beforeOut = gotoCommands(simulator->commands()).size();
    QTest::qWait(1500);
    ASSERT_TRUE(rotctld->start());
    ASSERT_TRUE(waitFor([&] { return tracking(); }, 5000)) << "tracking went on";
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 90000)) << "the pass ended";

    const std::vector<plan::Direction> gotos = gotoCommands(simulator->commands());
    ASSERT_GT(gotos.size(), size_t(beforeOut) + 3) << "commands after rotctld came back";
    EXPECT_TRUE(noSwing(gotos));
    EXPECT_GE(gotos.back().az, 360) << "the pass ended in the overlap";
    EXPECT_EQ(fullTurnSwings(), 0);
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(RotctldTrackingTest, NothingListeningIsToldOnce)
{
    const quint16 port = freeLocalPort();
    playThrough([port] { return port; }, 0, false);
    ASSERT_TRUE(waitFor([&] { return !messages.entries.empty(); }, 5000));
    QTest::qWait(1000);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("127.0.0.1:%1をOpenできません").arg(port)});
}

// A rotator that refuses every go-to: the refusal is told once, with its number,
// while the ticks go on.
TEST_F(RotctldTrackingTest, ARefusedGoToIsToldOnce)
{
    std::unique_ptr<TcpPeer> peer;
    playThrough(
        [&peer] {
            peer = std::make_unique<TcpPeer>([](const std::string& line) -> TcpPeer::Reply {
                if (line == "\\dump_state")
                    return {"1\n601\nmin_az=-180.0\nmax_az=450.0\nmin_el=0.0\nmax_el=180.0\ndone\n"};
                if (line == "p")
                    return {"0.000000\n0.000000\n"};
                if (line.rfind("P ", 0) == 0)
                    return {"RPRT -9\n"};
                return {"RPRT 0\n"};
            });
            return peer->port();
        },
        0);
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return !messages.entries.empty(); }, 10000));
    QTest::qWait(1500);
    ASSERT_EQ(messages.entries.size(), 1u) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(messages.entries[0].text.startsWith(QStringLiteral("rotctld refused \"P ")));
    EXPECT_TRUE(messages.entries[0].text.endsWith(QStringLiteral("\" with Hamlib error -9")));
    window.reset();
}

// Flip set, on a rotator whose elevation stops at 90°: the Pass view shows the
// normal mode the pass is driven in, and the swing at north that costs.
TEST_F(RotctldTrackingTest, PassViewShowsTheSwingOfTheModeTheRotatorFallsBackTo)
{
    playThrough(
        [this] {
            rotctld = std::make_unique<RotctldProcess>(QStringList{"-m", "1"});
            EXPECT_TRUE(rotctld->running()) << rotctld->errors().toStdString();
            return rotctld->port();
        },
        0, false, 2);
    ASSERT_TRUE(waitFor([&] { return !messages.entries.empty(); }, 5000));
    EXPECT_TRUE(messages.entries[0].text.startsWith(QStringLiteral("The rotator reports max_el = 90")))
        << messages.entries[0].text.toStdString();
    window->actPassView->trigger();
    const auto view = [&] { return window->findChild<PassViewWindow*>(QStringLiteral("PassView")); };
    // Before it falls back to the fixed rule, the plan runs its programme out to the
    // largest error it plans for: off the window's thread, and in the sanitizer build
    // for many seconds, the view showing the pass once it is worked out.
    ASSERT_TRUE(waitFor([&] { return view() && view()->lblWarnings->text().startsWith(QStringLiteral("Swings round at ")); }, 60000))
        << (view() ? view()->lblPlanMode->text().toStdString() : "no Pass view");
    EXPECT_TRUE(view()->lblPlanMode->text().endsWith(QStringLiteral(": normal, swings round at the stop")))
        << view()->lblPlanMode->text().toStdString();
}

} // namespace
} // namespace azelin::test

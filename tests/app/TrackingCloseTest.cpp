#include "tests/app/TrackingRig.h"
#include "tests/support/TraceRecorder.h"

#include <QElapsedTimer>
#include <QGroupBox>

#include <algorithm>

namespace azelin::test {
namespace {

constexpr const char* kMjd = "58139.47500000"; // ISS in a pass over Tokyo

// A termination signal closes the window the normal way, also while a tick waits
// behind a box it opened. The tick still holds the orbit calculator and the driver it
// was using, so the close must wait for the tick to end instead of freeing them under
// its feet; then the window closes, saves its place and parks nothing twice.
class TrackingCloseTest : public TrackingRig {
protected:
    void closeFromInsideTheFirstBox(const std::function<void()>& provoke)
    {
        // The close comes from inside the box's own event loop, as a signal's would.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (messages.depth != 1 || closedDuringBox)
                return;
            closedDuringBox = true;
            window->close();
            visibleAfterClose = window->isVisible();
        });
        closer.start(50);
        provoke();
        ASSERT_TRUE(waitFor([&] { return closedDuringBox; }, 5000)) << "a box came up";
        EXPECT_TRUE(visibleAfterClose) << "the window stays while the tick that opened the box runs";
        ASSERT_TRUE(waitFor([&] { return !window->isVisible(); }, 5000)) << "the window closes once the tick is over";
        EXPECT_EQ(messages.depth, 0);
        EXPECT_FALSE(window->Loop->ticking());
        EXPECT_TRUE(window->Loop->rotatorClosed()) << "the close steps ran and ended the rotator";
        TXMLIniFile ini(settingsFile());
        ASSERT_TRUE(ini.OpenNode(QStringLiteral("/Main"), false));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Left"), -1), 120);
    }

    // The window starts where the close is expected to find it, for boxes that come
    // before a test could move it.
    void startAtTheExpectedPlace()
    {
        TXMLIniFile ini(settingsFile());
        ini.OpenNode(QStringLiteral("/Main"), true);
        ini.WriteInteger(QStringLiteral("Left"), 120);
        ini.WriteInteger(QStringLiteral("Top"), 40);
        ini.UpdateFile();
    }

    bool closedDuringBox = false;
    bool visibleAfterClose = false;
};

TEST_F(TrackingCloseTest, CloseWhileTheElementsBoxOfANewSatelliteIsUp)
{
    startSimulator({});
    RigSettings rig;
    rig.interval = 100;
    writeSettings(rig);
    publish(kIss, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("1"), QStringLiteral("2"));
    openWindow();
    window->move(120, 40);
    ASSERT_TRUE(waitFor([&] { return !window->lblAOSAz->text().isEmpty(); }, 5000));
    messages.holdMs = 800;
    closeFromInsideTheFirstBox([&] {
        publish(QStringLiteral("NO SUCH SATELLITE"), QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("1"),
            QStringLiteral("2"));
    });
    EXPECT_TRUE(messages.texts().value(0).startsWith(QStringLiteral("ELEM.Txt Invalid format. (no element set of 'NO SUCH SATELLITE' in ")))
        << messages.texts().value(0).toStdString();
}

TEST_F(TrackingCloseTest, CloseWhileASilentControllersBoxIsUp)
{
    startSimulator({"--fault", "silent"});
    RigSettings rig;
    rig.interval = 100;
    writeSettings(rig);
    publish(kIss, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("1"), QStringLiteral("2"));
    startAtTheExpectedPlace();
    messages.holdMs = 800;
    closeFromInsideTheFirstBox([&] { openWindow(); });
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Error ="));
}

// The start-up goes on behind its first box to a second one and then opens the
// line; a close that comes during the first ends all that: no more boxes, no line.
TEST_F(TrackingCloseTest, CloseWhileAStartUpBoxIsUp)
{
    startSimulator({});
    writeSettings({});
    QFile::remove(scratch.file(QStringLiteral("tokyo.ini")));
    startAtTheExpectedPlace();
    messages.holdMs = 800;
    closeFromInsideTheFirstBox([&] {
        window = std::make_unique<TMain>(settingsFile(), messages, nullptr);
        window->show();
        window->activateWindow();
    });
    EXPECT_EQ(messages.texts(), QStringList{scratch.file(QStringLiteral("tokyo.ini")) + QStringLiteral(" Not found")});
    EXPECT_TRUE(simulator->commands().isEmpty()) << "the line was never opened";
}

// Parking is tried at the close, but a line that is gone does not hold the close
// up, and its failure is logged instead of shown.
TEST_F(TrackingCloseTest, CloseWithTheLineGoneParksNothingAndShowsNothing)
{
    startSimulator({"--close-after", "5"});
    RigSettings rig;
    rig.interval = 100;
    rig.goParking = true;
    writeSettings(rig);
    publish(kIss, QStringLiteral("1"), QString::fromLatin1(kMjd), QStringLiteral("1"), QStringLiteral("2"));
    openWindow();
    ASSERT_TRUE(waitFor([&] { return simulator->process().state() == QProcess::NotRunning; }, 5000));
    ASSERT_TRUE(waitFor([&] { return window->lblAOSAz->text().startsWith(QStringLiteral("Rotator: ")); }, 5000));
    const std::size_t shown = messages.entries.size();

    TraceRecorder trace;
    QElapsedTimer clock;
    clock.start();
    window->close();
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->Loop->rotatorClosed()) << "the close steps ended the rotator";
    EXPECT_EQ(messages.entries.size(), shown) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(trace.any(
        [](const QString& line) { return line.startsWith(QStringLiteral("Closing the rotator link failed: ")); }))
        << trace.names().join(u'\n').toStdString();
}

} // namespace
} // namespace azelin::test

// The direction buttons, their keys and Go to Parking against the controller
// simulator. The loop's timer is set never to fire, so only manual commands go out.
#include "tests/app/TrackingRig.h"

namespace azelin::test {
namespace {

class ManualControlTest : public TrackingRig {
protected:
    void SetUp() override { open({}); }

    void open(const QStringList& simulatorOptions, RigSettings rig = {})
    {
        startSimulator(simulatorOptions);
        rig.interval = 0;
        writeSettings(rig);
        publish(kIss, QStringLiteral("1"), QStringLiteral("58139.5"), QStringLiteral("10"), QStringLiteral("5"));
        openWindow();
        ASSERT_FALSE(window->Loop->ticking());
        startCount = simulator->waitForCommands(4).size(); // "", S, X2 and the S of watching
        ASSERT_EQ(startCount, 4);
    }

    // The commands sent after start-up, once `count` of them have arrived (or a
    // little while has passed when none are expected).
    QStringList sent(qsizetype count)
    {
        if (count == 0)
            QTest::qWait(300);
        return simulator->waitForCommands(startCount + count).mid(startCount);
    }

    void expectEnabled(bool left, bool right, bool up, bool down)
    {
        EXPECT_EQ(window->bbLeft->isEnabled(), left);
        EXPECT_EQ(window->bbRight->isEnabled(), right);
        EXPECT_EQ(window->bbUp->isEnabled(), up);
        EXPECT_EQ(window->bbDown->isEnabled(), down);
    }

    qsizetype startCount = 0;
};

TEST_F(ManualControlTest, EachButtonStartsThenStopsItsAxis)
{
    const struct {
        TSpeedButton* TMainControls::*button;
        const char* start;
        const char* stop;
        bool enabled[4]; // left, right, up, down while running
    } cases[] = {
        {&TMainControls::bbLeft, "L", "A", {true, false, false, false}},
        {&TMainControls::bbRight, "R", "A", {false, true, false, false}},
        {&TMainControls::bbUp, "U", "E", {false, false, true, false}},
        {&TMainControls::bbDown, "D", "E", {false, false, false, true}},
    };
    qsizetype count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        TSpeedButton* button = (*window).*(c.button);
        button->click();
        ++count;
        EXPECT_EQ(sent(count).value(count - 1), QString::fromLatin1(c.start));
        expectEnabled(c.enabled[0], c.enabled[1], c.enabled[2], c.enabled[3]);
        EXPECT_TRUE(button->Down());
        button->click();
        ++count;
        EXPECT_EQ(sent(count).value(count - 1), QString::fromLatin1(c.stop));
        expectEnabled(true, true, true, true);
        EXPECT_FALSE(button->Down());
        EXPECT_TRUE(window->bbOff->Down());
    }
}

TEST_F(ManualControlTest, ClickThenCtrlKeyStopsTheSameRotation)
{
    window->bbUp->click();
    QTest::keyClick(window.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(sent(2), (QStringList{"U", "E"}));
    expectEnabled(true, true, true, true);
    EXPECT_FALSE(window->bbUp->Down());
}

TEST_F(ManualControlTest, KeysRunTheHandlerOfADisabledButtonWhileTracking)
{
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(tracking());
    expectEnabled(false, false, false, false);
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(sent(2), (QStringList{"L", "A"})) << "the first key swapped the handler";
    // The stop handler enables all four, tracking or not.
    expectEnabled(true, true, true, true);
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(tracking());
    EXPECT_EQ(sent(3).value(2), QStringLiteral("S"));
}

TEST_F(ManualControlTest, RotationRunningAcrossTrackingStillStopsOnTheNextPress)
{
    window->bbRight->click();
    window->btnTracking->click();
    expectEnabled(false, false, false, false);
    window->btnTracking->click();
    expectEnabled(true, true, true, true);
    EXPECT_TRUE(window->bbRight->Down()) << "tracking touches neither handlers nor down states";
    window->bbRight->click();
    EXPECT_EQ(sent(3), (QStringList{"R", "S", "A"}));
}

TEST_F(ManualControlTest, OnlyExactlyCtrlCounts)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } ignored[] = {
        {Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_L, Qt::AltModifier},
        {Qt::Key_L, Qt::NoModifier},
        {Qt::Key_R, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_U, Qt::ShiftModifier},
        {Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Q, Qt::ControlModifier},
    };
    for (const auto& c : ignored)
        QTest::keyClick(window.get(), c.key, c.modifiers);
    EXPECT_EQ(sent(0), QStringList());
    EXPECT_FALSE(tracking());
    expectEnabled(true, true, true, true);
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(sent(1), QStringList{"D"});
}

TEST_F(ManualControlTest, GoToParkingSendsTheParkingPosition)
{
    window.reset();
    simulator.reset();
    RigSettings rig;
    rig.offset = 10;
    rig.parkingAz = 0;
    rig.parkingEl = 7;
    open({}, rig);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(sent(1), QStringList{"W350 007"});
}

TEST_F(ManualControlTest, ClosedLineReportsButTheButtonChangesState)
{
    window.reset();
    simulator.reset();
    open({"--close-after", "4"});
    ASSERT_TRUE(waitFor([&] { return simulator->process().state() == QProcess::NotRunning; }, 5000));
    messages.entries.clear();
    window->bbLeft->click();
    expectEnabled(true, false, false, false);
    ASSERT_TRUE(waitFor([&] { return messages.entries.size() == 1; }, 3000)) << "the link's error goes to the error report";
    window->bbLeft->click();
    // The stop handler was attached although nothing was sent.
    expectEnabled(true, true, true, true);
    EXPECT_TRUE(waitFor([&] { return messages.entries.size() == 2; }, 3000));
}

} // namespace
} // namespace azelin::test

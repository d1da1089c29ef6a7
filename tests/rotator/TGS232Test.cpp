#include "rotator/EComPort.h"
#include "rotator/TGS232.h"
#include "tests/rotator/SettingsFile.h"
#include "tests/support/Gs232Simulator.h"
#include "tests/support/RecordedMessages.h"
#include "tests/support/ScratchDir.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace azelin {
namespace {

using test::Gs232Simulator;
namespace keys = settings::gs232;

// A driver on a simulated controller; `sent()` gives the commands since the last mark.
class DriverTest : public testing::Test {
protected:
    void start(const QStringList& options = {})
    {
        simulator = std::make_unique<Gs232Simulator>(options);
        ASSERT_TRUE(simulator->started()) << "gs232-sim did not start";
        test::writePort(settingsFile, simulator->devicePath());
        mark = 0;
    }

    // A driver fresh from creation, as the main window has one at start.
    void renew() { driver = std::make_unique<TGS232>(messages); }

    void open()
    {
        markNow();
        ASSERT_TRUE(driver->Open(settingsFile)) << messages.texts().join(u'|').toStdString();
        simulator->waitForCommands(mark + 3);
        markNow();
    }

    void markNow() { mark = simulator->commands().size(); }

    QStringList sent(qsizetype expected)
    {
        return simulator->waitForCommands(mark + expected).mid(mark);
    }

    // What went out since the mark, waiting long enough to see anything unexpected.
    QStringList sentSettled(qsizetype expected)
    {
        simulator->waitForCommands(mark + expected + 1, 300);
        return simulator->commands().mid(mark);
    }

    void set(const settings::Key<int>& key, int value) { test::writeGs232(settingsFile, key, value); }
    void set(const settings::Key<bool>& key, bool value) { test::writeGs232(settingsFile, key, value); }

    test::ScratchDir scratch;
    QString settingsFile = scratch.file(QStringLiteral("Azelin.xml"));
    test::RecordedMessages messages;
    std::unique_ptr<TGS232> driver = std::make_unique<TGS232>(messages);
    std::unique_ptr<Gs232Simulator> simulator;
    qsizetype mark = 0;
};

TEST_F(DriverTest, OpenInitialisesTheControllerWithItsSpeed)
{
    start();
    const char* expected[] = {"X1", "X2", "X3", "X4"};
    for (int speed = 0; speed < 4; ++speed) {
        SCOPED_TRACE(speed);
        set(keys::RotateSpeed, speed);
        markNow();
        ASSERT_TRUE(driver->Open(settingsFile));
        EXPECT_TRUE(driver->Opend());
        EXPECT_EQ(sent(3), (QStringList{"", "S", QString::fromLatin1(expected[speed])}));
        markNow();
        driver->Close(false);
        EXPECT_FALSE(driver->Opend());
        EXPECT_EQ(sentSettled(1), QStringList{""});
    }
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(DriverTest, OpenReadsTheModeAndAFailedOpenLeavesTheDriverClosed)
{
    start();
    set(keys::GsMode, 2);
    open();
    EXPECT_EQ(driver->Mode(), TGsMode::gsFlip);
    driver->Close(false);

    test::writePort(settingsFile, QStringLiteral("ttyAZELIN_NONE"));
    EXPECT_FALSE(driver->Open(settingsFile));
    EXPECT_FALSE(driver->Opend());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("ttyAZELIN_NONEをOpenできません")});
    EXPECT_THROW(driver->Move(10, 10), EComPort);
    EXPECT_THROW(driver->Stop(), EComPort);
    EXPECT_THROW(driver->DoCmd(QStringLiteral("L")), EComPort);
    EXPECT_THROW(driver->GotoParking(), EComPort);
    EXPECT_NO_THROW(driver->Close(true));
}

TEST_F(DriverTest, WorkedGoToCommands)
{
    struct Case {
        int mode, offset;
        double aos, max, los;
        int az, el;
        const char* command;
    };
    const Case cases[] = {
        {1, 0, 300, 350, 30, 10, 40, "W370 040"},  {2, 0, 300, 350, 30, 10, 40, "W190 140"},
        {0, 0, 300, 350, 30, 10, 40, "W010 040"},  {1, 0, 300, 350, 30, 300, 5, "W300 005"},
        {2, 0, 300, 350, 30, 300, 5, "W120 175"},  {0, 0, 300, 350, 30, 300, 5, "W300 005"},
        {0, 20, 100, 150, 200, 10, 40, "W350 040"}, {1, 0, 100, 150, 200, 10, 40, "W010 040"},
        {2, 0, 100, 150, 200, 10, 40, "W010 040"}, {1, 0, 300.9, 350.2, 30.7, 89, 1, "W449 001"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        renew();
        set(keys::GsMode, c.mode);
        set(keys::Offset, c.offset);
        open();
        driver->Start(c.aos, c.max, c.los);
        EXPECT_TRUE(driver->Move(c.az, c.el));
        EXPECT_EQ(sent(1), QStringList{QString::fromLatin1(c.command)});
        driver->Close(false);
    }
}

TEST_F(DriverTest, StartDecidesWhetherThePassCrossesNorth)
{
    struct Case {
        int offset;
        double aos, max, los;
        bool crosses;
    };
    const Case cases[] = {
        {0, 300, 350, 30, true},  {0, 100, 150, 200, false}, {0, 200, 150, 100, false},
        {0, 30, 10, 300, true},   {120, 100, 150, 200, true}, {20, 300, 350, 30, true},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aos << "/" << c.max << "/" << c.los << " offset " << c.offset);
        set(keys::Offset, c.offset);
        open();
        driver->Start(c.aos, c.max, c.los);
        EXPECT_EQ(driver->ZeroPathOrbit(), c.crosses);
        driver->Close(false);
    }
    EXPECT_EQ(sentSettled(1), QStringList{""}) << "Start sends nothing";
}

TEST_F(DriverTest, PassStateFromBeforeAosToAfterLos)
{
    start();
    open();
    driver->Start(100, 150, 200);
    EXPECT_TRUE(driver->Move(200, -5));
    EXPECT_TRUE(driver->Move(200, -5)); // the same position again sends nothing
    EXPECT_TRUE(driver->Move(210, 10));
    EXPECT_TRUE(driver->Move(220, 0));  // marks the pass over, still sent
    EXPECT_FALSE(driver->Move(230, 0));
    EXPECT_FALSE(driver->Move(240, -3));
    EXPECT_TRUE(driver->Move(250, 5));  // a rise after LOS is followed, the pass stays over
    EXPECT_FALSE(driver->Move(260, 0));
    EXPECT_EQ(sentSettled(4), (QStringList{"W200 000", "W210 010", "W220 000", "W250 005"}));

    markNow();
    driver->Start(100, 150, 200); // a new pass begins before AOS again
    EXPECT_TRUE(driver->Move(100, -1));
    EXPECT_EQ(sentSettled(1), QStringList{"W100 000"});
}

TEST_F(DriverTest, BelowTheHorizonAtLosGoesOutAsTheHorizon)
{
    struct Case {
        int mode;
        const char* inPass;
        const char* atLos;
    };
    const Case cases[] = {{0, "W010 020", "W020 000"}, {1, "W370 020", "W380 000"}, {2, "W190 160", "W200 180"}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        renew();
        set(keys::GsMode, c.mode);
        open();
        driver->Start(300, 350, 30);
        EXPECT_TRUE(driver->Move(10, 20));
        EXPECT_TRUE(driver->Move(20, -2));
        EXPECT_FALSE(driver->Move(30, -4));
        EXPECT_EQ(sent(2), (QStringList{QString::fromLatin1(c.inPass), QString::fromLatin1(c.atLos)}));
        driver->Close(false);
    }
}

TEST_F(DriverTest, StopAndRawCommands)
{
    start();
    open();
    driver->Stop();
    for (const char* command : {"L", "R", "U", "D", "A", "E"})
        driver->DoCmd(QString::fromLatin1(command));
    EXPECT_EQ(sent(7), (QStringList{"S", "L", "R", "U", "D", "A", "E"}));
}

TEST(DriverPosition, BothReplyFormsWithOffsetAndFlip)
{
    struct Case {
        const char* form;
        int az, el, offset;
        int rotatorAz, rotatorEl, antennaAz, antennaEl;
    };
    const Case cases[] = {
        {"A", 190, 140, 0, 190, 140, 10, 40}, {"B", 190, 140, 0, 190, 140, 10, 40},
        {"B", 370, 40, 0, 370, 40, 10, 40},   {"A", 370, 40, 0, 370, 40, 10, 40},
        {"A", 350, 30, 20, 350, 30, 10, 30},  {"B", 0, 0, 0, 0, 0, 0, 0},
        {"A", 450, 180, 0, 450, 180, 270, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " " << c.az << "/" << c.el << " offset " << c.offset);
        Gs232Simulator simulator({"--form", c.form, "--az", QString::number(c.az), "--el", QString::number(c.el)});
        ASSERT_TRUE(simulator.started());
        test::ScratchDir scratch;
        const QString file = scratch.file(QStringLiteral("Azelin.xml"));
        test::writePort(file, simulator.devicePath());
        test::writeGs232(file, keys::Offset, c.offset);
        test::RecordedMessages messages;
        TGS232 driver(messages);
        ASSERT_TRUE(driver.Open(file));
        // The answers to the set-up commands are taken while the event loop turns, as
        // they are before the program's first query.
        simulator.waitForCommands(3);
        QTest::qWait(100);
        // Twice: a reply's leftover never spoils the next query.
        for (int query = 0; query < 2; ++query) {
            int az = -1;
            int el = -1;
            EXPECT_TRUE(driver.GetPos(az, el));
            EXPECT_EQ(az, c.antennaAz);
            EXPECT_EQ(el, c.antennaEl);
            EXPECT_EQ(driver.AntennaAz(), c.antennaAz);
            EXPECT_EQ(driver.AntennaEl(), c.antennaEl);
            EXPECT_EQ(driver.RotatorAz(), c.rotatorAz);
            EXPECT_EQ(driver.RotatorEl(), c.rotatorEl);
        }
        EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'|').toStdString();
        driver.Close(false);
    }
}

TEST_F(DriverTest, AFailedQueryIsNeverAPosition)
{
    struct Case {
        const char* fault;
        QString message;
    };
    const Case cases[] = {
        {"silent", QStringLiteral("Error =")},
        {"garbage", QStringLiteral("Error =") + QString::fromLatin1("+0\x7f#x~?EL=\xff\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        messages.entries.clear();
        start({"--fault", c.fault, "--az", "100", "--el", "10"});
        set(keys::Offset, 30);
        open();
        int az = 0;
        int el = 0;
        EXPECT_FALSE(driver->GetPos(az, el));
        EXPECT_EQ(az, 999);
        EXPECT_EQ(el, 999);
        EXPECT_EQ(driver->AntennaAz(), 0);
        EXPECT_EQ(driver->RotatorAz(), 0);
        ASSERT_EQ(messages.entries.size(), 1u);
        EXPECT_EQ(messages.entries[0].text, c.message);
        EXPECT_EQ(messages.entries[0].icon, MessageIcon::Information);
        driver->Close(false);
    }
}

TEST_F(DriverTest, AQueryOnAClosedOrDeadLineFails)
{
    int az = 0;
    int el = 0;
    EXPECT_FALSE(driver->GetPos(az, el));
    EXPECT_EQ(az, 999);
    EXPECT_EQ(el, 999);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error =")});

    start({"--close-after", "3"}); // the line goes after Open's three commands
    open();
    ASSERT_TRUE(simulator->process().waitForFinished(3000));
    EXPECT_FALSE(driver->GetPos(az, el));
    EXPECT_EQ(az, 999);
    EXPECT_EQ(messages.texts(), (QStringList{"Error =", "Error ="}));
}

TEST_F(DriverTest, CloseParksOnlyWhenAllowedAndAskedForInTheFileAtThatMoment)
{
    struct Case {
        bool atOpen, atClose, goHP;
        QStringList expected;
    };
    const Case cases[] = {
        {true, true, true, {"W350 020", ""}},
        {true, true, false, {""}},
        {true, false, true, {""}},
        {false, true, true, {"W350 020", ""}},
    };
    start();
    set(keys::Offset, 10);
    set(keys::ParkingAz, 0);
    set(keys::ParkingEl, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.atOpen << c.atClose << c.goHP);
        set(keys::GoParking, c.atOpen);
        open();
        set(keys::GoParking, c.atClose);
        driver->Close(c.goHP);
        EXPECT_FALSE(driver->Opend());
        EXPECT_EQ(sentSettled(c.expected.size()), c.expected);
    }
    markNow();
    EXPECT_NO_THROW(driver->Close(true)); // closed already: nothing happens
    EXPECT_EQ(sentSettled(0), QStringList{});
}

TEST_F(DriverTest, ParkingWaitsHalfASecondWhileEventsGoOn)
{
    start();
    set(keys::ParkingAz, 400); // beyond 359 on an overlap rotator: sent as it is
    open();
    set(keys::ParkingEl, 45);  // read again when parking
    bool timerFired = false;
    QTimer::singleShot(100, [&] { timerFired = true; });
    QElapsedTimer clock;
    clock.start();
    driver->Close(true);
    EXPECT_GE(clock.elapsed(), 490);
    EXPECT_TRUE(timerFired);
    EXPECT_EQ(sent(2), (QStringList{"W400 045", ""}));
}

TEST_F(DriverTest, ADeadLineStillClosesTheDriver)
{
    start({"--close-after", "3"});
    open();
    ASSERT_TRUE(simulator->process().waitForFinished(3000));
    EXPECT_THROW(driver->Close(false), EComPort);
    EXPECT_FALSE(driver->Opend());

    start();
    open();
    EXPECT_TRUE(driver->Opend());
}

TEST_F(DriverTest, TheAntennaArrivesWhereItWasSent)
{
    start({"--speed-scale", "100", "--form", "B"});
    open();
    driver->Start(100, 150, 200);
    ASSERT_TRUE(driver->Move(120, 45));
    int az = 0;
    int el = 0;
    QElapsedTimer clock;
    clock.start();
    while (!(driver->GetPos(az, el) && az == 120 && el == 45) && clock.elapsed() < 5000)
        QTest::qWait(50);
    EXPECT_EQ(az, 120);
    EXPECT_EQ(el, 45);
}

} // namespace
} // namespace azelin

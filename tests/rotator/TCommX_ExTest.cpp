#include "rotator/EComPort.h"
#include "rotator/RotatorSettings.h"
#include "rotator/TCommX_Ex.h"
#include "tests/rotator/SettingsFile.h"
#include "tests/support/Gs232Simulator.h"
#include "tests/rotator/RecordedFailures.h"
#include "tests/support/ScratchDir.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <termios.h>

namespace azelin {
namespace {

using test::Gs232Simulator;

const QString replyA = QStringLiteral("+0000+0000\r\n");

// Waits until `count` characters wait on the port's line, unread. The event loop
// stays still meanwhile: turning it would let the port take them in.
bool waitForWaiting(const TCPortX& port, int count)
{
    const QDeadlineTimer deadline(3000);
    int waiting = 0;
    while (ioctl(port.Handle(), FIONREAD, &waiting) == 0 && waiting < count && !deadline.hasExpired())
        QThread::msleep(1);
    return waiting >= count;
}

// A link to a simulator started with the given options, its port written into a fresh
// settings file.
class LinkTest : public testing::Test {
protected:
    void start(const QStringList& options = {})
    {
        simulator = std::make_unique<Gs232Simulator>(options);
        ASSERT_TRUE(simulator->started()) << "gs232-sim did not start: " << Gs232Simulator::executable().toStdString();
        test::writePort(settingsFile, simulator->devicePath());
    }

    void open()
    {
        ASSERT_TRUE(link.Open(readRotatorSettings(settingsFile).serial)) << testing::PrintToString(failures.entries);
    }

    test::ScratchDir scratch;
    QString settingsFile = scratch.file(QStringLiteral("Azelin.xml"));
    test::RecordedFailures failures;
    TCommX_Ex link{failures.handler()};
    std::unique_ptr<Gs232Simulator> simulator;
};

TEST_F(LinkTest, LineSettingsComeFromTheFileAndReachTheDevice)
{
    start();
    namespace com = settings::com;
    test::writeSetting(settingsFile, com::BaudRate, "19200");
    test::writeSetting(settingsFile, com::DataBits, "7");
    test::writeSetting(settingsFile, com::Parity, "even");
    test::writeSetting(settingsFile, com::StopBits, "2");
    test::writeSetting(settingsFile, com::FlowControl, "software");
    open();

    const TCPortX& port = *link.Port();
    EXPECT_EQ(port.BaudRate(), "19200");
    EXPECT_EQ(port.DataBits(), "7");
    EXPECT_EQ(port.Parity(), "Even");
    EXPECT_EQ(port.StopBits(), "2");
    EXPECT_EQ(port.FlowControl(), "Software");

    termios mode{};
    ASSERT_EQ(tcgetattr(port.Handle(), &mode), 0);
    // A pseudo-terminal always runs eight bits without parity, so those two are seen
    // only as read back above.
    EXPECT_EQ(cfgetospeed(&mode), speed_t(B19200));
    EXPECT_TRUE(mode.c_cflag & CSTOPB);
    EXPECT_TRUE(mode.c_iflag & IXON);
    EXPECT_TRUE(mode.c_iflag & IXOFF);
    EXPECT_FALSE(mode.c_cflag & CRTSCTS);
}

TEST_F(LinkTest, UnknownSettingTextsFallBackAndCustomRunsAt9600)
{
    start();
    namespace com = settings::com;
    struct Case {
        const char* baud;
        const char* readBack;
    };
    for (const Case& c : {Case{"Custom", "Custom"}, Case{"9601", "9600"}}) {
        SCOPED_TRACE(c.baud);
        test::writeSetting(settingsFile, com::BaudRate, c.baud);
        test::writeSetting(settingsFile, com::DataBits, "9");
        test::writeSetting(settingsFile, com::Parity, "bogus");
        test::writeSetting(settingsFile, com::StopBits, "3");
        test::writeSetting(settingsFile, com::FlowControl, "rts");
        open();
        const TCPortX& port = *link.Port();
        EXPECT_EQ(port.BaudRate(), QString::fromLatin1(c.readBack));
        EXPECT_EQ(port.DataBits(), "8");
        EXPECT_EQ(port.Parity(), "None");
        EXPECT_EQ(port.StopBits(), "1");
        EXPECT_EQ(port.FlowControl(), "None"); // "Custom" on a fresh port: nothing on

        termios mode{};
        ASSERT_EQ(tcgetattr(port.Handle(), &mode), 0);
        EXPECT_EQ(cfgetospeed(&mode), speed_t(B9600));
        EXPECT_FALSE(mode.c_cflag & (CSTOPB | CRTSCTS));
        EXPECT_FALSE(mode.c_iflag & (IXON | IXOFF));
        link.Close();
    }
}

TEST_F(LinkTest, APortThatDoesNotExistIsReportedAndTheLinkStaysClosed)
{
    start();
    test::writePort(settingsFile, QStringLiteral("ttyAZELIN_NONE"));
    EXPECT_FALSE(link.Open(readRotatorSettings(settingsFile).serial));
    EXPECT_FALSE(link.Opened());
    EXPECT_EQ(failures.entries, std::vector{test::portWillNotOpen("ttyAZELIN_NONE")});
    EXPECT_THROW(link.Send(QStringLiteral("S")), EComPort);

    // A later open starts afresh with the file as it is then.
    test::writePort(settingsFile, simulator->devicePath());
    open();
    EXPECT_TRUE(link.Opened());
}

TEST_F(LinkTest, WithoutAComNodeTheDefaultPortIsTried)
{
    EXPECT_FALSE(link.Open(readRotatorSettings(settingsFile).serial));
    EXPECT_EQ(failures.entries, std::vector{test::portWillNotOpen("COM3")});
}

TEST_F(LinkTest, SendEndsEveryCommandWithACarriageReturn)
{
    start();
    open();
    link.Send(QStringLiteral("S"));
    link.Send(QString());
    link.Send(QStringLiteral("A") + QChar(0x010D) + QStringLiteral("B")); // low byte 13 must not end the line
    link.Send(QStringLiteral("X4"));
    EXPECT_EQ(simulator->waitForCommands(4), (QStringList{"S", "", "A?B", "X4"}));
}

TEST_F(LinkTest, ASilentLineEndsTheReadAfterItsTotalTimeOut)
{
    start({QStringLiteral("--fault"), QStringLiteral("silent")});
    open();
    link.Send(QStringLiteral("C2"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(link.Recv(15), QString());
    const qint64 elapsed = clock.elapsed();
    EXPECT_GE(elapsed, 240);
    EXPECT_LT(elapsed, 750);
}

TEST_F(LinkTest, AReadEndsAtItsLengthOrAGapAfterTheLastCharacter)
{
    start();
    open();
    link.Send(QStringLiteral("C2"));
    EXPECT_EQ(link.Recv(5), QStringLiteral("+0000"));

    // Asked for far more than comes: the gap after the reply ends the read long before
    // the total time-out of 100 + 10 × 100 ms.
    link.Send(QStringLiteral("C2"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(link.Recv(100), replyA) << "what the first read left over is not in the second";
    const qint64 elapsed = clock.elapsed();
    EXPECT_GE(elapsed, 90);
    EXPECT_LT(elapsed, 800);
}

// The reply to a query that came after its read gave up belongs to that query: the
// read of the next one, whose own reply is late too, ends empty.
TEST_F(LinkTest, ALateReplyNeverReachesTheReadOfTheNextCommand)
{
    start({QStringLiteral("--reply-delay"), QStringLiteral("400")});
    open();
    link.Send(QStringLiteral("C2"));
    EXPECT_EQ(link.Recv(15), QString());
    ASSERT_TRUE(waitForWaiting(*link.Port(), int(replyA.size()))) << "the late reply came";
    link.Send(QStringLiteral("C2"));
    EXPECT_EQ(link.Recv(15), QString());
}

TEST_F(LinkTest, LeftoversAndUnreadRepliesNeverReachTheNextRecv)
{
    start({QStringLiteral("--form"), QStringLiteral("B")});
    open();
    const QString firstFifteen = QStringLiteral("AZ=000  EL=000\r");
    link.Send(QStringLiteral("C2"));
    EXPECT_EQ(link.Recv(15), firstFifteen); // the LF stays behind
    link.Send(QStringLiteral("C2"));
    EXPECT_EQ(link.Recv(15), firstFifteen);

    // A whole reply nobody read is dropped when the next command goes out.
    link.Send(QStringLiteral("C"));
    ASSERT_TRUE(waitForWaiting(*link.Port(), int(QStringLiteral("AZ=000\r\n").size())));
    link.Send(QStringLiteral("C2"));
    EXPECT_EQ(link.Recv(15), firstFifteen);
}

TEST_F(LinkTest, ClearDiscardsWhatIsWaiting)
{
    start();
    open();
    link.Send(QStringLiteral("C2"));
    ASSERT_TRUE(waitForWaiting(*link.Port(), int(replyA.size())));
    link.Clear();
    EXPECT_EQ(link.Recv(15), QString());

    // What was sent is gone already: a Clear right behind it does not take it back.
    link.Send(QString());
    link.Clear();
    link.Send(QStringLiteral("X3"));
    link.Clear();
    EXPECT_EQ(simulator->waitForCommands(3), (QStringList{"C2", "", "X3"}));
}

TEST_F(LinkTest, AClosedLinkRefusesEveryOperation)
{
    EXPECT_THROW(link.Send(QStringLiteral("S")), EComPort);
    EXPECT_THROW(link.Recv(15), EComPort);
    EXPECT_THROW(link.Clear(), EComPort);
    start();
    open();
    link.Close();
    EXPECT_FALSE(link.Opened());
    EXPECT_THROW(link.Send(QStringLiteral("S")), EComPort);
}

TEST_F(LinkTest, ALineThatGoesAwayRaisesAPortError)
{
    start({QStringLiteral("--close-after"), QStringLiteral("1")});
    open();
    link.Send(QStringLiteral("S"));
    ASSERT_TRUE(simulator->process().waitForFinished(3000));
    EXPECT_THROW(
        {
            link.Send(QStringLiteral("C2"));
            link.Recv(15);
        },
        EComPort);
}

} // namespace
} // namespace azelin

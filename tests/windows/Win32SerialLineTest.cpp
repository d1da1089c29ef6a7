#include "rotator/EComPort.h"
#include "rotator/Gs232Protocol.h"
#include "rotator/TCPortX.h"

#include <QFile>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace azelin {
namespace {

// The rotator's port on the Win32 serial calls, against the controller simulator on a
// pseudo-terminal that the Wine prefix maps as a COM port (tests/windows/with-controller
// starts both and names them here).
QString controllerPort()
{
    return qEnvironmentVariable("AZELIN_TEST_PORT");
}

QByteArray commandLog()
{
    QFile log(qEnvironmentVariable("AZELIN_TEST_COMMAND_LOG"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

class Win32SerialLineTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(controllerPort().isEmpty()) << "run through tests/windows/with-controller";
        port.SetPort(controllerPort());
        port.SetBaudRate(QStringLiteral("9600"));
        port.SetDataBits(QStringLiteral("8"));
        port.SetParity(QStringLiteral("NONE"));
        port.SetStopBits(QStringLiteral("1"));
        port.SetFlowControl(QStringLiteral("NONE"));
    }

    QString query(const QString& command)
    {
        port.SendStr(command + u'\r');
        return port.RecvStr(32, gs232::positionReplyComplete);
    }

    TCPortX port;
};

TEST_F(Win32SerialLineTest, ControllerAnswersOverTheComPortAndHearsEveryCommand)
{
    ASSERT_NO_THROW(port.Open());
    port.Clear();
    const QString first = query(QStringLiteral("C2"));
    const auto position = gs232::parsePositionReply(first);
    ASSERT_TRUE(position.has_value()) << "reply: " << first.toStdString();

    // A go-to is taken and the controller's next answer comes whole, not mixed with the last.
    port.SendStr(QStringLiteral("W005 003\r"));
    const QString second = query(QStringLiteral("C2"));
    EXPECT_TRUE(gs232::parsePositionReply(second).has_value()) << "reply: " << second.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return commandLog().contains("W005 003"); }, 5000))
        << "the controller's log: " << commandLog().toStdString();
    port.Close();
}

TEST_F(Win32SerialLineTest, ReadWithNothingToComeEndsEmptyAndTheLineStaysUsable)
{
    ASSERT_NO_THROW(port.Open());
    port.Clear();
    EXPECT_EQ(port.RecvStr(12), QString()) << "the controller says nothing unasked";
    EXPECT_TRUE(gs232::parsePositionReply(query(QStringLiteral("C2"))).has_value());
}

TEST_F(Win32SerialLineTest, WhatAReadLeavesOverNeverReachesTheNextRead)
{
    ASSERT_NO_THROW(port.Open());
    port.Clear();
    port.SendStr(QStringLiteral("C2\r"));
    EXPECT_EQ(port.RecvStr(5).size(), 5);
    const QString next = query(QStringLiteral("C2"));
    EXPECT_TRUE(gs232::parsePositionReply(next).has_value()) << "reply: " << next.toStdString();
}

TEST_F(Win32SerialLineTest, PortThatDoesNotExistFailsToOpenNamingIt)
{
    port.SetPort(QStringLiteral("COM42"));
    try {
        port.Open();
        FAIL() << "COM42 opened";
    } catch (const EComPort& failure) {
        EXPECT_TRUE(failure.text().contains(QStringLiteral("COM42"))) << failure.text().toStdString();
    }
    EXPECT_THROW(port.SendStr(QStringLiteral("C2\r")), EComPort) << "nothing is sent on a port that did not open";
}

} // namespace
} // namespace azelin

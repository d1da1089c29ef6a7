#include "tests/support/Gs232Simulator.h"
#include "tests/support/RawSerialClient.h"
#include "tests/support/ScratchDir.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace azelin {
namespace {

using test::Gs232Simulator;
using test::RawSerialClient;

constexpr int pluggedMs = 2000;
constexpr int unpluggedMs = 500;

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

// Asks for the position until the answer is the one wanted or the time runs out,
// and gives the last answer.
QByteArray waitForPosition(RawSerialClient& client, const QByteArray& wanted, int timeoutMs)
{
    QByteArray answer;
    waitUntil([&] {
        answer = client.send("C2\r") ? client.receive(wanted.size()) : QByteArray();
        return answer == wanted || client.lineEnded();
    }, timeoutMs);
    return answer;
}

class Gs232SimUnplug : public testing::Test {
protected:
    void SetUp() override
    {
        simulator = std::make_unique<Gs232Simulator>(QStringList{
            "--speed-scale", "100", "--link", link, "--path-file", pathFile,
            "--unplug-at", QString::number(pluggedMs / 1000.0), "--unplug-for", QString::number(unpluggedMs / 1000.0)});
        ASSERT_TRUE(simulator->started());
    }

    // Waits for the line under the client to go, then for the next one to come, and
    // checks that every way of finding the line has followed; gives the new device.
    QString followUnplugAndReplug(RawSerialClient& client, const QString& oldDevice)
    {
        EXPECT_EQ(client.receive(1, pluggedMs + 3000), QByteArray());
        EXPECT_TRUE(client.lineEnded());
        QElapsedTimer unplugged;
        unplugged.start();
        EXPECT_FALSE(client.send("C2\r"));
        // The kernel wakes the client before it takes the device's name away.
        EXPECT_TRUE(waitUntil([&] { return !QFileInfo::exists(oldDevice); }, 1000));
        EXPECT_TRUE(waitUntil([&] { return !QFileInfo(link).isSymLink(); }, 1000));

        const QString device = simulator->nextDevicePath(unpluggedMs + 3000);
        EXPECT_GE(unplugged.elapsed(), unpluggedMs * 9 / 10);
        EXPECT_TRUE(device.startsWith(QStringLiteral("/dev/"))) << device.toStdString();
        // The old device is still held open by the client, so its name cannot come back.
        EXPECT_NE(device, oldDevice);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), device);
        EXPECT_EQ(test::ScratchDir::read(pathFile).trimmed(), device.toLocal8Bit());
        return device;
    }

    test::ScratchDir scratch;
    const QString link = scratch.file(QStringLiteral("rotator"));
    const QString pathFile = scratch.file(QStringLiteral("device.txt"));
    std::unique_ptr<Gs232Simulator> simulator;
};

TEST_F(Gs232SimUnplug, ThePluggedInAgainLineFindsTheControllerWhereItWas)
{
    const QByteArray turned("+0090+0045\r\n");
    RawSerialClient first(link);
    ASSERT_TRUE(first.isOpen());
    ASSERT_TRUE(first.send("W090 045\r"));
    ASSERT_EQ(first.receive(1), QByteArray("\r"));
    ASSERT_EQ(waitForPosition(first, turned, pluggedMs), turned);

    const QString second = followUnplugAndReplug(first, simulator->devicePath());
    RawSerialClient afterReplug(link);
    ASSERT_TRUE(afterReplug.isOpen());
    ASSERT_TRUE(afterReplug.send("C2\r"));
    EXPECT_EQ(afterReplug.receive(turned.size()), turned);

    // The same again after the next stretch plugged in.
    const QString third = followUnplugAndReplug(afterReplug, second);
    RawSerialClient afterSecondReplug(link);
    ASSERT_TRUE(afterSecondReplug.isOpen());
    ASSERT_TRUE(afterSecondReplug.send("C2\r"));
    EXPECT_EQ(afterSecondReplug.receive(turned.size()), turned);

    const QStringList commands = simulator->commands();
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.first(), QStringLiteral("W090 045"));
    EXPECT_EQ(commands.mid(commands.size() - 2), (QStringList{"C2", "C2"}));
}

} // namespace
} // namespace azelin

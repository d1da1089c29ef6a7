#include "tests/support/Gs232Simulator.h"
#include "tests/support/ScratchDir.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace azelin {
namespace {

using test::Gs232Simulator;

// A client that opens the device as any serial program does, raw, and closes it again.
class RawClient {
public:
    explicit RawClient(const QString& device)
        : m_fd(::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY))
    {
        termios mode{};
        if (m_fd >= 0 && tcgetattr(m_fd, &mode) == 0) {
            cfmakeraw(&mode);
            tcsetattr(m_fd, TCSANOW, &mode);
        }
    }
    ~RawClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool send(const QByteArray& bytes) { return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size(); }

    // Reads until `count` bytes came, the line ended, or the time ran out.
    QByteArray receive(qsizetype count, int timeoutMs = 2000)
    {
        QByteArray bytes;
        pollfd watch{m_fd, POLLIN, 0};
        while (bytes.size() < count && ::poll(&watch, 1, timeoutMs) > 0) {
            char buffer[64];
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0) {
                m_ended = true;
                break;
            }
            bytes.append(buffer, got);
        }
        return bytes;
    }
    bool lineEnded() const { return m_ended; }

private:
    int m_fd;
    bool m_ended = false;
};

TEST(Gs232SimProcess, AnnouncesItsDeviceOnStdoutAndInTheFileAsked)
{
    test::ScratchDir scratch;
    const QString pathFile = scratch.file(QStringLiteral("device.txt"));
    Gs232Simulator simulator({"--path-file", pathFile});
    ASSERT_TRUE(simulator.started());
    EXPECT_TRUE(simulator.devicePath().startsWith(QStringLiteral("/dev/")));
    EXPECT_TRUE(QFileInfo::exists(simulator.devicePath()));
    EXPECT_EQ(test::ScratchDir::read(pathFile).trimmed(), simulator.devicePath().toLocal8Bit());
}

TEST(Gs232SimProcess, ServesClientAfterClientAndLogsEveryCommand)
{
    Gs232Simulator simulator({"--az", "12", "--el", "34"});
    ASSERT_TRUE(simulator.started());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        RawClient client(simulator.devicePath());
        ASSERT_TRUE(client.isOpen());
        // An empty line is harmless; a LF behind the CR is ignored.
        ASSERT_TRUE(client.send("\rS\r\nC2\r"));
        EXPECT_EQ(client.receive(13), QByteArray("\r+0012+0034\r\n"));
    }
    const QStringList commands = simulator.waitForCommands(9);
    EXPECT_EQ(commands.mid(0, 3), (QStringList{"", "S", "C2"}));
    EXPECT_EQ(commands.size(), 9);

    QFile log(simulator.logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString firstLine = QString::fromLatin1(log.readLine());
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}\t\n$)")).match(firstLine).hasMatch())
        << firstLine.toStdString();
}

TEST(Gs232SimProcess, ClosesTheLineAfterTheCommandsAskedFor)
{
    Gs232Simulator simulator({"--close-after", "2"});
    ASSERT_TRUE(simulator.started());
    RawClient client(simulator.devicePath());
    ASSERT_TRUE(client.isOpen());
    ASSERT_TRUE(client.send("S\rC2\rC2\r"));
    EXPECT_EQ(client.receive(100), QByteArray("\r+0000+0000\r\n"));
    EXPECT_TRUE(client.lineEnded());
    ASSERT_TRUE(simulator.process().waitForFinished(3000));
    EXPECT_EQ(simulator.process().exitCode(), 0);
    EXPECT_EQ(simulator.commands(), (QStringList{"S", "C2"}));
}

TEST(Gs232SimProcess, RefusesBadOptions)
{
    for (const QStringList& options : {QStringList{"--form", "C"}, QStringList{"--max-az", "400"},
                                       QStringList{"--fault", "loud"}, QStringList{"--speed-scale", "fast"}}) {
        SCOPED_TRACE(options.join(u' ').toStdString());
        QProcess process;
        process.start(Gs232Simulator::executable(), options);
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_FALSE(process.readAllStandardError().isEmpty());
    }
}

} // namespace
} // namespace azelin

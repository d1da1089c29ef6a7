#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace azelin::test {

// A client that opens the device as any serial program does, raw, and closes it again.
class RawSerialClient {
public:
    explicit RawSerialClient(const QString& device)
        : m_fd(::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY))
    {
        termios mode{};
        if (m_fd >= 0 && tcgetattr(m_fd, &mode) == 0) {
            cfmakeraw(&mode);
            tcsetattr(m_fd, TCSANOW, &mode);
        }
    }
    ~RawSerialClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawSerialClient(const RawSerialClient&) = delete;
    RawSerialClient& operator=(const RawSerialClient&) = delete;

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

} // namespace azelin::test

#include "tools/gs232-sim/PtyLine.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace azelin::sim {

namespace {

[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

} // namespace

PtyLine::PtyLine()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0)
        fail("posix_openpt");
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        close();
        fail("grantpt/unlockpt");
    }
    const char* name = ptsname(m_master);
    if (name == nullptr) {
        close();
        fail("ptsname");
    }
    m_devicePath = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        close();
        fail("open slave");
    }
    // Raw from the start: a cooked line would echo our replies back to us as commands
    // until the first client sets its own mode.
    termios mode{};
    if (tcgetattr(m_slave, &mode) == 0) {
        cfmakeraw(&mode);
        tcsetattr(m_slave, TCSANOW, &mode);
    }
}

PtyLine::~PtyLine()
{
    close();
}

QByteArray PtyLine::readAvailable()
{
    QByteArray bytes;
    char buffer[512];
    while (m_master >= 0) {
        const ssize_t count = ::read(m_master, buffer, sizeof buffer);
        if (count <= 0)
            break;
        bytes.append(buffer, count);
    }
    return bytes;
}

QByteArray PtyLine::read(qsizetype maxBytes)
{
    QByteArray bytes(maxBytes, Qt::Uninitialized);
    const ssize_t count = m_master >= 0 && maxBytes > 0 ? ::read(m_master, bytes.data(), size_t(maxBytes)) : 0;
    bytes.resize(count > 0 ? qsizetype(count) : 0);
    return bytes;
}

void PtyLine::write(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (m_master >= 0 && done < bytes.size()) {
        const ssize_t count = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (count <= 0)
            return;
        done += count;
    }
}

void PtyLine::close()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = -1;
    m_master = -1;
}

} // namespace azelin::sim

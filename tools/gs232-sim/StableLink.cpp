#include "tools/gs232-sim/StableLink.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace azelin::sim {

StableLink::StableLink(const QString& linkPath)
    : m_linkPath(linkPath)
{
}

StableLink::~StableLink()
{
    remove();
}

bool StableLink::pointAt(const QString& devicePath, QString& error)
{
    // Made beside the final name, so the rename stays within one file system.
    const QByteArray temporary =
        (m_linkPath + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid())).toLocal8Bit();
    ::unlink(temporary.constData());
    if (::symlink(devicePath.toLocal8Bit().constData(), temporary.constData()) != 0
        || ::rename(temporary.constData(), m_linkPath.toLocal8Bit().constData()) != 0) {
        error = QStringLiteral("cannot link %1 to %2: %3").arg(m_linkPath, devicePath, QString::fromLocal8Bit(std::strerror(errno)));
        ::unlink(temporary.constData());
        return false;
    }
    m_present = true;
    return true;
}

void StableLink::remove()
{
    if (m_present)
        ::unlink(m_linkPath.toLocal8Bit().constData());
    m_present = false;
}

} // namespace azelin::sim

#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace azelin {

QString SingleInstance::defaultFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

#ifdef _WIN32

SingleInstance::SingleInstance(const QString&) {}

// The handle is never closed: the end of the process releases the mutex.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    m_handle = CreateMutexW(nullptr, FALSE, L"MutexAzelinEx");
    return WaitForSingleObject(m_handle, 0) != WAIT_TIMEOUT;
}

#else

SingleInstance::SingleInstance(const QString& folder)
    : m_path(QDir(folder).filePath(QString::fromLatin1(name)))
{
}

SingleInstance::~SingleInstance()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SingleInstance::acquire()
{
    if (m_fd < 0)
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return true;
    int result = 0;
    do {
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno != EWOULDBLOCK;
}

#endif

} // namespace azelin

#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef _WIN32
#include "platform/ExecutablePath.h"
#include "platform/SettingsLocation.h"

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

// A file that does not exist yet (the first start creates it) is known by its
// folder's resolved path, so that a copy started before it exists and one after
// meet all the same.
QString SingleInstance::identity(const QString& settingsFile)
{
    const QFileInfo file(settingsFile);
    QString path = file.canonicalFilePath();
    if (path.isEmpty()) {
        const QString folder = file.absoluteDir().canonicalPath();
        path = (folder.isEmpty() ? file.absolutePath() : folder) + u'/' + file.fileName();
    }
#ifdef _WIN32
    path = path.toCaseFolded();
#endif
    return path;
}

QString SingleInstance::guardName(const QString& settingsFile)
{
    const QByteArray hash = QCryptographicHash::hash(identity(settingsFile).toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(name) + u'-' + QString::fromLatin1(hash.toHex());
}

#ifdef _WIN32

SingleInstance::SingleInstance(const QString& settingsFile, const QString&) : m_settingsFile(settingsFile) {}

// The handles are never closed: the end of the process releases the mutexes.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    if (identity(settingsFileBesideExecutable(executablePath())) == identity(m_settingsFile)) {
        m_besideProgramHandle = CreateMutexW(nullptr, FALSE, L"MutexAzelinEx");
        WaitForSingleObject(m_besideProgramHandle, 0);
    }
    m_handle = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(guardName(m_settingsFile).utf16()));
    return WaitForSingleObject(m_handle, 0) != WAIT_TIMEOUT;
}

#else

SingleInstance::SingleInstance(const QString& settingsFile, const QString& folder)
    : m_path(QDir(folder).filePath(guardName(settingsFile)))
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

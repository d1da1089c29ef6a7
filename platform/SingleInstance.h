#pragma once

#include <QString>

namespace azelin {

// Keeps a second copy of the program from running. Windows: the named mutex
// "MutexAzelinEx". Elsewhere: an exclusive lock on a file of that name in the
// given folder; the kernel drops the lock when the holder dies, so a killed
// instance never blocks the next start.
//
// The lock is held until the object goes, which is the end of the process.
class SingleInstance {
public:
    static constexpr const char* name = "MutexAzelinEx";

    // The folder of the lock file: the per-user runtime folder, or the temporary
    // folder where there is none.
    static QString defaultFolder();

    explicit SingleInstance(const QString& folder = defaultFolder());
    ~SingleInstance();

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False only when another live instance holds the guard. A guard that cannot
    // be created or waited on lets start-up go on, as the mutex wait does.
    bool acquire();

private:
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    QString m_path;
    int m_fd = -1;
#endif
};

} // namespace azelin

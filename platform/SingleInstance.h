#pragma once

#include <QString>

namespace azelin {

// Keeps a second copy of the program from running on the same settings file, so that
// a PC can drive two rotators, each copy with its own settings file (beside its own
// copy of the program, or named with --settings). The guard is named after the
// file's identity: "MutexAzelinEx-" and a hash of its full path, links resolved
// (letter case folded on Windows), so that two spellings of one file meet.
//
// Windows: named mutexes. A copy whose settings file is the one beside the program
// also holds "MutexAzelinEx", the name the guard has always had, unless another copy
// beside its own program holds it already. Elsewhere: an exclusive lock on a file of
// the guard's name in the given folder; the kernel drops the lock when the holder
// dies, so a killed instance never blocks the next start.
//
// The guard is held until the object goes, which is the end of the process.
class SingleInstance {
public:
    static constexpr const char* name = "MutexAzelinEx";

    // The folder of the lock file: the per-user runtime folder, or the temporary
    // folder where there is none.
    static QString defaultFolder();
    // The settings file's identity, and the guard's name made from it.
    static QString identity(const QString& settingsFile);
    static QString guardName(const QString& settingsFile);

    explicit SingleInstance(const QString& settingsFile, const QString& folder = defaultFolder());
    ~SingleInstance();

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False only when another live instance holds the guard. A guard that cannot
    // be created or waited on lets start-up go on, as the mutex wait does.
    bool acquire();

private:
#ifdef _WIN32
    QString m_settingsFile;
    void* m_handle = nullptr;
    void* m_besideProgramHandle = nullptr;
#else
    QString m_path;
    int m_fd = -1;
#endif
};

} // namespace azelin

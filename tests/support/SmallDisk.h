#pragma once

#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>
#include <sys/mount.h>

namespace azelin::test {

// A folder on a disk that fills after a few kilobytes: a tmpfs of that size mounted
// there where the test may mount one (as root), or else a limit on the size of any
// file this process writes, which fails the write past it the same way.
class SmallDisk {
public:
    SmallDisk(const QString& folder, int kilobytes) : m_folder(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            options.constData())
            == 0;
        if (!m_mounted)
            m_limit = std::make_unique<FileSizeLimit>(rlim_t(kilobytes) * 1024);
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
    std::unique_ptr<FileSizeLimit> m_limit;
};

} // namespace azelin::test

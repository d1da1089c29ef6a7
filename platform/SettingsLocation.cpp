#include "platform/SettingsLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

namespace azelin {

QString settingsFileBesideExecutable(const QString& executablePath)
{
    const qsizetype folderEnd = std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\')) + 1;
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    const qsizetype end = dot >= folderEnd ? dot : executablePath.size();
    return executablePath.left(end) + QStringLiteral(".xml");
}

namespace {

// The folders a package installs programs into belong to the package manager: the
// settings go elsewhere even for the superuser, who could write there.
bool systemProgramFolder(const QString& folder)
{
    static const QStringList folders = {QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin"), QStringLiteral("/bin")};
    return folders.contains(folder);
}

} // namespace

QString settingsFilePath(const QString& executablePath)
{
    const QString beside = settingsFileBesideExecutable(executablePath);
    const QFileInfo besideInfo(beside);
    const QString folder = besideInfo.absolutePath();
    if (besideInfo.exists() || (QFileInfo(folder).isWritable() && !systemProgramFolder(folder)))
        return beside;
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(userFolder);
    return QDir(userFolder).filePath(QStringLiteral("azelin.xml"));
}

} // namespace azelin

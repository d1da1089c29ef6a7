#include "platform/SettingsLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace azelin {

QString settingsFileBesideExecutable(const QString& executablePath)
{
    const qsizetype folderEnd = std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\')) + 1;
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    const qsizetype end = dot >= folderEnd ? dot : executablePath.size();
    return executablePath.left(end) + QStringLiteral(".xml");
}

QString settingsFilePath(const QString& executablePath)
{
    const QString beside = settingsFileBesideExecutable(executablePath);
    const QFileInfo besideInfo(beside);
    if (besideInfo.exists() || QFileInfo(besideInfo.absolutePath()).isWritable())
        return beside;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("azelin.xml"));
}

} // namespace azelin

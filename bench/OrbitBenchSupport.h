#pragma once

#include "orbit/TOrbit.h"
#include "platform/UserMessages.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace azelin::bench {

// The real element sets kept for tests.
inline QString realElementsFile()
{
    return QStringLiteral(AZELIN_DATA_DIR "/elements.txt");
}

class NoMessages : public UserMessages {
public:
    void show(MessageIcon, const QString&) override {}
};

// Writes a CALSAT32 INI file for the observer into dir and reads it into orbit.
inline bool observeFrom(TOrbit& orbit, const QTemporaryDir& dir, double latitudeDeg, double longitudeDeg)
{
    const QString path = dir.filePath(QStringLiteral("observer.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("[MYQTH]\nMyIdo=%1\nMyKeido=%2\nMyTakasa=40\n")
                   .arg(latitudeDeg)
                   .arg(longitudeDeg)
                   .toUtf8());
    file.close();
    return orbit.SetObsPoint(QStringLiteral("CALSAT32"), path);
}

} // namespace azelin::bench

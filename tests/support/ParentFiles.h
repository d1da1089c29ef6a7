#pragma once

#include "tests/support/ScratchDir.h"

#include <QByteArray>
#include <QString>

namespace azelin::test {

// Writes a parent INI file in the CALSAT32 layout for an observer in degrees and
// metres, and returns its path.
inline QString writeObserverIni(const ScratchDir& dir, double latitudeDeg, double longitudeDeg, double heightM)
{
    const QString text = QStringLiteral("[MYQTH]\r\nMyIdo=%1\r\nMyKeido=%2\r\nMyTakasa=%3\r\n"
                                        "[TIMEOFFSET]\r\nTimeOffset=32400\r\nChrLST=JST\r\n")
                             .arg(latitudeDeg, 0, 'g', 17)
                             .arg(longitudeDeg, 0, 'g', 17)
                             .arg(heightM, 0, 'g', 17);
    return dir.write(QStringLiteral("observer.ini"), text.toUtf8());
}

// The values of one element set as an elements file writes them.
struct TleValues {
    int year = 19;
    double day = 13.5;
    double inclination = 51.6;
    double node = 100;
    int eccentricityDigits = 5000;
    double perigee = 90;
    double anomaly = 0;
    double meanMotion = 15.5;
    int revolution = 10000;
};

// A line of 68 columns with its checksum after it.
inline QString withChecksum(const QString& line)
{
    int sum = 0;
    for (const QChar c : line.left(68))
        sum += c.isDigit() ? c.digitValue() : c == u'-' ? 1 : 0;
    return line.left(68) + QString::number(sum % 10);
}

// A name line and the two element lines in their fixed columns.
inline QByteArray tleText(const QString& name, const TleValues& v)
{
    const QString line1 = withChecksum(QString::asprintf("1 99999U 19001A   %02d%012.8f  .00000000  00000-0  00000-0 0  999",
                                                         v.year, v.day));
    const QString line2 = withChecksum(QString::asprintf("2 99999 %8.4f %8.4f %07d %8.4f %8.4f %11.8f%5d", v.inclination,
                                                         v.node, v.eccentricityDigits, v.perigee, v.anomaly, v.meanMotion,
                                                         v.revolution));
    return (name + QStringLiteral("\r\n") + line1 + QStringLiteral("\r\n") + line2 + QStringLiteral("\r\n")).toUtf8();
}

} // namespace azelin::test

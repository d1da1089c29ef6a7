#pragma once

#include "orbit/Kepler.h"
#include "orbit/OrbitConstants.h"
#include "orbit/OrbitTypes.h"
#include "orbit/TimeConversions.h"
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

// A name line and the two element lines in their fixed columns.
inline QByteArray tleText(const QString& name, const TleValues& v)
{
    const QString line1 = QString::asprintf("1 99999U 19001A   %02d%012.8f  .00000000  00000-0  00000-0 0  9990",
                                            v.year, v.day);
    const QString line2 = QString::asprintf("2 99999 %8.4f %8.4f %07d %8.4f %8.4f %11.8f%5d0", v.inclination, v.node,
                                            v.eccentricityDigits, v.perigee, v.anomaly, v.meanMotion, v.revolution);
    return (name + QStringLiteral("\r\n") + line1 + QStringLiteral("\r\n") + line2 + QStringLiteral("\r\n")).toUtf8();
}

// The worked example: 51.6° inclination, 15.5 revolutions per day, epoch 2019 day
// 13.5, seen from latitude 35°, longitude 139°, height 35 m.
inline constexpr double kExampleLatitude = 35;
inline constexpr double kExampleLongitude = 139;
inline constexpr double kExampleHeightM = 35;

inline TOrbitalElments workedExampleSet()
{
    TOrbitalElments set;
    set.Epoch = EncodeDate(2019, 1, 1) + 13.5 - 1;
    set.Inclination = 51.6 * kDegToRad;
    set.RAAN = 100 * kDegToRad;
    set.Eccentricity = 0.0005;
    set.ARGP = 90 * kDegToRad;
    set.MeanAnomaly = 0;
    set.MeanMotion = 15.5 * kTwoPi;
    set.EpochRev = 10000;
    set.MajorAxis = MajorAxisOf(set.MeanMotion);
    return set;
}

// A circular equatorial orbit of one sidereal day whose satellite hangs at the
// given east longitude (degrees) from its epoch on.
inline TOrbitalElments geostationarySet(TDateTime epoch, double longitudeDeg)
{
    TOrbitalElments set;
    set.Epoch = epoch;
    set.MeanMotion = 1.00273791 * kTwoPi;
    set.MeanAnomaly = SiderealTime(epoch, 0) * kTwoPi + longitudeDeg * kDegToRad;
    set.MajorAxis = MajorAxisOf(set.MeanMotion);
    return set;
}

} // namespace azelin::test

#include "parent/ObserverIni.h"

#include "orbit/OrbitConstants.h"
#include "parent/LocatorToLonLat.h"

#include <QFileInfo>
#include <QLocale>

namespace azelin {

namespace {

constexpr double kSecondsPerDay = 86400;

void readCalsat32(const IniFile& ini, TObservationPoint& point)
{
    const QString qth = QStringLiteral("MYQTH");
    const QString offset = QStringLiteral("TIMEOFFSET");
    point.Latitude = ini.ReadFloat(qth, QStringLiteral("MyIdo"), 0) * kDegToRad;
    point.Longitude = ini.ReadFloat(qth, QStringLiteral("MyKeido"), 0) * kDegToRad;
    point.Height = ini.ReadFloat(qth, QStringLiteral("MyTakasa"), 0) / 1000;
    point.TimeOffset = ini.ReadFloat(offset, QStringLiteral("TimeOffset"), kDefaultOffsetSeconds) / kSecondsPerDay;
    point.LocalTimeStr = ini.ReadString(offset, QStringLiteral("ChrLST"), QStringLiteral("JST"));
}

void readKsat(const IniFile& ini, TObservationPoint& point)
{
    const QString position = QStringLiteral("POSITION");
    point.Latitude = ini.ReadFloat(position, QStringLiteral("Ido"), 0) * kDegToRad;
    point.Longitude = ini.ReadFloat(position, QStringLiteral("Keido"), 0) * kDegToRad;
    point.Height = ini.ReadFloat(position, QStringLiteral("TAKASA"), 0) / 1000;
    point.TimeOffset
        = ini.ReadFloat(QStringLiteral("JIKAN"), QStringLiteral("JISA"), kDefaultOffsetSeconds) / kSecondsPerDay;
    point.LocalTimeStr = UtcOffsetLabel(point.TimeOffset);
}

void readCalsat99(const IniFile& ini, TObservationPoint& point)
{
    double lon = 0;
    double lat = 0;
    // A missing or malformed locator puts the observer at 0/0, as missing
    // coordinates do for the other layouts.
    LocatorToLonLat(ini.ReadString(kLocatorSection, kLocatorKey, QString()), lon, lat);
    point.Longitude = lon * kDegToRad;
    point.Latitude = lat * kDegToRad;
    point.Height = 0;
    point.LocalTimeStr = QStringLiteral("JST");
    point.TimeOffset = kDefaultOffsetSeconds / kSecondsPerDay;
}

} // namespace

void ReadObserver(const IniFile& ini, const QString& app, TObservationPoint& point)
{
    if (app == kAppCalsat32)
        readCalsat32(ini, point);
    else if (app == kAppKsat)
        readKsat(ini, point);
    else if (app == kAppCalsat99)
        readCalsat99(ini, point);
}

std::variant<TObservationPoint, ParentFileFailure> ReadObserverFile(const QString& fileName, const QString& app,
                                                                    TObservationPoint point)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir())
        return ParentFileFailure::FileMissing;
    const auto ini = IniFile::load(fileName);
    if (const auto* failure = std::get_if<FileReadFailure>(&ini))
        return *failure == FileReadFailure::TooLarge ? ParentFileFailure::TooLarge : ParentFileFailure::ReadError;
    ReadObserver(std::get<IniFile>(ini), app, point);
    return point;
}

QString UtcOffsetLabel(double timeOffsetDays)
{
    double hours = timeOffsetDays * 24;
    if (hours == 0)
        hours = 0; // no "-0" for a negative zero
    QString number = QString::number(hours, 'g', 15);
    number.replace(u'.', QLocale().decimalPoint());
    return (hours >= 0 ? QStringLiteral("UTC+") : QStringLiteral("UTC")) + number;
}

} // namespace azelin

#include "parent/ObserverIni.h"

#include "orbit/DateTime.h"
#include "orbit/OrbitConstants.h"
#include "parent/LocatorToLonLat.h"

#include <QFileInfo>
#include <QLocale>

namespace azelin {

namespace {

double readNumber(const IniFile& ini, parent::IniKey key, double defaultValue)
{
    return ini.ReadFloat(QLatin1String(key.section), QLatin1String(key.key), defaultValue);
}

void readPlace(const IniFile& ini, const parent::ParentProgram& program, TObservationPoint& point)
{
    switch (program.place) {
    case parent::PlaceRule::Coordinates:
        point.Latitude = readNumber(ini, program.latitude, 0) * kDegToRad;
        point.Longitude = readNumber(ini, program.longitude, 0) * kDegToRad;
        point.Height = readNumber(ini, program.height, 0) / 1000;
        return;
    case parent::PlaceRule::Locator: {
        double lon = 0;
        double lat = 0;
        // A missing or malformed locator puts the observer at 0/0, as missing
        // coordinates do for the other layouts.
        LocatorToLonLat(ini.ReadString(QLatin1String(program.locator.section), QLatin1String(program.locator.key), QString()),
                        lon, lat);
        point.Longitude = lon * kDegToRad;
        point.Latitude = lat * kDegToRad;
        point.Height = 0;
        return;
    }
    }
}

void readClock(const IniFile& ini, const parent::ParentProgram& program, TObservationPoint& point)
{
    const QString defaultLabel = QString::fromLatin1(parent::kDefaultTimeLabel);
    switch (program.clock) {
    case parent::ClockRule::OffsetAndLabel:
        point.TimeOffset = readNumber(ini, program.timeOffset, parent::kDefaultOffsetSeconds) / kSecondsPerDay;
        point.LocalTimeStr
            = ini.ReadString(QLatin1String(program.timeLabel.section), QLatin1String(program.timeLabel.key), defaultLabel);
        return;
    case parent::ClockRule::OffsetOnly:
        point.TimeOffset = readNumber(ini, program.timeOffset, parent::kDefaultOffsetSeconds) / kSecondsPerDay;
        point.LocalTimeStr = UtcOffsetLabel(point.TimeOffset);
        return;
    case parent::ClockRule::Fixed:
        point.LocalTimeStr = defaultLabel;
        point.TimeOffset = parent::kDefaultOffsetSeconds / kSecondsPerDay;
        return;
    }
}

} // namespace

void ReadObserver(const IniFile& ini, const QString& app, TObservationPoint& point)
{
    if (const parent::ParentProgram* program = parent::parentProgram(app)) {
        readPlace(ini, *program, point);
        readClock(ini, *program, point);
    }
}

std::variant<TObservationPoint, ParentFileFailure> ReadObserverFile(const QString& fileName, const QString& app,
                                                                    TObservationPoint point)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return ParentFileFailure::FileMissing;
    if (info.isDir())
        return ParentFileFailure::IsFolder;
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

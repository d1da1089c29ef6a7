/*
 * Turns the two zone texts of the settings file into obstacles, and the faults found in them into
 * translated sentences. Reading and wording are separate steps: readStationZones keeps each
 * malformed zone with the key it came from, and zoneKeyErrorText words it later. zonesRefusal puts
 * a text through the same parser without touching the store.
 */
#include "settings/StationZones.h"

#include "settings/SettingsAccess.h"

#include <QCoreApplication>

namespace azelin::settings {

namespace {


// Appends to errors, so one list gathers the faults of both keys in reading order.
plan::Zones readKey(TXMLIniFile& ini, const TextKey& key, std::vector<ZoneKeyError>& errors)
{
    plan::ZonesRead zones = plan::readZones(settings::read(ini, key).toStdString());
    for (plan::ZoneError& error : zones.errors)
        errors.push_back({key, std::move(error)});
    // The move must be spelled out: a member of a local is not moved on return by itself.
    return std::move(zones.zones);
}

QString reasonOf(plan::ZoneFault fault)
{
    switch (fault) {
    case plan::ZoneFault::NotAZone:
        return QCoreApplication::translate("azelin::StationZones", "write it as A1-A2:E, such as 100-160:20");
    case plan::ZoneFault::AzimuthNotValid:
        return QCoreApplication::translate("azelin::StationZones", "its azimuths are whole degrees from 0 to 360");
    case plan::ZoneFault::ElevationNotValid:
        return QCoreApplication::translate("azelin::StationZones", "its elevation is a whole degree from 1 to 90");
    }
    return {};
}

} // namespace

StationZones readStationZones(TXMLIniFile& ini)
{
    StationZones zones;
    zones.obstacles.keepOut = readKey(ini, station::KeepOut, zones.errors);
    zones.obstacles.horizon = readKey(ini, station::Horizon, zones.errors);
    return zones;
}

QString zoneErrorText(const plan::ZoneError& error)
{
    // Both arguments go in by one call, so a "%2" in the zone as written is shown, not replaced by
    // the reason.
    return QCoreApplication::translate("azelin::StationZones", "'%1' is not a zone: %2")
        .arg(QString::fromStdString(error.text), reasonOf(error.fault));
}

QString zoneKeyErrorText(const ZoneKeyError& error)
{
    // Compared as text, not by pointer; a key not named Horizon is worded as keep-out.
    const QString where = QLatin1String(error.key.name) == QLatin1String(station::Horizon.name)
        ? QCoreApplication::translate("azelin::StationZones", "Horizon")
        : QCoreApplication::translate("azelin::StationZones", "Keep-out zones");
    return where + QStringLiteral(": ") + zoneErrorText(error.error);
}

QString parkingInZoneText(int parkingAz, int parkingEl, const plan::Zone& zone)
{
    return QCoreApplication::translate("azelin::StationZones", "Parking at %1°, %2° points the antenna into the keep-out zone %3")
        .arg(parkingAz)
        .arg(parkingEl)
        .arg(QString::fromStdString(plan::zonesText({zone})));
}

std::optional<QString> zonesRefusal(const QString& text)
{
    const plan::ZonesRead read = plan::readZones(text.toStdString());
    if (read.errors.empty())
        return std::nullopt;
    return zoneErrorText(read.errors.front());
}

} // namespace azelin::settings

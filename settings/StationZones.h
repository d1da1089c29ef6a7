#pragma once

#include "plan/Zones.h"
#include "settings/SettingsSchema.h"
#include "settings/TXMLIniFile.h"

#include <QString>

#include <optional>
#include <vector>

// The station's keep-out zones and horizon as the settings file holds them. A zone
// that is malformed is left out and told; the others are kept, since an antenna kept
// out of most of a roof is better off than one kept out of none of it.
namespace azelin::settings {

struct ZoneKeyError {
    TextKey key;
    plan::ZoneError error;
};

struct StationZones {
    plan::Obstacles obstacles;
    std::vector<ZoneKeyError> errors;
};

StationZones readStationZones(TXMLIniFile& ini);

// "'100-:20' is not a zone: …", for a zone as written.
QString zoneErrorText(const plan::ZoneError& error);
// The same, saying which setting it is in.
QString zoneKeyErrorText(const ZoneKeyError& error);
// "Parking at 130°, 10° points the antenna into the keep-out zone 100-160:20".
QString parkingInZoneText(int parkingAz, int parkingEl, const plan::Zone& zone);
// The first malformed zone of a text in words; nothing when every zone is one.
std::optional<QString> zonesRefusal(const QString& text);

} // namespace azelin::settings

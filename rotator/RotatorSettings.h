#pragma once

#include "plan/PassPreview.h"
#include "plan/ZoneReach.h"
#include "plan/Zones.h"
#include "settings/StationZones.h"

#include <QString>

#include <optional>

namespace azelin {

// How the controller is reached.
enum class LinkKind { Serial, Rotctld };

// "rotctld" is the daemon; any other text the serial line.
LinkKind linkKindOf(const QString& text);

// The GS-232 controller's serial line, in the words the port takes.
struct SerialLineSettings {
    QString port;
    QString baudRate;
    QString dataBits;
    QString parity;
    QString stopBits;
    QString flowControl;
};

// Limits in degrees that replace those the daemon reports; each unset one is the
// daemon's.
struct LimitOverrides {
    std::optional<double> minAz;
    std::optional<double> maxAz;
    std::optional<double> minEl;
    std::optional<double> maxEl;
};

// The rotctld daemon the link talks to.
struct RotctldAddress {
    QString host;
    int port = 0;
    LimitOverrides limits;
};

// A limit as the settings hold it: empty for none, or degrees within ±100000 with
// a point. Nothing for text that is neither.
std::optional<std::optional<double>> limitOverrideOf(const QString& text);

// Where the antenna rests, and whether it goes there when the link closes.
struct ParkingSettings {
    int az = 0;
    int el = 0;
    bool go = true;
};

// Everything the rotator is driven by. The loop reads it once where it starts and
// hands it to the driver, its link and the preview, so none of them opens the
// settings file on its own and all of them see the same values.
struct RotatorSettings {
    LinkKind link = LinkKind::Serial;
    SerialLineSettings serial;
    RotctldAddress rotctld;
    // The mode, offset, speed index, dead-band, speeds, beam and the station's
    // keep-out zones and horizon the plan is made with.
    plan::PreviewSettings plan;
    ParkingSettings parking;
    int reconnectSeconds = 0;
    // Each pass handed to the controller as a timed table, where it keeps one.
    bool passInController = false;
    // Seconds an axis told to move may stand before the rotator is stopped.
    int stallSeconds = 0;
    // The zones of the file that are none.
    std::vector<settings::ZoneKeyError> zoneErrors;
};

// The rotator's scale as the settings describe it: its offsets, and the ends of the
// ranges its mode drives (450° for the overlap, 180° for the flip).
plan::RotatorScale scaleOf(const RotatorSettings& settings);

// The keep-out zone the antenna would point into parked where `parking` says, as the
// driver parks it (the rotator told ParkingAz less the offset, read back with both
// offsets); nothing when it is clear of them.
std::optional<plan::Zone> parkingZone(const ParkingSettings& parking, const RotatorSettings& settings);

// The rotator's settings from the settings file, the defaults where a key is
// missing. Raises AzelinError for a file that does not parse.
RotatorSettings readRotatorSettings(const QString& settingsFile);

// Parking as the settings file says now: the user may change it while the link is
// open, and parking goes where the settings say at the moment it is asked for.
ParkingSettings readParkingSettings(const QString& settingsFile);

} // namespace azelin

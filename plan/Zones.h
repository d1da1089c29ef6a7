#pragma once

#include <string>
#include <string_view>
#include <vector>

// Parts of the sky given as sectors of true azimuth under an elevation: the keep-out
// zones the antenna must never point into (a roof, a mast) and the station's horizon,
// below which a satellite is hidden (a hill, a building). Both are written in the
// same text, "A1-A2:E" zones separated by ";" in whole degrees.
namespace azelin::plan {

// True azimuth clockwise from `from` to `to`, both included (350-10 crosses north;
// 0-360 is the whole circle), below elevation `below` (1..90). Degrees.
struct Zone {
    int from = 0;
    int to = 0;
    int below = 0;
    friend bool operator==(const Zone&, const Zone&) = default;
};

using Zones = std::vector<Zone>;

// Whether a direction (degrees, any azimuth, elevation as measured) lies in the zone:
// on the sector's ends counts as in, on its elevation as out.
bool contains(const Zone& zone, double azimuth, double elevation);
bool inAnyZone(const Zones& zones, double azimuth, double elevation);

// The zones widened by `degrees` either side and above (the horizon stays their
// foot); a zone that comes round to meet itself is the whole circle.
Zones widened(const Zones& zones, int degrees);

// Why a zone's text is not a zone.
enum class ZoneFault {
    NotAZone,         // not of the form A1-A2:E
    AzimuthNotValid,  // an azimuth that is no whole degree from 0 to 360
    ElevationNotValid // an elevation that is no whole degree from 1 to 90
};

struct ZoneError {
    std::string text; // the zone as written, trimmed
    ZoneFault fault;
};

// The zones of a text, and those of its parts that are none. Blanks around a zone
// and its numbers are allowed, and so are empty parts ("100-160:20;").
struct ZonesRead {
    Zones zones;
    std::vector<ZoneError> errors;
};

ZonesRead readZones(std::string_view text);

// The text the zones are written in, readZones's inverse.
std::string zonesText(const Zones& zones);

// Where the station's obstacles are, in true directions.
struct Obstacles {
    Zones keepOut; // the antenna never points there
    Zones horizon; // a satellite there is hidden
};

} // namespace azelin::plan

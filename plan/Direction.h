#pragma once

#include <optional>

// Where the antenna points, in the antenna's terms (true azimuth 0..359, elevation
// 0..90) and in the rotator's (what the controller is told and reports: azimuth up
// to 450 on an overlap rotator, elevation up to 180 laid over the top), and the
// rules that judge a pass and a move between two directions. Every part of the
// program, its tools and its tests judge with these, so they cannot drift apart.
namespace azelin::plan {

// The rotator kind that decides how a pass crossing north is driven; stored as its
// ordinal. A rotator with both ranges may take each pass in overlap or flip mode,
// whichever points better: the pass's plan chooses, before AOS.
enum class TGsMode { gsNone = 0, gsOverlap = 1, gsFlip = 2, gsOverlapOrFlip = 3 };

// An ordinal from the settings file; one the program does not know is gsNone.
TGsMode gsModeFromOrdinal(int ordinal);

// Whole degrees, as the rotator is told and as the satellite's direction is compared.
struct Direction {
    int az = 0;
    int el = 0;
    friend bool operator==(const Direction&, const Direction&) = default;
};

// The highest rotator azimuth of an overlap rotator.
inline constexpr int overlapRangeEnd = 450;

// The rotator's frame: azimuth 0..maxAz, elevation 0..maxEl, in its own degrees.
struct RotatorFrame {
    int maxAz = 360;
    int maxEl = 90;
    friend bool operator==(const RotatorFrame&, const RotatorFrame&) = default;
};

// The ranges of a rotator kind: 450° of azimuth with the overlap, 180° of elevation
// where it lays the antenna over, both where it has both.
RotatorFrame frameOf(TGsMode mode);

// The whole degree nearest a direction in degrees, halves to the even neighbour
// (122.5 -> 122, 123.5 -> 124). Nearest, because the antenna then points within
// half a degree of the satellite where truncating leaves up to a whole degree and
// always lags to one side (toward 0° of azimuth, toward the horizon). Halves to
// even, because that is how the parent program's own figures are rounded for
// tracking, and a pass planned from our track must take the satellite's direction
// to the same degree as the loop does. Nothing when the value is not finite or
// does not fit an int.
std::optional<int> wholeDegrees(double degrees);

// Rotator azimuth of a true azimuth x: (x - offset) mod 360, in 0..359.
int rotatorAzimuth(int azimuth, int offset);
// Antenna direction of a rotator reading: the offsets added, and an elevation past 90
// (laid over the top) turned back with the azimuth reversed.
Direction antennaFromRotator(Direction rotator, int offset, int elOffset = 0);
// The go-to the controller is told for a go-to in the antenna's elevation (laid
// over past 90): the elevation offset taken off, within 0..maxElevation, the
// controller's range.
Direction withoutElevationOffset(Direction command, int elOffset, int maxElevation);
// The angle between two true azimuths, whole degrees, 0..180.
int azimuthBetween(int a, int b);
// An azimuth difference in degrees taken the shorter way round, with its sign:
// -180 < result <= 180, so half a turn either way is +180.
double shorterWayRound(double degrees);
// Rotator parking azimuth: ParkingAz - offset, 360 added when negative, not reduced further.
int parkingAzimuth(int parkingAz, int offset);

// Whether a pass from aos over max to los (rotator azimuths) passes the 0/360 stop.
// A pass keeps turning one way, so the turn from aos to max and the one from max to
// los have the same sign unless one of them jumps almost a whole turn at the stop.
bool crossesNorth(int aos, int max, int los);
// The same rule on a pass summary in true azimuths (the search's whole degrees);
// an azimuth that is no number counts as north.
bool summaryCrossesNorth(double aosAz, double maxAz, double losAz, int offset);

// The go-to direction for rotator azimuth a and elevation e in the pass's mode: a
// pass that crosses north goes through 360..449 (overlap) or is laid over (flip).
Direction mapForPass(Direction rotator, bool zeroPathOrbit, TGsMode mode);

// Whether going from one go-to to the next turns the antenna round through its
// stop: more than half a turn in azimuth, or over the top from laid over to not
// (or back) with the azimuth thrown a quarter turn or more with it; over the top
// with the azimuth all but still is the antenna sweeping through the zenith, which
// a rotator laid over does continuously. Two samples of the satellite's own track that this calls a swing in
// rotator azimuths are where the pass crosses the stop.
bool isSwing(Direction from, Direction to);

// Whether a go-to to `target` may be left out after `last` went out: it differs by
// less than deadBand degrees in both azimuth and elevation. Never with deadBand 0.
bool withinDeadBand(Direction target, Direction last, int deadBand);

} // namespace azelin::plan

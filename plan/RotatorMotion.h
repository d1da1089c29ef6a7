#pragma once

#include "plan/Direction.h"

// A rotator as the controller turns it: each axis runs toward the last go-to at its
// own rate, both at once, the azimuth the plain way round its scale (a controller
// knows nothing of north). Pure values, so that a plan can run a whole pass through
// it ahead of time and a benchmark can follow the commands a loop sends.
namespace azelin::plan {

// The controller's turning rates: azimuth at each speed of "X1" to "X4", elevation at any.
inline constexpr double azimuthDegreesPerSecond[] = {1.5, 3.0, 4.5, 6.0};
inline constexpr double elevationDegreesPerSecond = 3.0;

// Degrees per second at the speed in use.
struct RotatorSpeeds {
    double azimuth = azimuthDegreesPerSecond[1];
    double elevation = elevationDegreesPerSecond;
};

// The controller's own rates at speed index 0..3 ("X1".."X4").
RotatorSpeeds controllerSpeeds(int rotateSpeed);
// The rates the settings give (degrees per second; 0 or less for the controller's
// own rate at `rotateSpeed`).
RotatorSpeeds speedsOf(double azSpeed, double elSpeed, int rotateSpeed);

// Where the rotator stands as it turns, in its own degrees and their fractions
// (azimuth 0..450, elevation 0..180); what a query reads back is RotatorPosition.
struct RotatorAngles {
    double az = 0;
    double el = 0;
};

// Where the rotator is `seconds` after standing at `from`, turning toward `target`.
RotatorAngles turnToward(RotatorAngles from, Direction target, const RotatorSpeeds& speeds, double seconds);

// Seconds until the rotator stands at `target`: the slower axis decides.
double secondsToReach(RotatorAngles from, Direction target, const RotatorSpeeds& speeds);

// A true direction in degrees (azimuth 0..360, elevation -90..90).
struct SkyDirection {
    double az = 0;
    double el = 0;
};

// Where the antenna points for a rotator position: the offsets added, and an
// elevation past 90 (laid over the top) turned back with the azimuth reversed. The
// elevation offset is the mounting's, along the elevation's own arc, so laid over
// the top it still adds to the rotator's elevation before the turn back.
SkyDirection antennaPointing(RotatorAngles rotator, int offset, int elOffset = 0);

// The angle between two directions on the sky, in degrees.
double greatCircleDegrees(SkyDirection a, SkyDirection b);

} // namespace azelin::plan

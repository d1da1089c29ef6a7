#pragma once

#include "plan/Direction.h"
#include "plan/RotatorMotion.h"

// The antenna's offsets measured on the Sun or the Moon: with the beam peaked on
// the body's noise, the rotator's reading and the body's computed direction differ
// by exactly how the antenna is mounted on the rotator.
namespace azelin::plan {

// Below this the body's noise mixes with the ground's, and its direction, without
// refraction, is off by a good part of a degree.
inline constexpr double lowestCalibrationElevation = 10;

// Whole degrees, as the settings Offset and ElOffset hold them: antenna azimuth =
// rotator azimuth + az, antenna elevation = rotator elevation + el.
struct MountOffsets {
    int az = 0; // -180..180
    int el = 0;
    friend bool operator==(const MountOffsets&, const MountOffsets&) = default;
};

// The offsets that put the antenna, at the rotator's reading `rotator` (its own
// degrees, laid over the top past 90), on `body` (true direction, degrees).
MountOffsets offsetsFor(Direction rotator, SkyDirection body);

} // namespace azelin::plan

#pragma once

#include "orbit/PassSearch.h"
#include "plan/Direction.h"
#include "plan/PassPlan.h"
#include "plan/RotatorMotion.h"

#include <optional>

// A pass's plan for a rotator of known speeds: the best path the rotator can take
// through it in its own frame, or, for a pass that never reaches the height where
// pointing counts, the path that never swings.
namespace azelin::plan {

// From this elevation on the pointing error counts.
inline constexpr double scoredFromElevation = 10;

struct PointingSetup {
    RotatorSpeeds speeds;
    int offset = 0; // degrees, antenna azimuth = rotator azimuth + offset
    double halfBeamDeg = 15;
};

// What decides the go-tos of a pass.
struct PassSetup {
    TGsMode mode = TGsMode::gsNone;
    int offset = 0;   // degrees, antenna azimuth = rotator azimuth + offset
    int deadBand = 0; // degrees
    double goToStep = 1; // degrees: 1 where the link takes whole degrees, 0.1 for tenths
    PointingSetup pointing;
};

// The plan of `pass`: its best path in the rotator's frame from the first second
// the satellite is 10° up to the last, which gives the go-to from wherever the
// rotator is read back, so a late join, a restart or a reconnect takes it as it is.
// A pass that stays lower, or that the rotator cannot follow within 16° (a plain
// rotator across north, one that outruns the overlap), is planned by the fixed
// rule's crossing with tracking
// switched on before AOS, or, given `joined` (the parent's time, UT, and the
// satellite's direction, up), on from the rotator's `readBack`.
PassPlan planPointing(const Pass& pass, const PassSetup& setup, std::optional<TrackPoint> joined,
                      std::optional<Direction> readBack);

} // namespace azelin::plan

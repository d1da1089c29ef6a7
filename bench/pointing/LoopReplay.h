#pragma once

#include "bench/pointing/ReplaySet.h"
#include "plan/Direction.h"
#include "plan/RotatorMotion.h"

// One pass as the tracking loop takes it, tick by tick, with tracking switched on
// when the pass is predicted: the satellite's direction as the parent shows it
// (whole degrees), the rotator's read-back, the go-to the plan gives for it, and the
// controller's rotator (plan::turnToward, the plan's own model) turning toward each
// go-to at its speeds.
namespace azelin::bench {

struct ReplayConfig {
    plan::TGsMode mode = plan::TGsMode::gsOverlap;
    plan::RotatorSpeeds speeds;
    double halfBeamDeg = 15;
};

struct PassOutcome {
    bool measured = false;            // the satellite rose above 10°
    double largestErrorDeg = 0;       // great circle, antenna to satellite, above 10°, at each second's end
    double largestBetweenDeg = 0;     // the same looked at four times a second
    double secondsBeyondHalfBeam = 0; // above 10°, at each second's end
    int swings = 0;                   // go-tos that turned round through the stop, satellite up
    bool laidOver = false;            // a go-to took the antenna over the top
    bool overZenith = false;          // the plan's path crosses the zenith
    double exactDeg = 0;              // the plan's value: the best largest error, at whole seconds
    double planMs = 0;                // the time to plan the pass
    std::size_t cells = 0;            // the values the plan keeps
};

PassOutcome replayPass(const ReplayPass& pass, const ReplayConfig& config);

} // namespace azelin::bench

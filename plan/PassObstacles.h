#pragma once

#include "orbit/PassSearch.h"
#include "plan/Zones.h"

#include <vector>

// Where a pass meets the station's obstacles: the seconds the satellite stands behind
// the horizon (hidden: nothing to point at) or in a keep-out zone (the antenna may
// not follow it there).
namespace azelin::plan {

enum class SkyView {
    Open,
    BehindHorizon, // below the station's horizon; hidden whether or not a zone is there too
    InKeepOut,
};

SkyView viewOf(const Obstacles& obstacles, double azimuth, double elevation);

struct ObstacleSeconds {
    int behindHorizon = 0;
    int inKeepOut = 0;
};

// Counted over the pass's one-second track from AOS to LOS.
ObstacleSeconds obstacleSeconds(const Pass& pass, const Obstacles& obstacles);

// The pass's one-second track from AOS to LOS, as the seconds the view counts.
std::vector<TrackPoint> secondsUp(const Pass& pass);

} // namespace azelin::plan

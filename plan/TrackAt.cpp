#include "plan/TrackAt.h"

#include <algorithm>
#include <cmath>

namespace azelin::plan {

SkyDirection trackAt(const std::vector<TrackPoint>& seconds, double index)
{
    const double clamped = std::clamp(index, 0.0, double(seconds.size() - 1));
    const auto below = std::size_t(std::floor(clamped));
    const std::size_t above = std::min(below + 1, seconds.size() - 1);
    const double part = clamped - double(below);
    const TrackPoint& a = seconds[below];
    const TrackPoint& b = seconds[above];
    const double az = std::fmod(a.Azimuth + part * shorterWayRound(b.Azimuth - a.Azimuth) + 360, 360);
    return {az, a.Elevation + part * (b.Elevation - a.Elevation)};
}

} // namespace azelin::plan

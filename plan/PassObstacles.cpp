/*
 * Sorts the seconds of a pass between AOS and LOS by what stands in the satellite's direction, and
 * counts those behind the horizon or in a keep-out zone.
 */
#include "plan/PassObstacles.h"

namespace azelin::plan {

SkyView viewOf(const Obstacles& obstacles, double azimuth, double elevation)
{
    // Tested first, so a direction in both kinds of zone adds to behindHorizon alone and the two
    // counts never overlap.
    if (inAnyZone(obstacles.horizon, azimuth, elevation))
        return SkyView::BehindHorizon;
    if (inAnyZone(obstacles.keepOut, azimuth, elevation))
        return SkyView::InKeepOut;
    return SkyView::Open;
}

std::vector<TrackPoint> secondsUp(const Pass& pass)
{
    std::vector<TrackPoint> up;
    if (!pass.Aos)
        return up;
    // The seconds are reached by adding to the minute before AOS: AOS's own may fall a
    // hair either side of it.
    constexpr double tolerance = 0.001 / kSecondsPerDay;
    // A pass without a LOS runs to the end of the searched span.
    const TDateTime los = pass.Los.value_or(pass.SearchedUntil);
    // Both ends count: LOS 600 s after AOS gives 601 points.
    for (const TrackPoint& second : pass.Seconds)
        if (second.Time >= *pass.Aos - tolerance && second.Time <= los + tolerance)
            up.push_back(second);
    return up;
}

ObstacleSeconds obstacleSeconds(const Pass& pass, const Obstacles& obstacles)
{
    ObstacleSeconds seconds;
    if (obstacles.horizon.empty() && obstacles.keepOut.empty())
        return seconds;
    for (const TrackPoint& second : secondsUp(pass)) {
        switch (viewOf(obstacles, second.Azimuth, second.Elevation)) {
        case SkyView::BehindHorizon: ++seconds.behindHorizon; break;
        case SkyView::InKeepOut: ++seconds.inKeepOut; break;
        case SkyView::Open: break;
        }
    }
    return seconds;
}

} // namespace azelin::plan

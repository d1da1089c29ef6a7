#include "orbit/BodyPass.h"

#include <cmath>

namespace azelin {

namespace {

TrackPoint pointAt(Body body, const GeodeticPosition& observer, TDateTime at)
{
    const LookAngles look = lookAtBody(body, observer, at);
    return {at, look.Azimuth, look.Elevation};
}

// The pass summary of a track in whole degrees, truncated as the satellite search
// truncates its own. A pass cut off by the window ends, for its summary, where the
// window does: the crossing test of the plan judges the part that is followed.
void summarise(Pass& pass)
{
    for (const TrackPoint& point : pass.Track) {
        if (std::trunc(point.Elevation) > pass.MaxEl) {
            pass.MaxEl = std::trunc(point.Elevation);
            pass.MaxAz = std::trunc(point.Azimuth);
            pass.Highest = PassPeak{point.Time, 0};
        }
    }
    pass.AosAz = std::trunc(pass.Track.front().Azimuth);
    pass.LosAz = std::trunc(pass.Track.back().Azimuth);
}

} // namespace

Pass findBodyPass(Body body, const GeodeticPosition& observer, TDateTime from)
{
    Pass pass;
    pass.SearchedUntil = from;
    TDateTime t = from;
    TrackPoint first = pointAt(body, observer, t);
    const auto riseSteps = static_cast<int>(std::lround(kBodyRiseSearchDays / kPassSearchStep));
    for (int step = 0; step < riseSteps && !isUp(first.Elevation); ++step) {
        t += kPassSearchStep;
        first = pointAt(body, observer, t);
    }
    pass.SearchedUntil = t;
    if (!isUp(first.Elevation))
        return pass;
    pass.Aos = t;
    pass.Track.push_back(first);
    const auto windowSteps = static_cast<int>(std::lround(kBodyPassWindowDays / kPassSearchStep));
    for (int step = 1; step <= windowSteps; ++step) {
        const TrackPoint point = pointAt(body, observer, *pass.Aos + step * kPassSearchStep);
        pass.Track.push_back(point);
        pass.SearchedUntil = point.Time;
        if (isDown(point.Elevation)) {
            pass.Los = point.Time;
            break;
        }
    }
    summarise(pass);
    const TDateTime secondsFrom = *pass.Aos - kPassSearchStep;
    const auto seconds = static_cast<int>(std::lround((pass.Track.back().Time - secondsFrom) * kSecondsPerDay));
    pass.Seconds.reserve(std::size_t(seconds) + 1);
    for (int second = 0; second <= seconds; ++second)
        pass.Seconds.push_back(pointAt(body, observer, secondsFrom + second / kSecondsPerDay));
    return pass;
}

} // namespace azelin

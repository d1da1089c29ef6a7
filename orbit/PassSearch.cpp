#include "orbit/PassSearch.h"

#include "orbit/Horizon.h"

#include <cmath>

namespace azelin {

namespace {

// Records a step that is part of the pass; true when it is the LOS.
bool recordStep(Pass& pass, TDateTime t, const Topocentric& view, double elevation, std::int32_t revolution)
{
    const double azimuth = AzimuthOf(view);
    const double az = std::trunc(azimuth);
    const double el = std::trunc(elevation);
    pass.Track.push_back({t, azimuth, elevation});
    if (el > pass.MaxEl) {
        pass.MaxEl = el;
        pass.MaxAz = az;
        pass.Highest = PassPeak{t, revolution};
    }
    if (!pass.Aos) {
        pass.Aos = t;
        pass.AosAz = az;
        return false;
    }
    if (isDown(elevation)) {
        pass.Los = t;
        pass.LosAz = az;
        return true;
    }
    return false;
}

} // namespace

Pass findPass(const Propagator& propagator, const Station& station, TDateTime start)
{
    Pass pass;
    pass.SearchedUntil = start;
    if (!propagator.hasOrbit())
        return pass;

    TDateTime t = start;
    for (int step = 0; step < kPassSearchSteps; ++step) {
        t += kPassSearchStep;
        pass.SearchedUntil = t;
        const SatellitePlace place = propagator.placeAt(t);
        const Topocentric view = TopocentricOf(station, place);
        const double elevation = ElevationOf(view);
        // Before the pass a step that is not up (below, or not a number) records
        // nothing, not even its azimuth.
        if (!pass.Aos && !isUp(elevation))
            continue;
        if (recordStep(pass, t, view, elevation, place.Set.EpochRev))
            break;
    }
    if (pass.Aos) {
        const TDateTime from = *pass.Aos - kPassSearchStep;
        const auto seconds = static_cast<int>(std::lround((pass.Track.back().Time - from) * kSecondsPerDay));
        pass.Seconds.reserve(std::size_t(seconds) + 1);
        for (int second = 0; second <= seconds; ++second) {
            const TDateTime at = from + second / kSecondsPerDay;
            const LookAngles look = propagator.lookAt(station, at);
            pass.Seconds.push_back({at, look.Azimuth, look.Elevation});
        }
    }
    return pass;
}

} // namespace azelin

#pragma once

#include "orbit/DateTime.h"
#include "orbit/Propagator.h"
#include "orbit/Station.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace azelin {

// The search looks at 3001 instants, one minute apart, after its start.
inline constexpr int kPassSearchSteps = 3001;
inline constexpr double kPassSearchStep = 1.0 / 1440; // days

// One instant of a pass as the search saw it.
struct TrackPoint {
    TDateTime Time = 0;   // UT
    double Azimuth = 0;   // degrees, 0 <= value < 360
    double Elevation = 0; // degrees
};

struct PassPeak {
    TDateTime Time = 0; // UT
    std::int32_t Revolution = 0;
};

// Whether a step of a pass search is above the horizon: its elevation truncated to
// whole degrees is 0 or more, that is above -1°, so -0.5° is up and -1.0° down. A
// pass starts at the first step up and ends at the first step down after it; an
// elevation that is no number is neither, and neither starts a pass nor ends one.
inline bool isUp(double elevation)
{
    return std::trunc(elevation) >= 0;
}

inline bool isDown(double elevation)
{
    return std::trunc(elevation) < 0;
}

// The next pass as the search found it, steps up and down by isUp and isDown.
struct Pass {
    // Whole degrees, truncated toward zero; 0 where the search met no such point.
    double AosAz = 0;
    double MaxAz = 0;
    double MaxEl = 0;
    double LosAz = 0;

    std::optional<TDateTime> Aos;   // the first step up; none: no pass in the window
    std::optional<PassPeak> Highest; // the first step at MaxEl; none when no step reached 1°
    std::optional<TDateTime> Los;   // the first step down after Aos; none: still up at the window's end
    TDateTime SearchedUntil = 0;    // the last step looked at: Los or the window's end

    // Every step from Aos to Los, both included, or to the window's end.
    std::vector<TrackPoint> Track;
    // Every second from a minute before Aos to the last step of Track: near the top
    // of a high pass the azimuth turns too fast between two steps to be told from
    // them, and a rotator's go-tos are timed to the second.
    std::vector<TrackPoint> Seconds;
};

// The azimuth a pass ends at, for the rule that decides whether it crosses north:
// LosAz, or, for a pass still up when the search ends (a geostationary satellite,
// which never sets), its last step's, truncated as the summary's are, since its
// LosAz is only the 0 of a point the search never met.
inline double endAzimuth(const Pass& pass)
{
    if (pass.Los || pass.Track.empty())
        return pass.LosAz;
    return std::trunc(pass.Track.back().Azimuth);
}

// Searches the 3001 minutes after start for the next pass. The instants are
// reached by adding one minute at a time, as the pass figures have always been
// computed. A propagator without an orbit has no pass and is not propagated.
Pass findPass(const Propagator& propagator, const Station& station, TDateTime start);

} // namespace azelin

#pragma once

#include "orbit/PassSearch.h"
#include "plan/Direction.h"
#include "plan/RotatorMotion.h"

#include <optional>
#include <vector>

// The lead of a pass's go-tos. A rotator turns a few degrees a second and the
// satellite, near the top of a high pass, much faster: a go-to for where the
// satellite is arrives after it has moved on. Each go-to therefore adds to the
// satellite's live direction what the predicted track says it will move in the time
// the rotator needs to get there. How much of that time to lead by is chosen by
// running the whole pass, second by second, through the commands and a rotator
// that turns at the set speeds, and keeping the lead whose largest error above 10°
// is smallest.
namespace azelin::plan {

class PassCommands;

// What the antenna does through a pass, as the plan foresees it.
struct PointingForecast {
    double largestErrorDeg = 0;       // great circle, antenna to satellite, with the satellite above 10°
    double secondsBeyondHalfBeam = 0; // seconds more than half a beamwidth off, above 10°
    bool held = false;                // a go-to stands at an end of the range above 10°
};

// How far ahead each go-to is taken: `factor` times the seconds the rotator needs to
// reach it, at most `capSeconds`. A factor of 0 is no lead.
struct LeadRule {
    double factor = 0;
    double capSeconds = 0;
    friend bool operator==(const LeadRule&, const LeadRule&) = default;
};

// What to add to the satellite's live direction, second by second from `start`.
struct Lead {
    struct Offset {
        double az = 0; // degrees, -180..180
        double el = 0;
    };
    TDateTime start = 0;         // UT
    std::vector<Offset> offsets; // one a second
    std::vector<double> ahead;   // the seconds along the track each offset leads by
    LeadRule rule;

    // The offset for the tick at `time` (UT); none outside the pass.
    std::optional<Offset> at(TDateTime time) const;
};

struct PointingSetup {
    RotatorSpeeds speeds;
    int offset = 0;            // degrees, antenna azimuth = rotator azimuth + offset
    double halfBeamDeg = 15;
};

// The lead that points best through `seconds` (the pass's track every second, from
// where the plan starts), with `commands` begun and planned for the pass and the
// rotator standing at `from`; and what the antenna does with it.
struct LeadChoice {
    Lead lead;
    PointingForecast forecast;
};
LeadChoice chooseLead(const std::vector<TrackPoint>& seconds, const PassCommands& commands, RotatorAngles from,
                      const PointingSetup& setup);

// The same for one rule (a factor of 0: the go-tos as the live direction gives them).
LeadChoice runLead(const std::vector<TrackPoint>& seconds, const PassCommands& commands, RotatorAngles from,
                   const PointingSetup& setup, LeadRule rule);

} // namespace azelin::plan

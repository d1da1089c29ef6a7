#pragma once

#include "orbit/DateTime.h"
#include "orbit/Elements.h"
#include "orbit/Station.h"

#include <cstdint>

namespace azelin {

// Where a propagated element set puts the satellite at an instant.
struct SatellitePlace {
    Elements Set;  // the set moved on to the instant; derivatives and epoch fields are 0
    double X = 0;  // km, Earth-fixed, in the frame the station's U0, V0, W0 are given in
    double Y = 0;
    double Z = 0;
};

// The satellite as the observer sees it.
struct LookAngles {
    double Azimuth = 0;   // degrees, 0 <= value < 360, north through east
    double Elevation = 0; // degrees, -90 to 90, no refraction
    double Range = 0;     // km from the observer
    std::int32_t Revolution = 0;
};

// Propagates one element set with the secular drift of node and perigee and the
// decay of the mean motion. What depends only on the set is worked out once when
// it is built; placeAt and lookAt neither allocate nor keep anything.
class Propagator {
public:
    explicit Propagator(const Elements& set);

    const Elements& set() const { return m_set; }

    // A set with no positive, finite mean motion describes no orbit; propagating
    // it would divide by zero.
    bool hasOrbit() const;

    SatellitePlace placeAt(TDateTime ut) const;
    LookAngles lookAt(const Station& station, TDateTime ut) const;

private:
    Elements m_set;
    double m_halfDecayRate;       // radians per day²
    double m_revolutionsPerDay;
    double m_sinInclination;
    double m_cosInclination;
    double m_perigeeDriftFactor;  // 2 - 2.5 sin² i, times the drift angle for the perigee
    double m_minorAxisRatio;      // b / a
    double m_meanMotionGrowth;    // fraction of the mean motion gained per day
    double m_epochMajorAxis;      // km
    double m_epochDriftRate;      // radians per day, before the inclination's factors
};

} // namespace azelin

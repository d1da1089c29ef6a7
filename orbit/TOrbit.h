#pragma once

#include "orbit/DateTime.h"
#include "orbit/Elements.h"
#include "orbit/ObservationPoint.h"
#include "orbit/PassSearch.h"
#include "orbit/Propagator.h"
#include "orbit/Station.h"

#include <cstdint>

namespace azelin {

// The orbit and pass calculator of the tracking loop: holds the observer and the
// loaded element set, propagates a set to an instant with look angles from an
// observer, and predicts the coming pass, keeping each result for its accessors.
// It adapts the propagator and the pass search, which return their results as
// values; the readers of the parent program's files fill it from parent/.
class TOrbit {
public:
    void SetObserver(const TObservationPoint& point);

    // Elements() is no set: a following pass search finds nothing.
    void SetElements(const Elements& set);

    // Propagates KE to the UT instant Ut and computes the look angles from OB.
    void CalcOrbit(const Elements& KE, const TObservationPoint& OB, TDateTime Ut);

    // Searches the 3001 minutes after DT for the next pass of the loaded set, and
    // leaves the last minute looked at as the result of CalcOrbit. Without a
    // loaded set (mean motion 0) the four results are 0 and nothing else changes;
    // EpochRev keeps its value unless some minute reached 1°.
    void CalcAosLos(TDateTime DT);

    const TObservationPoint& ObsPoint() const { return FObsPoint; }
    const Elements& KeplerEle() const { return FPropagator.set(); }

    // Results of the last CalcOrbit.
    const Elements& OrbitEle_N() const { return FOrbitEle_N; }
    double Az_d() const { return FLook.Azimuth; }      // degrees, 0 <= value < 360, north through east
    double El_d() const { return FLook.Elevation; }    // degrees, -90 to 90, no refraction
    double Range_km() const { return FLook.Range; }    // km from the observer

    // Results of the last CalcAosLos, whole degrees.
    double AosAz() const { return FAosAz; }
    double MaxAz() const { return FMaxAz; }
    double MaxEl() const { return FMaxEl; }
    double LosAz() const { return FLosAz; }
    std::int32_t EpochRev() const { return FEpochRev; }
    // The whole pass of the last CalcAosLos, its instants and track; no Aos when
    // none was found or no set is loaded.
    const Pass& PassFound() const { return FPass; }

private:
    TObservationPoint FObsPoint;
    Station FStation = StationOf(FObsPoint);
    Propagator FPropagator{Elements()};
    Elements FOrbitEle_N;
    LookAngles FLook;
    double FAosAz = 0;
    double FMaxAz = 0;
    double FMaxEl = 0;
    double FLosAz = 0;
    std::int32_t FEpochRev = 0;
    Pass FPass;
};

} // namespace azelin

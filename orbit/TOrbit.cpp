#include "orbit/TOrbit.h"

#include "orbit/Horizon.h"
#include "orbit/PassSearch.h"

#include <optional>

namespace azelin {

void TOrbit::SetObserver(const TObservationPoint& point)
{
    FObsPoint = point;
    FStation = StationOf(point);
}

void TOrbit::SetElements(const Elements& set)
{
    FPropagator = Propagator(set);
}

void TOrbit::CalcOrbit(const Elements& KE, const TObservationPoint& OB, TDateTime Ut)
{
    // The loaded set and observer, which callers pass back as KeplerEle() and
    // ObsPoint(), are prepared once; any other is prepared here.
    std::optional<Propagator> otherSet;
    if (&KE != &KeplerEle() && KE != KeplerEle())
        otherSet.emplace(KE);
    std::optional<Station> otherStation;
    if (&OB != &FObsPoint && static_cast<const GeodeticPosition&>(OB) != FObsPoint)
        otherStation = StationOf(OB);

    const SatellitePlace place = (otherSet ? *otherSet : FPropagator).placeAt(Ut);
    FOrbitEle_N = place.Set;
    FLook = LookAnglesOf(otherStation ? *otherStation : FStation, place);
}

void TOrbit::CalcAosLos(TDateTime DT)
{
    FAosAz = 0;
    FMaxAz = 0;
    FMaxEl = 0;
    FLosAz = 0;
    FPass = Pass();
    if (!FPropagator.hasOrbit())
        return;

    FPass = findPass(FPropagator, FStation, DT);
    const Pass& pass = FPass;
    FAosAz = pass.AosAz;
    FMaxAz = pass.MaxAz;
    FMaxEl = pass.MaxEl;
    FLosAz = pass.LosAz;
    if (pass.Highest)
        FEpochRev = pass.Highest->Revolution;
    CalcOrbit(KeplerEle(), FObsPoint, pass.SearchedUntil);
}

} // namespace azelin

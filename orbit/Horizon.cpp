#include "orbit/Horizon.h"

#include "orbit/OrbitConstants.h"

#include <algorithm>
#include <cmath>

namespace azelin {

Topocentric TopocentricOf(const Station& station, double x, double y, double z)
{
    const Station& s = station;
    const double dx = x - s.U0;
    const double dy = y - s.V0;
    const double dz = z - s.W0;
    Topocentric view;
    view.South = dx * s.SinICosK + dy * s.SinISinK - dz * s.CosI;
    view.East = -dx * s.SinK + dy * s.CosK;
    view.Up = dx * s.CosICosK + dy * s.CosISinK + dz * s.SinI;
    view.Range = std::sqrt(view.South * view.South + view.East * view.East + view.Up * view.Up);
    return view;
}

Topocentric TopocentricOf(const Station& station, const SatellitePlace& place)
{
    return TopocentricOf(station, place.X, place.Y, place.Z);
}

double ElevationOf(const Topocentric& view)
{
    return std::asin(std::clamp(view.Up / view.Range, -1.0, 1.0)) * kRadToDeg;
}

double AzimuthOf(const Topocentric& view)
{
    double azimuth = std::atan2(view.East, -view.South);
    if (azimuth < 0)
        azimuth += kTwoPi;
    const double degrees = azimuth * kRadToDeg;
    // An azimuth a hair west of north can round to 360; keep it in [0, 360).
    return degrees >= 360 ? degrees - 360 : degrees;
}

LookAngles LookAnglesOf(const Station& station, const SatellitePlace& place)
{
    const Topocentric view = TopocentricOf(station, place);
    return {AzimuthOf(view), ElevationOf(view), view.Range, place.Set.EpochRev};
}

} // namespace azelin

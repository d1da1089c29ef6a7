#include "orbit/Station.h"

#include "orbit/OrbitConstants.h"

#include <cmath>

namespace azelin {

Station StationOf(const GeodeticPosition& position)
{
    const double lon = position.Longitude;
    const double lat = position.Latitude;
    const double h = position.Height;

    Station c;
    c.SinK = std::sin(lon);
    c.CosK = std::cos(lon);
    c.SinI = std::sin(lat);
    c.CosI = std::cos(lat);
    c.SinISinK = c.SinI * c.SinK;
    c.SinICosK = c.SinI * c.CosK;
    c.CosISinK = c.CosI * c.SinK;
    c.CosICosK = c.CosI * c.CosK;
    c.N = kEarthRadius / std::sqrt(1 - kEccentricitySquared * c.SinI * c.SinI);
    c.UJ = (c.N + h) * c.CosI * c.CosK;
    c.VJ = (c.N + h) * c.CosI * c.SinK;
    c.WJ = ((1 - kEccentricitySquared) * c.N + h) * c.SinI;
    c.U0 = c.UJ + kShiftX;
    c.V0 = c.VJ + kShiftY;
    c.W0 = c.WJ + kShiftZ;
    return c;
}

} // namespace azelin

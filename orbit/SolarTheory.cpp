#include "orbit/SolarTheory.h"

#include "orbit/OrbitConstants.h"

#include <cmath>

namespace azelin {

namespace {

constexpr double kAstronomicalUnit = 149597870.7; // km
constexpr double kAberration = 20.4898 / 3600;    // degrees times the distance in AU

} // namespace

EclipticPlace SunSeenAt(double t)
{
    // Mean longitude and mean anomaly (degrees), and the eccentricity of the orbit.
    const double meanLongitude = 280.46646 + t * (36000.76983 + t * 0.0003032);
    const double anomaly = (357.52911 + t * (35999.05029 - t * 0.0001537)) * kDegToRad;
    const double e = 0.016708634 - t * (0.000042037 + t * 0.0000001267);

    const double centre = (1.914602 - t * (0.004817 + t * 0.000014)) * std::sin(anomaly)
        + (0.019993 - t * 0.000101) * std::sin(2 * anomaly) + 0.000289 * std::sin(3 * anomaly);
    const double trueAnomaly = anomaly + centre * kDegToRad;
    const double distanceAu = 1.000001018 * (1 - e * e) / (1 + e * std::cos(trueAnomaly));

    EclipticPlace place;
    place.Longitude = ReducedRadians(meanLongitude + centre - kAberration / distanceAu);
    place.Distance = distanceAu * kAstronomicalUnit;
    return place;
}

} // namespace azelin

#include "orbit/SunMoon.h"

#include "orbit/AstronomicalTime.h"
#include "orbit/Horizon.h"
#include "orbit/LunarTheory.h"
#include "orbit/Nutation.h"
#include "orbit/OrbitConstants.h"
#include "orbit/SolarTheory.h"
#include "orbit/TimeConversions.h"

#include <cmath>

namespace azelin {

LookAngles lookAtBody(Body body, const GeodeticPosition& observer, TDateTime ut)
{
    const double t = JulianCenturiesTT(ut);
    const EclipticPlace seen = body == Body::Sun ? SunSeenAt(t) : MoonSeenAt(t);
    const Nutation nutation = NutationAt(t);
    const double obliquity = MeanObliquity(t) + nutation.Obliquity;

    // The direction on the true equator and equinox of the date.
    const double longitude = seen.Longitude + nutation.Longitude;
    const double cosLatitude = std::cos(seen.Latitude);
    const double sinLatitude = std::sin(seen.Latitude);
    const double eclipticX = cosLatitude * std::cos(longitude);
    const double eclipticY = cosLatitude * std::sin(longitude);
    const double cosObliquity = std::cos(obliquity);
    const double sinObliquity = std::sin(obliquity);
    const double x = eclipticX;
    const double y = eclipticY * cosObliquity - sinLatitude * sinObliquity;
    const double z = eclipticY * sinObliquity + sinLatitude * cosObliquity;

    // Apparent sidereal time: the mean one moved by the equation of the equinoxes.
    // The satellites' mean sidereal time (Newcomb's) keeps within 0.0005° of the
    // IAU 1982 one from 1950 to 2050.
    const double theta = SiderealTime(ut, 0) * kTwoPi + nutation.Longitude * cosObliquity;
    const double cosTheta = std::cos(theta);
    const double sinTheta = std::sin(theta);
    const double r = seen.Distance;
    // Seen from the observer where the satellites' look angles put it: on the
    // Bessel ellipsoid, shifted into their frame; the shift, under a kilometre,
    // moves the Moon by 0.0002° at most.
    const Topocentric view = TopocentricOf(StationOf(observer), r * (x * cosTheta + y * sinTheta),
        r * (-x * sinTheta + y * cosTheta), r * z);
    return {AzimuthOf(view), ElevationOf(view), view.Range, 0};
}

} // namespace azelin

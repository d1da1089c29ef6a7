#include "orbit/SolarTheory.h"

#include "orbit/EarthTerms.h"
#include "orbit/OrbitConstants.h"

#include <cmath>
#include <span>

namespace azelin {

namespace {

constexpr double kAstronomicalUnit = 149597870.7; // km
constexpr double kAberration = 20.4898 * kArcsecond; // radians times the distance in AU

double sumOf(std::span<const EarthTerm> terms, double tau)
{
    double sum = 0;
    for (const EarthTerm& term : terms)
        sum += term.A * std::cos(term.B + term.C * tau);
    return sum;
}

// Σ Sₖ τᵏ over the series S₀, S₁, … of one coordinate, in 10⁻⁸ units.
double seriesOf(std::span<const std::span<const EarthTerm>> series, double tau)
{
    double sum = 0;
    for (auto k = series.size(); k-- > 0;)
        sum = sum * tau + sumOf(series[k], tau);
    return sum;
}

constexpr std::span<const EarthTerm> kLongitude[] = {kEarthL0, kEarthL1, kEarthL2, kEarthL3, kEarthL4, kEarthL5};
constexpr std::span<const EarthTerm> kLatitude[] = {kEarthB0, kEarthB1};
constexpr std::span<const EarthTerm> kDistance[] = {kEarthR0, kEarthR1, kEarthR2, kEarthR3, kEarthR4};

} // namespace

EclipticPlace SunSeenAt(double t)
{
    const double tau = t / 10;
    const double earthLongitude = seriesOf(kLongitude, tau) * 1e-8;
    const double earthLatitude = seriesOf(kLatitude, tau) * 1e-8;
    const double distanceAu = seriesOf(kDistance, tau) * 1e-8;

    // From the Sun's side, then from the dynamical equinox to the FK5 one.
    const double longitude = earthLongitude + kPi;
    const double fk5 = longitude - (1.397 + 0.00031 * t) * t * kDegToRad;
    const double latitude = -earthLatitude + 0.03916 * kArcsecond * (std::cos(fk5) - std::sin(fk5));

    EclipticPlace place;
    const double seen = std::fmod(longitude - 0.09033 * kArcsecond - kAberration / distanceAu, kTwoPi);
    place.Longitude = seen < 0 ? seen + kTwoPi : seen;
    place.Latitude = latitude;
    place.Distance = distanceAu * kAstronomicalUnit;
    return place;
}

} // namespace azelin

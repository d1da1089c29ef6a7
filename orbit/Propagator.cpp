#include "orbit/Propagator.h"

#include "orbit/Horizon.h"
#include "orbit/Kepler.h"
#include "orbit/OrbitConstants.h"
#include "orbit/TimeConversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace azelin {

namespace {

// Truncates toward zero into a revolution number; a value beyond the 32-bit
// range (an instant millennia from the epoch) saturates instead of overflowing.
std::int32_t revolutionOf(double revolutions)
{
    if (std::isnan(revolutions))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(Int(revolutions), lowest, highest));
}

} // namespace

Propagator::Propagator(const Elements& set)
    : m_set(set)
    , m_halfDecayRate(set.DecayRate / 2)
    , m_revolutionsPerDay(set.MeanMotion / kTwoPi)
    , m_sinInclination(std::sin(set.Inclination))
    , m_cosInclination(std::cos(set.Inclination))
    , m_perigeeDriftFactor(2 - 2.5 * m_sinInclination * m_sinInclination)
    , m_minorAxisRatio(std::sqrt(1 - set.Eccentricity * set.Eccentricity))
{
}

bool Propagator::hasOrbit() const
{
    return m_set.MeanMotion > 0 && std::isfinite(m_set.MeanMotion);
}

SatellitePlace Propagator::placeAt(TDateTime ut) const
{
    const Elements& ke = m_set;
    SatellitePlace place;
    Elements& n = place.Set;

    const double dt = ut - ke.Epoch;
    n.Epoch = ke.Epoch + dt;
    const double e = ke.Eccentricity;
    n.Inclination = ke.Inclination;
    n.Eccentricity = e;

    // Halving is exact, so the decay terms are the same as DecayRate * dt / 2.
    const double meanMotion = ke.MeanMotion + m_halfDecayRate * dt;
    n.MeanMotion = meanMotion;
    const double a = MajorAxisOf(meanMotion);
    n.MajorAxis = a;

    const double k = kDriftCoefficient / std::pow(a / kEarthRadius, kDriftExponent) * dt;
    const double omega = ke.ARGP + m_perigeeDriftFactor * k;
    n.ARGP = omega;
    const double node = ke.RAAN - m_cosInclination * k;
    n.RAAN = node;

    double m = meanMotion * dt + ke.MeanAnomaly + m_halfDecayRate * dt * dt + ke.N2 * dt * dt * dt / 3;
    m = Frac(m / kTwoPi) * kTwoPi;
    n.MeanAnomaly = m;
    n.EpochRev = revolutionOf(m_revolutionsPerDay * dt + ke.EpochRev);

    const double eccentric = SolveKepler(m, e);
    const double x = a * (std::cos(eccentric) - e);
    const double y = a * m_minorAxisRatio * std::sin(eccentric);

    const double cNode = std::cos(node);
    const double sNode = std::sin(node);
    const double ci = m_cosInclination;
    const double si = m_sinInclination;
    const double cOmega = std::cos(omega);
    const double sOmega = std::sin(omega);
    const double px = cNode * cOmega - sNode * ci * sOmega;
    const double qx = cNode * sOmega + sNode * ci * cOmega;
    const double py = sNode * cOmega + cNode * ci * sOmega;
    const double qy = sNode * sOmega - cNode * ci * cOmega;
    const double pz = si * sOmega;
    const double qz = si * cOmega;

    const double xi = x * px - y * qx;
    const double yi = x * py - y * qy;
    const double zi = x * pz + y * qz;

    const double theta = SiderealTime(ut, 0) * kTwoPi;
    const double cTheta = std::cos(theta);
    const double sTheta = std::sin(theta);
    place.X = xi * cTheta + yi * sTheta;
    place.Y = -xi * sTheta + yi * cTheta;
    place.Z = zi;
    return place;
}

LookAngles Propagator::lookAt(const Station& station, TDateTime ut) const
{
    return LookAnglesOf(station, placeAt(ut));
}

} // namespace azelin

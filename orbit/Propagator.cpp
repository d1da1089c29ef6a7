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

// The mean motion moves away from the epoch's by a small fraction x under the
// decay. Powers of 1 + x are then summed by their binomial series up to x⁶; for
// |x| below kSeriesLimit the first term left out is under 1e-21 of the sum.
constexpr double kSeriesLimit = 1e-3;
constexpr int kSeriesTerms = 7;
using Series = double[kSeriesTerms];
constexpr Series kAxisSeries = {1, -2.0 / 3, 5.0 / 9, -40.0 / 81, 110.0 / 243, -308.0 / 729, 2618.0 / 6561}; // (1 + x)^(-2/3)
constexpr Series kDriftSeries = {1, 7.0 / 3, 14.0 / 9, 14.0 / 81, -7.0 / 243, 7.0 / 729, -28.0 / 6561};    // (1 + x)^(7/3)

double seriesAt(const Series& coefficients, double x)
{
    double sum = coefficients[kSeriesTerms - 1];
    for (int i = kSeriesTerms - 2; i >= 0; --i)
        sum = sum * x + coefficients[i];
    return sum;
}

// Radians per day of node and perigee drift for an orbit of semi-major axis a (km).
double driftRateOf(double a)
{
    return kDriftCoefficient / std::pow(a / kEarthRadius, kDriftExponent);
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
    , m_meanMotionGrowth(m_halfDecayRate / set.MeanMotion)
    , m_epochMajorAxis(MajorAxisOf(set.MeanMotion))
    , m_epochDriftRate(driftRateOf(m_epochMajorAxis))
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
    const double growth = m_meanMotionGrowth * dt;
    const bool nearEpochMotion = std::fabs(growth) < kSeriesLimit;
    const double a = nearEpochMotion ? m_epochMajorAxis * seriesAt(kAxisSeries, growth) : MajorAxisOf(meanMotion);
    n.MajorAxis = a;
    const double driftRate = nearEpochMotion ? m_epochDriftRate * seriesAt(kDriftSeries, growth) : driftRateOf(a);

    const double k = driftRate * dt;
    const double omega = ke.ARGP + m_perigeeDriftFactor * k;
    n.ARGP = omega;
    const double node = ke.RAAN - m_cosInclination * k;
    n.RAAN = node;

    double m = meanMotion * dt + ke.MeanAnomaly + m_halfDecayRate * dt * dt + ke.N2 * dt * dt * dt / 3;
    m = Frac(m / kTwoPi) * kTwoPi;
    n.MeanAnomaly = m;
    n.EpochRev = revolutionOf(m_revolutionsPerDay * dt + ke.EpochRev);

    const EccentricAnomaly anomaly = SolveKepler(m, e);
    const double x = a * (anomaly.CosE - e);
    const double y = a * m_minorAxisRatio * anomaly.SinE;

    // In the orbit's plane from the line of nodes, then out of the plane by the
    // inclination, then about the axis by the node's angle east of Greenwich.
    const double cOmega = std::cos(omega);
    const double sOmega = std::sin(omega);
    const double alongNodes = x * cOmega - y * sOmega;
    const double acrossNodes = x * sOmega + y * cOmega;
    const double acrossInEquator = acrossNodes * m_cosInclination;
    const double nodeEastOfGreenwich = node - SiderealTime(ut, 0) * kTwoPi;
    const double cNode = std::cos(nodeEastOfGreenwich);
    const double sNode = std::sin(nodeEastOfGreenwich);
    place.X = alongNodes * cNode - acrossInEquator * sNode;
    place.Y = alongNodes * sNode + acrossInEquator * cNode;
    place.Z = acrossNodes * m_sinInclination;
    return place;
}

LookAngles Propagator::lookAt(const Station& station, TDateTime ut) const
{
    return LookAnglesOf(station, placeAt(ut));
}

} // namespace azelin

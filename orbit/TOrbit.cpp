#include "orbit/TOrbit.h"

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

TOrbit::TOrbit(UserMessages& messages)
    : FMessages(messages)
{
}

void TOrbit::CalcObsConst()
{
    FStation = StationConstOf(FObsPoint);
}

void TOrbit::CalcOrbit(TOrbitalElments KE, const TObservationPoint& /*OB*/, TDateTime Ut)
{
    TOrbitalElments& n = FOrbitEle_N;
    const TStationConst& s = FStation;

    const double dt = Ut - KE.Epoch;
    n.Epoch = KE.Epoch + dt;
    const double i = KE.Inclination;
    const double e = KE.Eccentricity;
    n.Inclination = i;
    n.Eccentricity = e;

    const double meanMotion = KE.MeanMotion + KE.DecayRate * dt / 2;
    n.MeanMotion = meanMotion;
    const double a = MajorAxisOf(meanMotion);
    n.MajorAxis = a;

    const double k = kDriftCoefficient / std::pow(a / kEarthRadius, kDriftExponent) * dt;
    const double sinI = std::sin(i);
    const double omega = KE.ARGP + (2 - 2.5 * sinI * sinI) * k;
    n.ARGP = omega;
    const double node = KE.RAAN - std::cos(i) * k;
    n.RAAN = node;

    double m = meanMotion * dt + KE.MeanAnomaly + KE.DecayRate * dt * dt / 2 + KE.N2 * dt * dt * dt / 3;
    m = Frac(m / kTwoPi) * kTwoPi;
    n.MeanAnomaly = m;
    n.DecayRate = 0;
    n.N2 = 0;
    n.EpochRev = revolutionOf(KE.MeanMotion / kTwoPi * dt + KE.EpochRev);

    const double eccentric = SolveKepler(m, e);
    const double x = a * (std::cos(eccentric) - e);
    const double y = a * std::sqrt(1 - e * e) * std::sin(eccentric);

    const double cNode = std::cos(node);
    const double sNode = std::sin(node);
    const double ci = std::cos(i);
    const double si = sinI;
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

    const double theta = SiderealTime(Ut, 0) * kTwoPi;
    const double xe = xi * std::cos(theta) + yi * std::sin(theta);
    const double ye = -xi * std::sin(theta) + yi * std::cos(theta);
    const double ze = zi;

    const double dx = xe - s.U0;
    const double dy = ye - s.V0;
    const double dz = ze - s.W0;
    const double south = dx * s.SinICosK + dy * s.SinISinK - dz * s.CosI;
    const double east = -dx * s.SinK + dy * s.CosK;
    const double up = dx * s.CosICosK + dy * s.CosISinK + dz * s.SinI;
    const double range = std::sqrt(south * south + east * east + up * up);

    double azimuth = std::atan2(east, -south);
    if (azimuth < 0)
        azimuth += kTwoPi;
    // A quotient a hair above 1 from rounding must not turn the zenith into NaN.
    const double elevation = std::asin(std::clamp(up / range, -1.0, 1.0));

    FAz_d = azimuth * kRadToDeg;
    // An azimuth a hair west of north can round to 360; keep it in [0, 360).
    if (FAz_d >= 360)
        FAz_d -= 360;
    FEl_d = elevation * kRadToDeg;
    FRange = range;
}

} // namespace azelin

#include "orbit/Kepler.h"

#include "orbit/OrbitConstants.h"

#include <cmath>

namespace azelin {

double SolveKepler(double m, double e)
{
    double anomaly = m;
    for (int step = 0; step < kKeplerMaxIterations; ++step) {
        const double d = (m - anomaly + e * std::sin(anomaly)) / (1 - e * std::cos(anomaly));
        anomaly += d;
        if (std::fabs(d) <= 1e-12)
            break;
    }
    return anomaly;
}

double MajorAxisOf(double meanMotion)
{
    return kOneRevPerDayAxis / std::pow(meanMotion / kTwoPi, 2.0 / 3.0);
}

} // namespace azelin

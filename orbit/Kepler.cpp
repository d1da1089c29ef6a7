#include "orbit/Kepler.h"

#include "orbit/OrbitConstants.h"

#include <cmath>

namespace azelin {

namespace {

// Below this step the sine and cosine are carried along by the angle-sum
// formulas, with the step's own sine and cosine from their series; the terms
// left out are under 1e-20.
constexpr double kSmallStep = 1e-3;

// A step this small leaves any anomaly that matters as it is.
constexpr double kUnmovedBy = 1e-17;

// Moves the cosine and sine of an angle on by a small step d.
void turnBy(double d, double& cosine, double& sine)
{
    const double d2 = d * d;
    const double oneMinusCos = d2 / 2 - d2 * d2 / 24;
    const double sinD = d - d * d2 / 6 + d * d2 * d2 / 120;
    const double c = cosine;
    const double s = sine;
    cosine = c - (c * oneMinusCos + s * sinD);
    sine = s + (c * sinD - s * oneMinusCos);
}

// Moves the anomaly on by d, with its cosine and sine.
void stepBy(double d, EccentricAnomaly& anomaly)
{
    anomaly.E += d;
    if (std::fabs(d) < kSmallStep) {
        turnBy(d, anomaly.CosE, anomaly.SinE);
    } else {
        anomaly.CosE = std::cos(anomaly.E);
        anomaly.SinE = std::sin(anomaly.E);
    }
}

} // namespace

EccentricAnomaly SolveKepler(double m, double e)
{
    // Newton's method starts from m + e sin m, within e² of the answer for a
    // nearly circular orbit.
    EccentricAnomaly anomaly{m, std::cos(m), std::sin(m)};
    stepBy(e * anomaly.SinE, anomaly);
    for (int step = 0; step < kKeplerMaxIterations; ++step) {
        const double d = (m - anomaly.E + e * anomaly.SinE) / (1 - e * anomaly.CosE);
        stepBy(d, anomaly);
        // Newton's next step would be under e d² / (1 - e); once that cannot move
        // E any more it is not taken.
        if (std::fabs(d) <= 1e-12 || e * d * d < kUnmovedBy * (1 - e))
            break;
    }
    return anomaly;
}

double MajorAxisOf(double meanMotion)
{
    return kOneRevPerDayAxis / std::pow(meanMotion / kTwoPi, 2.0 / 3.0);
}

} // namespace azelin

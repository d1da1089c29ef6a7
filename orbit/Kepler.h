#pragma once

namespace azelin {

// Most Newton steps SolveKepler takes. Element sets of real satellites settle
// within 8 steps (eccentricity up to 0.95); the bound only keeps a pathological
// set (eccentricity next to 1, or not a number) from hanging the caller.
inline constexpr int kKeplerMaxIterations = 50;

// The eccentric anomaly with its cosine and sine, which the position needs next.
struct EccentricAnomaly {
    double E = 0; // radians
    double CosE = 0;
    double SinE = 0;
};

// Eccentric anomaly for mean anomaly m (radians) and eccentricity e, by Newton's
// method on m = E - e sin E from E = m + e sin m, until a step is at most 1e-12,
// the next step could no longer move E, or after kKeplerMaxIterations steps.
EccentricAnomaly SolveKepler(double m, double e);

// Semi-major axis (km) of an orbit of the given mean motion (radians per day).
double MajorAxisOf(double meanMotion);

} // namespace azelin

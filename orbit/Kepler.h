#pragma once

namespace azelin {

// Most Newton steps SolveKepler takes. Element sets of real satellites settle
// within 8 steps (eccentricity up to 0.95); the bound only keeps a pathological
// set (eccentricity next to 1, or not a number) from hanging the caller.
inline constexpr int kKeplerMaxIterations = 50;

// Eccentric anomaly (radians) for mean anomaly m (radians) and eccentricity e,
// by Newton's method on m = E - e sin E from E = m, until a step is at most
// 1e-12 or after kKeplerMaxIterations steps.
double SolveKepler(double m, double e);

// Semi-major axis (km) of an orbit of the given mean motion (radians per day).
double MajorAxisOf(double meanMotion);

} // namespace azelin

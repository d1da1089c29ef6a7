#include "orbit/Nutation.h"

#include "orbit/OrbitConstants.h"

#include <cmath>

namespace azelin {

Nutation NutationAt(double t)
{
    // Longitudes of the Moon's ascending node, and the mean longitudes of the
    // Sun and the Moon, in degrees.
    const double node = (125.04452 - 1934.136261 * t) * kDegToRad;
    const double sun = (280.4665 + 36000.7698 * t) * kDegToRad;
    const double moon = (218.3165 + 481267.8813 * t) * kDegToRad;
    Nutation nutation;
    nutation.Longitude = (-17.20 * std::sin(node) - 1.32 * std::sin(2 * sun) - 0.23 * std::sin(2 * moon)
                             + 0.21 * std::sin(2 * node))
        * kArcsecond;
    nutation.Obliquity = (9.20 * std::cos(node) + 0.57 * std::cos(2 * sun) + 0.10 * std::cos(2 * moon)
                             - 0.09 * std::cos(2 * node))
        * kArcsecond;
    return nutation;
}

double MeanObliquity(double t)
{
    return (84381.448 + t * (-46.8150 + t * (-0.00059 + t * 0.001813))) * kArcsecond;
}

} // namespace azelin

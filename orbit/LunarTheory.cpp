#include "orbit/LunarTheory.h"

#include "orbit/LunarTerms.h"
#include "orbit/OrbitConstants.h"

#include <cmath>

namespace azelin {

namespace {

constexpr double kMicrodegree = 1e-6 * kDegToRad;
constexpr double kMeanDistance = 385000.56; // km

// The fundamental arguments (radians) and the eccentricity factor at an instant.
struct LunarArguments {
    double D = 0;
    double M = 0;
    double MPrime = 0;
    double F = 0;
    double E = 0;

    double argumentOf(const LunarTerm& term) const
    {
        return term.D * D + term.M * M + term.MPrime * MPrime + term.F * F;
    }

    // The eccentricity of the Earth's orbit shrinks the terms with the Sun's anomaly.
    double factorOf(const LunarTerm& term) const
    {
        switch (term.M) {
        case 0:
            return 1;
        case 1:
        case -1:
            return E;
        default:
            return E * E;
        }
    }
};

} // namespace

EclipticPlace MoonSeenAt(double t)
{
    // Mean longitude, and the planets' arguments of the additive terms (degrees).
    const double meanLongitude = 218.3164477 + t * (481267.88123421 + t * (-0.0015786 + t * (1.0 / 538841 - t / 65194000)));
    const double lPrime = ReducedRadians(meanLongitude);
    const double a1 = ReducedRadians(119.75 + 131.849 * t);
    const double a2 = ReducedRadians(53.09 + 479264.290 * t);
    const double a3 = ReducedRadians(313.45 + 481266.484 * t);

    LunarArguments args;
    args.D = ReducedRadians(297.8501921 + t * (445267.1114034 + t * (-0.0018819 + t * (1.0 / 545868 - t / 113065000))));
    args.M = ReducedRadians(357.5291092 + t * (35999.0502909 + t * (-0.0001536 + t / 24490000)));
    args.MPrime = ReducedRadians(134.9633964 + t * (477198.8675055 + t * (0.0087414 + t * (1.0 / 69699 - t / 14712000))));
    args.F = ReducedRadians(93.2720950 + t * (483202.0175233 + t * (-0.0036539 + t * (-1.0 / 3526000 + t / 863310000))));
    args.E = 1 - t * (0.002516 + t * 0.0000074);

    double longitude = 3958 * std::sin(a1) + 1962 * std::sin(lPrime - args.F) + 318 * std::sin(a2);
    double distance = 0;
    for (const LunarTerm& term : kLongitudeDistanceTerms) {
        const double argument = args.argumentOf(term);
        const double factor = args.factorOf(term);
        longitude += factor * term.Sine * std::sin(argument);
        if (term.Cosine != 0)
            distance += factor * term.Cosine * std::cos(argument);
    }

    double latitude = -2235 * std::sin(lPrime) + 382 * std::sin(a3) + 175 * std::sin(a1 - args.F)
        + 175 * std::sin(a1 + args.F) + 127 * std::sin(lPrime - args.MPrime) - 115 * std::sin(lPrime + args.MPrime);
    for (const LunarTerm& term : kLatitudeTerms)
        latitude += args.factorOf(term) * term.Sine * std::sin(args.argumentOf(term));

    EclipticPlace place;
    place.Longitude = ReducedRadians(meanLongitude + longitude * 1e-6);
    place.Latitude = latitude * kMicrodegree;
    place.Distance = kMeanDistance + distance / 1000;
    return place;
}

} // namespace azelin

#pragma once

#include "orbit/DateTime.h"

#include <cstdint>

namespace azelin {

// One satellite's element set, as loaded from the elements file or as propagated
// to an instant.
struct Elements {
    TDateTime Epoch = 0;       // UT
    double Inclination = 0;    // radians
    double Eccentricity = 0;
    double MeanAnomaly = 0;    // radians
    double MeanMotion = 0;     // radians per day
    double DecayRate = 0;      // radians per day², first derivative of the mean motion
    double N2 = 0;             // radians per day³
    double RAAN = 0;           // radians, right ascension of the ascending node
    double ARGP = 0;           // radians, argument of perigee
    double MajorAxis = 0;      // km, semi-major axis
    std::int32_t EpochRev = 0; // revolution number
    std::int32_t Epoch_Y = 0;  // four-digit epoch year
    double Epoch_D = 0;        // day of the year with fraction, 1.0 = 1 January 00:00
    double Epoch_MJD = 0;      // Modified Julian Date of Epoch

    friend bool operator==(const Elements&, const Elements&) = default;
};

} // namespace azelin

#pragma once

#include "orbit/DateTime.h"

#include <QString>
#include <cstdint>

namespace azelin {

// One satellite's element set, as loaded from the elements file or as propagated
// to an instant.
struct TOrbitalElments {
    QString Satellite;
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
};

// The observer the look angles are computed for.
struct TObservationPoint {
    double Longitude = 0;  // radians, east positive
    double Latitude = 0;   // radians, north positive
    double Height = 0;     // km above the ellipsoid
    double TimeOffset = 0; // days; local time = UT + TimeOffset
    QString LocalTimeStr;  // label of the local time, e.g. "JST"
};

} // namespace azelin

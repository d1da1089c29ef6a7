#pragma once

namespace azelin {

// A place on the ellipsoid.
struct GeodeticPosition {
    double Longitude = 0; // radians, east positive
    double Latitude = 0;  // radians, north positive
    double Height = 0;    // km above the ellipsoid

    friend bool operator==(const GeodeticPosition&, const GeodeticPosition&) = default;
};

// Terms of the observer's place that every look-angle computation needs, worked
// out once per observer. "K" is the longitude, "I" the latitude; positions are
// Earth-fixed X, Y, Z in km.
struct Station {
    double SinK = 0;
    double CosK = 0;
    double SinI = 0;
    double CosI = 0;
    double SinISinK = 0;
    double SinICosK = 0;
    double CosISinK = 0;
    double CosICosK = 0;
    double N = 0;  // radius of curvature in the prime vertical
    double UJ = 0; // observer on the ellipsoid
    double VJ = 0;
    double WJ = 0;
    double U0 = 0; // the same after the frame shift; the look angles use this one
    double V0 = 0;
    double W0 = 0;
};

Station StationOf(const GeodeticPosition& position);

} // namespace azelin

#pragma once

namespace azelin {

// The wobble of the Earth's axis at an instant: what the true equinox and
// equator of the date differ from the mean ones by.
struct Nutation {
    double Longitude = 0; // radians, Δψ
    double Obliquity = 0; // radians, Δε
};

// The four largest terms of the nutation series, good to 0.5" in Δψ and 0.1" in
// Δε; t is in Julian centuries of TT from J2000.0.
Nutation NutationAt(double t);

// Mean obliquity of the ecliptic (radians), the IAU 1980 polynomial.
double MeanObliquity(double t);

} // namespace azelin

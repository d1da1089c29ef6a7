#pragma once

namespace azelin {

inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kPi = kTwoPi / 2;
inline constexpr double kDegToRad = kPi / 180;
inline constexpr double kRadToDeg = 180 / kPi;
inline constexpr double kArcsecond = kDegToRad / 3600; // radians

// Bessel ellipsoid: equatorial radius (km) and first eccentricity squared. The
// radius is also the Earth radius of the node and perigee drift.
inline constexpr double kEarthRadius = 6377.397155;
inline constexpr double kEccentricitySquared = 0.006674372230314;

// Shift (km) from the ellipsoid position of the observer to the frame the
// satellite positions are computed in.
inline constexpr double kShiftX = -0.136;
inline constexpr double kShiftY = 0.521;
inline constexpr double kShiftZ = 0.681;

// Semi-major axis (km) of an orbit of one revolution per day.
inline constexpr double kOneRevPerDayAxis = 42241.09773;

// Secular drift of node and perigee caused by the Earth's flattening:
// coefficient (radians per day) and exponent of the radius ratio.
inline constexpr double kDriftCoefficient = 0.174;
inline constexpr double kDriftExponent = 3.5;

} // namespace azelin

#pragma once

#include "orbit/Elements.h"
#include "orbit/Kepler.h"
#include "orbit/ObservationPoint.h"
#include "orbit/OrbitConstants.h"
#include "orbit/TimeConversions.h"

namespace azelin::test {

// An observer in degrees and metres, on Japan Standard Time.
inline TObservationPoint observerAt(double latitudeDeg, double longitudeDeg, double heightM)
{
    TObservationPoint point;
    point.Latitude = latitudeDeg * kDegToRad;
    point.Longitude = longitudeDeg * kDegToRad;
    point.Height = heightM / 1000;
    point.TimeOffset = 0.375;
    point.LocalTimeStr = QStringLiteral("JST");
    return point;
}

// The worked example: 51.6° inclination, 15.5 revolutions per day, epoch 2019 day
// 13.5, seen from latitude 35°, longitude 139°, height 35 m.
inline constexpr double kExampleLatitude = 35;
inline constexpr double kExampleLongitude = 139;
inline constexpr double kExampleHeightM = 35;

inline Elements workedExampleSet()
{
    Elements set;
    set.Epoch = EncodeDate(2019, 1, 1) + 13.5 - 1;
    set.Inclination = 51.6 * kDegToRad;
    set.RAAN = 100 * kDegToRad;
    set.Eccentricity = 0.0005;
    set.ARGP = 90 * kDegToRad;
    set.MeanAnomaly = 0;
    set.MeanMotion = 15.5 * kTwoPi;
    set.EpochRev = 10000;
    set.MajorAxis = MajorAxisOf(set.MeanMotion);
    return set;
}

// A circular equatorial orbit of one sidereal day whose satellite hangs at the
// given east longitude (degrees) from its epoch on.
inline Elements geostationarySet(TDateTime epoch, double longitudeDeg)
{
    Elements set;
    set.Epoch = epoch;
    set.MeanMotion = 1.00273791 * kTwoPi;
    set.MeanAnomaly = SiderealTime(epoch, 0) * kTwoPi + longitudeDeg * kDegToRad;
    set.MajorAxis = MajorAxisOf(set.MeanMotion);
    return set;
}

} // namespace azelin::test

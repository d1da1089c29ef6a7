#pragma once

#include "orbit/ObservationPoint.h"
#include "orbit/OrbitConstants.h"

#include <QString>

namespace azelin::bench {

// The real element sets kept for tests.
inline QString realElementsFile()
{
    return QStringLiteral(AZELIN_DATA_DIR "/elements.txt");
}

// An observer 40 m up at the given place, in degrees.
inline TObservationPoint observerAt(double latitudeDeg, double longitudeDeg)
{
    TObservationPoint point;
    point.Latitude = latitudeDeg * kDegToRad;
    point.Longitude = longitudeDeg * kDegToRad;
    point.Height = 0.04;
    return point;
}

} // namespace azelin::bench

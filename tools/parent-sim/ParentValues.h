#pragma once

#include "orbit/Propagator.h"
#include "orbit/Station.h"
#include "platform/RegFile.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace azelin::parentsim {

// What the parent program publishes for one instant.
struct ParentValues {
    QString satellite;       // name as in the elements file, plus any decoration
    std::int32_t revolution = 0;
    double mjd = 0;          // UT
    double azimuth = 0;      // degrees
    double elevation = 0;    // degrees, negative below the horizon
};

// The satellite of propagator seen from station at the instant mjd.
ParentValues valuesAt(const Propagator& propagator, const Station& station, const QString& publishedName, double mjd);

// The key with the five string values; numbers with a point whatever the locale.
std::vector<RegFileSection> parentSections(const QString& keyPath, const ParentValues& values);

// The simulated instant after elapsedMs of real time.
double simulatedMjd(double startMjd, double speed, qint64 elapsedMs);

// The clock now as a Modified Julian Date.
double mjdNow();

} // namespace azelin::parentsim

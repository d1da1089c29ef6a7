#pragma once

#include "orbit/Propagator.h"
#include "orbit/Station.h"
#include "parent/ParentValues.h"
#include "platform/RegFile.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace azelin::parentsim {

using parent::ParentValues;

// The satellite of propagator seen from station at the instant mjd.
ParentValues valuesAt(const Propagator& propagator, const Station& station, const QString& publishedName, double mjd);

// The key with the five string values.
std::vector<RegFileSection> parentSections(const QString& keyPath, const ParentValues& values);

// The simulated instant after elapsedMs of real time.
double simulatedMjd(double startMjd, double speed, qint64 elapsedMs);

// The clock now as a Modified Julian Date.
double mjdNow();

} // namespace azelin::parentsim

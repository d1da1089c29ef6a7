#pragma once

#include "orbit/PassSearch.h"
#include "plan/RotatorMotion.h"

#include <vector>

namespace azelin::plan {

// A pass's one-second track `index` seconds from its start, between the samples either
// side; its ends hold beyond it.
SkyDirection trackAt(const std::vector<TrackPoint>& seconds, double index);

} // namespace azelin::plan

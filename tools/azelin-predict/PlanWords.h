#pragma once

#include "plan/PassPreview.h"

#include <QString>

// The predictor's own English words for the plan's mode and reason, as its text and
// JSON reports print them for scripts and for reading.
namespace azelin::predict {

// "normal", "overlap", "flip".
QString driveModeName(plan::DriveMode mode);
// The ranges the plan's path uses: one of those, or "overlap and flip".
QString pathModeName(const plan::PassPreview& preview);
// "crosses north between 325° and 12°: overlap, rotator 372°–405°".
QString reasonText(const plan::PassPreview& preview);

} // namespace azelin::predict

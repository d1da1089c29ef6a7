#pragma once

#include "orbit/TOrbit.h"
#include "parent/ParentFileFailure.h"

#include <QString>

#include <optional>

namespace azelin {

// TOrbit filled from the parent program's files, as the tracking loop and the
// tools load it. Each returns the failure, or nothing when the file was read.

// Reads the observer from the parent program's INI file in the layout of App
// ("CALSAT32", "KSAT", "CALSAT99"); an unknown layout keeps the observer as it
// was. After a failure the observer is unchanged.
std::optional<ParentFileFailure> SetObsPoint(TOrbit& orbit, const QString& App, const QString& FileName);

// Loads the element set named Sat from the elements file. After any failure no
// element set is loaded, so the previous satellite's set is never predicted
// under the new name.
std::optional<ParentFileFailure> SetOrbitaEle(TOrbit& orbit, const QString& FileName, const QString& Sat);

} // namespace azelin

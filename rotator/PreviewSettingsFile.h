#pragma once

#include "rotator/PassPreview.h"

#include <QString>

namespace azelin::gs232 {

// The mode, offset, speed and dead-band from the settings file, the schema's
// defaults where a key is missing. Raises AzelinError for a file that does not parse.
PreviewSettings readPreviewSettings(const QString& settingsFile);

} // namespace azelin::gs232

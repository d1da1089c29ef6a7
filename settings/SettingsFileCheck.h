#pragma once

#include <QString>

#include <optional>

namespace azelin {

// Why the program cannot start on this settings file, or nothing when it can: an
// existing file must parse (it is read, never written, here); a missing one is
// created empty, so a folder that cannot take it fails now rather than at the
// first save.
std::optional<QString> settingsFileFailure(const QString& settingsFile);

} // namespace azelin

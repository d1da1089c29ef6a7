#pragma once

#include <QString>

namespace azelin {

// Full path of the running program's file, links resolved; empty if the system
// will not tell.
QString executablePath();

} // namespace azelin

#pragma once

#include "parent/ParentFileFailure.h"
#include "platform/UserMessages.h"

#include <QString>

namespace azelin {

// Tells the user why one of the parent program's files gave nothing: an error box
// "<fileName> Not found" for a missing file (and a folder, said so), "ELEM.Txt
// Invalid format." for an elements file without the satellite's lines, and, with
// those lines, a line that fails its checksum or an orbit that cannot give a pass,
// the satellite's name quoted as read, so that a trailing blank shows. A file that cannot be read or lines that do not convert
// show no box of their own.
void showParentFileFailure(UserMessages& messages, ParentFileFailure failure, const QString& fileName,
                           const QString& satellite = QString());

} // namespace azelin

#pragma once

#include <QString>
#include <QStringList>

namespace azelin {

// A save writes a temporary file beside the settings file and renames it over the
// file; a save killed before the rename leaves the temporary file behind, named as
// the file followed by "." and six letters or digits ("azelin.xml.Ab3xYz").

// Whether `name`, a name in the settings file's folder, is such a file's name.
bool isLeftoverSaveName(const QString& settingsFileName, const QString& name);

// Removes the regular files so named beside the settings file that do not hold a
// whole XML document (a save killed before its rename is cut short), nothing else, and
// returns the full paths of those removed. Only for a program that is sure no save
// of its own is under way.
QStringList removeLeftoverSaves(const QString& settingsFile);

} // namespace azelin

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>
#include <optional>
#include <vector>

namespace azelin {

// What a file's version resource holds: its translation table (language in the low
// 16 bits of each entry, code page in the high 16 bits) and its string values by
// query path, such as "\StringFileInfo\040904E4\ProductName".
struct VersionResource {
    std::vector<quint32> translations;
    std::map<QString, QString> strings;
};

// The version resource of the file at `filePath`, with the values of `stringNames`
// for every translation; nothing when the file carries none.
// Windows reads the file's own resource. Elsewhere only the running program has one,
// compiled in from the build's project description; every other file has none.
std::optional<VersionResource> ReadVersionResource(const QString& filePath, const QStringList& stringNames);

} // namespace azelin

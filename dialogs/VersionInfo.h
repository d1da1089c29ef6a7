#pragma once

#include "platform/VersionResource.h"

#include <QString>

#include <functional>
#include <optional>

namespace azelin {

// The keys of a version resource's string table, in their fixed order.
enum class VersionKey {
    Comments,
    CompanyName,
    FileDescription,
    FileVersion,
    InternalName,
    LegalCopyright,
    LegalTrademarks,
    OriginalFilename,
    PrivateBuild,
    ProductName,
    ProductVersion,
    SpecialBuild,
};

QString versionKeyName(VersionKey key);
QStringList versionKeyNames();

using VersionReader = std::function<std::optional<VersionResource>(const QString& filePath, const QStringList& names)>;

// Sets `value` to the key's string from the version resource of the file at `path`,
// under the first entry of its translation table. A file without a resource, or a
// key missing from the string table, leaves `value` as it was passed in. A resource
// without a translation table raises AzelinError "情報の取得に失敗しました".
void GetVersionInfo(const QString& path, VersionKey key, QString& value,
                    const VersionReader& read = ReadVersionResource);

} // namespace azelin

#include "dialogs/VersionInfo.h"

#include "platform/AzelinError.h"

#include <QCoreApplication>
#include <QStringList>

namespace azelin {

namespace {

const char* const keyNames[] = {
    "Comments",     "CompanyName",      "FileDescription", "FileVersion",
    "InternalName", "LegalCopyright",   "LegalTrademarks", "OriginalFilename",
    "PrivateBuild", "ProductName",      "ProductVersion",  "SpecialBuild",
};

QString hex4(quint32 value)
{
    return QString::number(value & 0xFFFFu, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace

QString versionKeyName(VersionKey key)
{
    return QString::fromLatin1(keyNames[static_cast<int>(key)]);
}

QStringList versionKeyNames()
{
    QStringList names;
    for (const char* name : keyNames)
        names << QString::fromLatin1(name);
    return names;
}

void GetVersionInfo(const QString& path, VersionKey key, QString& value, const VersionReader& read)
{
    const std::optional<VersionResource> resource = read(path, versionKeyNames());
    if (!resource)
        return;
    if (resource->translations.empty())
        throw AzelinError(QCoreApplication::translate("azelin::TAboutBox", "情報の取得に失敗しました"));
    const quint32 translation = resource->translations.front();
    const QString query = QStringLiteral("\\StringFileInfo\\%1%2\\").arg(hex4(translation), hex4(translation >> 16))
                          + versionKeyName(key);
    const auto found = resource->strings.find(query);
    if (found != resource->strings.end() && !found->second.isEmpty())
        value = found->second;
}

} // namespace azelin

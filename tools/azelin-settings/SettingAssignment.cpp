#include "tools/azelin-settings/SettingAssignment.h"

#include "rotator/RotatorSettings.h"
#include "settings/SettingRanges.h"
#include "settings/SettingsAccess.h"
#include "settings/StationZones.h"

#include <cmath>

namespace azelin::settingstool {

namespace {

const QString kRegistryPrefix = QString::fromLatin1(settings::registry::node) + u'/';

std::optional<settings::AnyKey> keyAt(const QString& path)
{
    for (const settings::AnyKey& key : settings::allKeys)
        if (settings::pathOf(key) == path)
            return key;
    return std::nullopt;
}

// The keys whose text is a list of zones, which the program reads as such.
bool isZonesKey(const settings::AnyKey& key)
{
    const QString path = settings::pathOf(key);
    return path == settings::pathOf(settings::station::KeepOut) || path == settings::pathOf(settings::station::Horizon);
}

std::optional<int> integerOf(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> realOf(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<bool> boolOf(const QString& text)
{
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    return std::nullopt;
}

// rotctld's limits are text, to be empty, but a text that is set is degrees.
bool isRotctldLimit(const settings::AnyKey& key)
{
    namespace r = settings::rotctld;
    for (const settings::AnyKey& limit : {settings::AnyKey(r::MinAz), settings::AnyKey(r::MaxAz), settings::AnyKey(r::MinEl),
                                          settings::AnyKey(r::MaxEl)})
        if (settings::pathOf(limit) == settings::pathOf(key))
            return true;
    return false;
}

// The value in the kind the key takes, or nothing when it does not convert.
std::optional<SettingValue> valueFor(const settings::AnyKey& key, const QString& text)
{
    using Value = SettingValue;
    return std::visit(
        [&](const auto& k) -> std::optional<Value> {
            using T = decltype(k.defaultValue);
            if constexpr (std::is_same_v<T, int>) {
                const auto value = integerOf(text);
                return value ? std::optional<Value>(*value) : std::nullopt;
            } else if constexpr (std::is_same_v<T, double>) {
                const auto value = realOf(text);
                return value ? std::optional<Value>(*value) : std::nullopt;
            } else if constexpr (std::is_same_v<T, bool>) {
                const auto value = boolOf(text);
                return value ? std::optional<Value>(*value) : std::nullopt;
            } else {
                return Value(text);
            }
        },
        key);
}

// The range the value is outside of, if the key has one and it is.
std::optional<QString> outsideRange(const settings::AnyKey& key, const SettingValue& value)
{
    return std::visit(
        [&](const auto& k) -> std::optional<QString> {
            using T = decltype(k.defaultValue);
            if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double>) {
                const auto* checked = settings::rangeOf(k);
                if (checked && !checked->range.contains(std::get<T>(value)))
                    return settings::rangeText(checked->range);
            }
            return std::nullopt;
        },
        key);
}

std::optional<SettingAssignment> parseOne(const QString& argument, QString& error)
{
    const qsizetype equals = argument.indexOf(u'=');
    if (equals <= 0) {
        error = QStringLiteral("'%1' is not PATH=VALUE").arg(argument);
        return std::nullopt;
    }
    const QString path = argument.left(equals);
    const QString text = argument.mid(equals + 1);
    if (path.startsWith(kRegistryPrefix) && path.size() > kRegistryPrefix.size() && !path.mid(kRegistryPrefix.size()).contains(u'/'))
        return SettingAssignment{RegistryEntry{path.mid(kRegistryPrefix.size())}, text};
    const std::optional<settings::AnyKey> key = keyAt(path);
    if (!key) {
        error = QStringLiteral("'%1' is no settings key").arg(path);
        return std::nullopt;
    }
    const auto value = valueFor(*key, text);
    if (!value || (isRotctldLimit(*key) && !limitOverrideOf(text))) {
        error = QStringLiteral("'%1' is not a value of %2").arg(text, path);
        return std::nullopt;
    }
    if (const std::optional<QString> range = outsideRange(*key, *value)) {
        error = QStringLiteral("'%1' is out of the range of %2 (%3)").arg(text, path, *range);
        return std::nullopt;
    }
    if (isZonesKey(*key))
        if (const std::optional<QString> refusal = settings::zonesRefusal(text)) {
            error = QStringLiteral("%1: %2").arg(path, *refusal);
            return std::nullopt;
        }
    return SettingAssignment{*key, *value};
}

} // namespace

std::optional<std::vector<SettingAssignment>> parseAssignments(const QStringList& arguments, QString& error)
{
    std::vector<SettingAssignment> assignments;
    for (const QString& argument : arguments) {
        std::optional<SettingAssignment> assignment = parseOne(argument, error);
        if (!assignment)
            return std::nullopt;
        assignments.push_back(std::move(*assignment));
    }
    return assignments;
}

void applyAssignments(const QString& settingsFile, const std::vector<SettingAssignment>& assignments)
{
    TXMLIniFile ini(settingsFile);
    for (const SettingAssignment& assignment : assignments) {
        if (const auto* entry = std::get_if<RegistryEntry>(&assignment.target)) {
            settings::writeRegistryKeyOf(ini, entry->program, std::get<QString>(assignment.value));
            continue;
        }
        std::visit(
            [&](const auto& key) {
                using T = decltype(key.defaultValue);
                if constexpr (std::is_same_v<T, const char*>)
                    settings::write(ini, key, std::get<QString>(assignment.value));
                else
                    settings::write(ini, key, std::get<T>(assignment.value));
            },
            std::get<settings::AnyKey>(assignment.target));
    }
    ini.UpdateFile();
}

} // namespace azelin::settingstool

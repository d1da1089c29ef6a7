#include "settings/SettingsAccess.h"

#include "settings/SettingRanges.h"

namespace azelin::settings {

namespace {

QString latin1(const char* text)
{
    return QString::fromLatin1(text);
}

// The key's node as the current one, or false when it is not there.
template <typename T>
bool openForReading(TXMLIniFile& ini, const Key<T>& key)
{
    return ini.OpenNode(latin1(key.node), false);
}

template <typename T>
void openForWriting(TXMLIniFile& ini, const Key<T>& key)
{
    ini.OpenNode(latin1(key.node), true);
}

template <typename T>
T withinRange(const Key<T>& key, T value)
{
    const KeyRange<T>* checked = rangeOf(key);
    return checked && !checked->range.contains(value) ? key.defaultValue : value;
}

} // namespace

int read(TXMLIniFile& ini, const IntegerKey& key)
{
    return withinRange(key, openForReading(ini, key) ? ini.ReadInteger(latin1(key.name), key.defaultValue) : key.defaultValue);
}

double read(TXMLIniFile& ini, const RealKey& key)
{
    return withinRange(key, openForReading(ini, key) ? ini.ReadFloat(latin1(key.name), key.defaultValue) : key.defaultValue);
}

bool read(TXMLIniFile& ini, const BoolKey& key)
{
    return openForReading(ini, key) ? ini.ReadBool(latin1(key.name), key.defaultValue) : key.defaultValue;
}

QString read(TXMLIniFile& ini, const TextKey& key)
{
    return read(ini, key, latin1(key.defaultValue));
}

QString read(TXMLIniFile& ini, const TextKey& key, const QString& fallback)
{
    return openForReading(ini, key) ? ini.ReadString(latin1(key.name), fallback) : fallback;
}

void write(TXMLIniFile& ini, const IntegerKey& key, int value)
{
    openForWriting(ini, key);
    ini.WriteInteger(latin1(key.name), value);
}

void write(TXMLIniFile& ini, const RealKey& key, double value)
{
    openForWriting(ini, key);
    ini.WriteFloat(latin1(key.name), value);
}

void write(TXMLIniFile& ini, const BoolKey& key, bool value)
{
    openForWriting(ini, key);
    ini.WriteBool(latin1(key.name), value);
}

void write(TXMLIniFile& ini, const TextKey& key, const QString& value)
{
    openForWriting(ini, key);
    ini.WriteString(latin1(key.name), value);
}

QString pathOf(const AnyKey& key)
{
    return std::visit([](const auto& k) { return latin1(k.node) + u'/' + latin1(k.name); }, key);
}

// An empty name would match the first value of the node, not "no program".
QString registryKeyOf(TXMLIniFile& ini, const QString& parentProgram)
{
    if (parentProgram.isEmpty() || !ini.OpenNode(latin1(registry::node), false))
        return {};
    return ini.ReadString(parentProgram, QString());
}

void writeRegistryKeyOf(TXMLIniFile& ini, const QString& parentProgram, const QString& keyPath)
{
    ini.OpenNode(latin1(registry::node), true);
    ini.WriteString(parentProgram, keyPath);
}

} // namespace azelin::settings

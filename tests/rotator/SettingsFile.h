#pragma once

#include "settings/SettingsSchema.h"
#include "settings/TXMLIniFile.h"

#include <QString>

#include <type_traits>

namespace azelin::test {

// Puts values into a settings file the way the Options dialog does, one key at a time,
// so a test can change the file between two calls of the code under test.
template <typename T>
void writeSetting(const QString& file, const char* node, const settings::Key<T>& key, const std::type_identity_t<T>& value)
{
    TXMLIniFile ini(file);
    ini.OpenNode(QString::fromLatin1(node), true);
    const QString name = QString::fromLatin1(key.name);
    if constexpr (std::is_same_v<T, bool>)
        ini.WriteBool(name, value);
    else if constexpr (std::is_same_v<T, int>)
        ini.WriteInteger(name, value);
    else
        ini.WriteString(name, QString::fromUtf8(value));
    ini.CloseNode();
    ini.UpdateFile();
}

inline void writePort(const QString& file, const QString& port)
{
    TXMLIniFile ini(file);
    ini.OpenNode(QString::fromLatin1(settings::com::node), true);
    ini.WriteString(QString::fromLatin1(settings::com::Port.name), port);
    ini.UpdateFile();
}

inline void writeGs232(const QString& file, const settings::Key<int>& key, int value)
{
    writeSetting(file, settings::gs232::node, key, value);
}

inline void writeGs232(const QString& file, const settings::Key<bool>& key, bool value)
{
    writeSetting(file, settings::gs232::node, key, value);
}

} // namespace azelin::test

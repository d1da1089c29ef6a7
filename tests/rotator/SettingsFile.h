#pragma once

#include "settings/SettingsAccess.h"

#include <QString>

#include <type_traits>

namespace azelin::test {

// Puts values into a settings file the way the Options dialog does, one key at a time,
// so a test can change the file between two calls of the code under test.
template <typename T>
void writeSetting(const QString& file, const settings::Key<T>& key, const std::type_identity_t<T>& value)
{
    TXMLIniFile ini(file);
    if constexpr (std::is_same_v<T, const char*>)
        settings::write(ini, key, QString::fromUtf8(value));
    else
        settings::write(ini, key, value);
    ini.UpdateFile();
}

inline void writePort(const QString& file, const QString& port)
{
    TXMLIniFile ini(file);
    settings::write(ini, settings::com::Port, port);
    ini.UpdateFile();
}

inline void writeGs232(const QString& file, const settings::Key<int>& key, int value)
{
    writeSetting(file, key, value);
}

inline void writeGs232(const QString& file, const settings::Key<bool>& key, bool value)
{
    writeSetting(file, key, value);
}

} // namespace azelin::test

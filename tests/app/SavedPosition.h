#pragma once

#include "settings/SettingsSchema.h"
#include "settings/TXMLIniFile.h"

#include <QPoint>
#include <QString>

#include <optional>

namespace azelin::test {

namespace main_keys = settings::main_window;

inline QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// The window place kept in a settings file, if both values are there.
inline std::optional<QPoint> savedPosition(const QString& settingsFile)
{
    TXMLIniFile ini(settingsFile);
    if (!ini.OpenNode(key(main_keys::node), false))
        return std::nullopt;
    if (ini.ChildNodeByName(key(main_keys::Left.name)).isNull() || ini.ChildNodeByName(key(main_keys::Top.name)).isNull())
        return std::nullopt;
    return QPoint(ini.ReadInteger(key(main_keys::Left.name), -1), ini.ReadInteger(key(main_keys::Top.name), -1));
}

inline void writePosition(const QString& settingsFile, QPoint position)
{
    TXMLIniFile ini(settingsFile);
    ini.OpenNode(key(main_keys::node), true);
    ini.WriteInteger(key(main_keys::Left.name), position.x());
    ini.WriteInteger(key(main_keys::Top.name), position.y());
    ini.UpdateFile();
}

} // namespace azelin::test

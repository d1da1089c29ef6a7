#pragma once

#include "settings/SettingsAccess.h"

#include <QPoint>
#include <QString>

#include <optional>

namespace azelin::test {

namespace main_keys = settings::main_window;

// The window place kept in a settings file, if both values are there.
inline std::optional<QPoint> savedPosition(const QString& settingsFile)
{
    TXMLIniFile ini(settingsFile);
    if (!ini.OpenNode(QString::fromLatin1(main_keys::node), false))
        return std::nullopt;
    for (const settings::IntegerKey& key : {main_keys::Left, main_keys::Top})
        if (ini.ChildNodeByName(QString::fromLatin1(key.name)).isNull())
            return std::nullopt;
    return QPoint(settings::read(ini, main_keys::Left), settings::read(ini, main_keys::Top));
}

inline void writePosition(const QString& settingsFile, QPoint position)
{
    TXMLIniFile ini(settingsFile);
    settings::write(ini, main_keys::Left, position.x());
    settings::write(ini, main_keys::Top, position.y());
    ini.UpdateFile();
}

} // namespace azelin::test

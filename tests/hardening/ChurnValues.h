#pragma once

#include "settings/SettingsAccess.h"
#include "settings/SettingsSchema.h"
#include "settings/TXMLIniFile.h"

#include <QString>

#include <variant>
#include <vector>

// The settings the program saves again and again, in the groups it saves them in
// (each group one UpdateFile), with two recognisable generations of values: a
// file cut short by a kill must hold each group whole, of one generation or the other.
namespace azelin::test::churn {

namespace s = settings;

inline const std::vector<std::vector<s::AnyKey>> groups = {
    {s::main_window::Left, s::main_window::Top},
    {s::options::Left, s::options::Top, s::options::TabIndex},
    {s::app::App, s::app::RegKey, s::app::Inifile, s::app::Elements},
    {s::com::Port, s::com::BaudRate, s::com::DataBits, s::com::Parity, s::com::StopBits, s::com::FlowControl},
    {s::gs232::AzRotator, s::gs232::ElRotator, s::gs232::GsMode, s::gs232::Offset, s::gs232::RotateSpeed,
        s::gs232::ParkingAz, s::gs232::ParkingEl, s::gs232::GoParking, s::gs232::DeadBand, s::gs232::ReconnectSeconds},
};

using Value = std::variant<int, double, bool, QString>;

// Texts long enough that a save takes a while, so that kills land inside writes.
inline Value valueOf(const s::AnyKey& key, int generation)
{
    return std::visit([&](const auto& k) -> Value {
        using Kind = std::decay_t<decltype(k.defaultValue)>;
        const QString name = QString::fromLatin1(k.name);
        if constexpr (std::is_same_v<Kind, bool>)
            return generation == 1;
        else if constexpr (std::is_same_v<Kind, int>)
            return (generation + 1) * 1000 + int(name.size());
        else if constexpr (std::is_same_v<Kind, double>)
            return (generation + 1) * 1.5 + double(name.size());
        else
            return name + QStringLiteral("-generation-%1-").arg(generation) + QString(4000, QChar(u'a' + generation));
    }, key);
}

inline void write(TXMLIniFile& ini, const s::AnyKey& key, const Value& value)
{
    std::visit([&](const auto& k) {
        using Kind = std::decay_t<decltype(k.defaultValue)>;
        if constexpr (std::is_same_v<Kind, const char*>)
            s::write(ini, k, std::get<QString>(value));
        else
            s::write(ini, k, std::get<Kind>(value));
    }, key);
}

// The numbers as the file holds them: the generations' values lie outside the ranges
// the program reads some keys within, and what counts here is the file.
inline Value read(TXMLIniFile& ini, const s::AnyKey& key)
{
    return std::visit([&](const auto& k) -> Value {
        using Kind = std::decay_t<decltype(k.defaultValue)>;
        if constexpr (std::is_same_v<Kind, int>)
            return ini.OpenNode(QString::fromLatin1(k.node), false) ? ini.ReadInteger(QString::fromLatin1(k.name), k.defaultValue) : k.defaultValue;
        else
            return Value(s::read(ini, k));
    }, key);
}

// Which generation a group holds whole: 0, 1, or -1 for a torn group.
inline int generationOf(TXMLIniFile& ini, const std::vector<s::AnyKey>& group)
{
    for (int generation : {0, 1}) {
        bool all = true;
        for (const s::AnyKey& key : group)
            all = all && read(ini, key) == valueOf(key, generation);
        if (all)
            return generation;
    }
    return -1;
}

} // namespace azelin::test::churn

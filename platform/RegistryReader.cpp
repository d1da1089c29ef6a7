#ifndef _WIN32

#include "platform/RegistryReader.h"

#include "platform/AzelinError.h"
#include "platform/RegistryHive.h"

#include <QCoreApplication>

namespace azelin {

RegistryReader::RegistryReader(QString hiveFolder, RegistryRoot root)
    : m_folder(std::move(hiveFolder)), m_root(root)
{
}

RegistryReader::~RegistryReader() = default;

void RegistryReader::setRootKey(RegistryRoot root)
{
    closeKey();
    m_root = root;
}

bool RegistryReader::openKeyReadOnly(const QString& path)
{
    closeKey();
    m_open = RegistryHive::load(m_folder).keyExists(m_root, path);
    if (m_open)
        m_path = path;
    return m_open;
}

void RegistryReader::closeKey()
{
    m_open = false;
    m_path.clear();
}

QString RegistryReader::readString(const QString& name) const
{
    if (!m_open)
        return {};
    const std::optional<RegistryHive::Value> value = RegistryHive::load(m_folder).value(m_root, m_path, name);
    if (!value)
        return {};
    if (value->kind != RegFileValue::Kind::String)
        throw AzelinError(QCoreApplication::translate("azelin::CoreMessages", "Invalid data type for '%1'").arg(name));
    return value->text;
}

std::vector<std::pair<QString, QString>> RegistryReader::readStringValues() const
{
    std::vector<std::pair<QString, QString>> out;
    if (!m_open)
        return out;
    for (const RegistryHive::Value& value : RegistryHive::load(m_folder).values(m_root, m_path))
        if (value.kind == RegFileValue::Kind::String)
            out.emplace_back(value.name, value.text);
    return out;
}

} // namespace azelin

#endif

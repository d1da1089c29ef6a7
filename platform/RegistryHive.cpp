#include "platform/RegistryHive.h"

#include "platform/BoundedFileRead.h"
#include "platform/Trace.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace azelin {

namespace {

QString folded(const QString& text)
{
    return text.toCaseFolded();
}

QString normalPath(const QString& path)
{
    QString out = path;
    while (out.startsWith(u'\\'))
        out.remove(0, 1);
    while (out.endsWith(u'\\'))
        out.chop(1);
    return folded(out);
}

bool isAtOrBelow(const QString& candidate, const QString& key)
{
    return key.isEmpty() || candidate == key || candidate.startsWith(key + u'\\');
}

} // namespace

RegistryHive::KeyId RegistryHive::idOf(RegistryRoot root, const QString& path)
{
    return {static_cast<int>(root), normalPath(path)};
}

RegistryHive RegistryHive::load(const QString& folder)
{
    RegistryHive hive;
    QStringList names = QDir(folder).entryList({QStringLiteral("*.reg")}, QDir::Files);
    std::sort(names.begin(), names.end());
    for (const QString& name : names) {
        const QString path = QDir(folder).filePath(name);
        const auto read = readBoundedFile(path);
        if (std::holds_alternative<FileReadFailure>(read)) {
            const bool tooLarge = std::get<FileReadFailure>(read) == FileReadFailure::TooLarge;
            qCInfo(lcTrace, "registry file skipped, %s: %s", tooLarge ? "larger than 16 MiB" : "cannot be read",
                   qUtf8Printable(path));
            continue;
        }
        const std::optional<std::vector<RegFileSection>> sections = parseRegFile(std::get<QByteArray>(read));
        if (!sections) {
            qCInfo(lcTrace, "registry file skipped, not in the export format: %s", qUtf8Printable(path));
            continue;
        }
        for (const RegFileSection& section : *sections)
            hive.apply(section);
    }
    return hive;
}

void RegistryHive::apply(const RegFileSection& section)
{
    const KeyId id = idOf(section.root, section.path);
    if (section.deleted) {
        std::erase_if(m_keys, [&](const auto& entry) {
            return entry.first.first == id.first && isAtOrBelow(entry.first.second, id.second);
        });
        return;
    }
    std::vector<Value>& values = m_keys[id].values;
    for (const RegFileValue& incoming : section.values) {
        const QString name = folded(incoming.name);
        auto found = std::find_if(values.begin(), values.end(),
            [&](const Value& v) { return folded(v.name) == name; });
        if (incoming.kind == RegFileValue::Kind::Deleted) {
            if (found != values.end())
                values.erase(found);
            continue;
        }
        const Value value{incoming.name, incoming.kind, incoming.text};
        if (found != values.end())
            *found = value;
        else
            values.push_back(value);
    }
}

bool RegistryHive::keyExists(RegistryRoot root, const QString& path) const
{
    const KeyId id = idOf(root, path);
    if (id.second.isEmpty())
        return true; // the root itself always exists
    return std::any_of(m_keys.begin(), m_keys.end(), [&](const auto& entry) {
        return entry.first.first == id.first && isAtOrBelow(entry.first.second, id.second);
    });
}

std::optional<RegistryHive::Value> RegistryHive::value(RegistryRoot root, const QString& path, const QString& name) const
{
    const auto key = m_keys.find(idOf(root, path));
    if (key == m_keys.end())
        return std::nullopt;
    const QString wanted = folded(name);
    for (const Value& v : key->second.values)
        if (folded(v.name) == wanted)
            return v;
    return std::nullopt;
}

std::vector<RegistryHive::Value> RegistryHive::values(RegistryRoot root, const QString& path) const
{
    const auto key = m_keys.find(idOf(root, path));
    return key == m_keys.end() ? std::vector<Value>() : key->second.values;
}

QString registryFolderBeside(const QString& settingsFile)
{
    return QFileInfo(settingsFile).absoluteDir().filePath(QStringLiteral("registry"));
}

} // namespace azelin

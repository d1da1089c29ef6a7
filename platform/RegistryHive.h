#pragma once

#include "platform/RegFile.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace azelin {

// The registry as the ".reg" files of one folder describe it: every file whose name
// ends in ".reg", read in name order, a later file's value replacing an earlier
// file's value of the same key and name. Key paths and value names match
// regardless of letter case. A file that is not in the export format is skipped
// with one trace line.
class RegistryHive {
public:
    struct Value {
        QString name;
        RegFileValue::Kind kind = RegFileValue::Kind::String;
        QString text;
    };

    static RegistryHive load(const QString& folder);

    // True when the key or a key below it is held by some file.
    bool keyExists(RegistryRoot root, const QString& path) const;

    // Nothing when the key or the value is absent.
    std::optional<Value> value(RegistryRoot root, const QString& path, const QString& name) const;

    // The values of one key in the order they were first written.
    std::vector<Value> values(RegistryRoot root, const QString& path) const;

    void apply(const RegFileSection& section);

private:
    struct Key {
        std::vector<Value> values;
    };
    using KeyId = std::pair<int, QString>;

    static KeyId idOf(RegistryRoot root, const QString& path);

    std::map<KeyId, Key> m_keys;
};

// The folder of the hive: "registry" beside the settings file.
QString registryFolderBeside(const QString& settingsFile);

} // namespace azelin

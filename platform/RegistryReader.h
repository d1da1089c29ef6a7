#pragma once

#include "platform/RegFile.h"

#include <QString>

#include <utility>
#include <vector>

namespace azelin {

// Reads string values of one registry key at a time, with read access only.
// Windows: the real registry. Elsewhere: the ".reg" files of the hive folder
// (RegistryHive), read afresh on every call, so each read sees what a writer last
// published.
//
//     RegistryReader reg(registryFolderBeside(settingsFile));
//     reg.setRootKey(RegistryRoot::LocalMachine);
//     if (reg.openKeyReadOnly("HARDWARE\\DEVICEMAP\\SERIALCOMM"))
//         for (const auto& [name, port] : reg.readStringValues()) ...
class RegistryReader {
public:
    explicit RegistryReader(QString hiveFolder, RegistryRoot root = RegistryRoot::CurrentUser);
    ~RegistryReader();

    RegistryReader(const RegistryReader&) = delete;
    RegistryReader& operator=(const RegistryReader&) = delete;

    // Closes any open key first.
    void setRootKey(RegistryRoot root);

    // Closes any open key, then opens `path` under the root without creating it.
    // False when no such key exists; no key is open then. An empty path is the root.
    bool openKeyReadOnly(const QString& path);
    void closeKey();
    bool hasOpenKey() const { return m_open; }

    // The text of a string value of the open key; empty when the value (or the key,
    // or an open key) is missing. Raises AzelinError when the value is of another kind.
    QString readString(const QString& name) const;

    // Name and text of every string value of the open key; values of other kinds
    // are left out.
    std::vector<std::pair<QString, QString>> readStringValues() const;

private:
    QString m_folder;
    RegistryRoot m_root;
    bool m_open = false;
#ifdef _WIN32
    void* m_key = nullptr;
#else
    QString m_path;
#endif
};

} // namespace azelin

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace azelin {

// The two roots the program reads from.
enum class RegistryRoot { CurrentUser, LocalMachine };

// One value line of a registry export file.
struct RegFileValue {
    enum class Kind {
        String,  // "Name"="text"
        Other,   // dword:, hex:, hex(n): and the like: the value exists but holds no string
        Deleted, // "Name"=- removes the value
    };
    QString name; // empty for the default value "@"
    Kind kind = Kind::String;
    QString text; // only for Kind::String, escapes resolved
};

// One "[ROOT\key path]" section. Sections of roots other than the two above are
// valid in a file but of no use here, so the parser drops them.
struct RegFileSection {
    RegistryRoot root = RegistryRoot::CurrentUser;
    QString path;         // without root and surrounding backslashes, letter case as written
    bool deleted = false; // "[-ROOT\path]" removes the key and everything under it
    std::vector<RegFileValue> values;
};

// Parses a file in the Windows registry export format: first line "Windows Registry
// Editor Version 5.00" or "REGEDIT4"; UTF-8, or UTF-16LE with a byte-order mark.
// Nothing when the contents are not in that format.
std::optional<std::vector<RegFileSection>> parseRegFile(const QByteArray& contents);

// The file text for sections of string values (the deleted flag and other kinds
// are not written). UTF-8, version 5.00 header.
QByteArray formatRegFile(const std::vector<RegFileSection>& sections);

// Writes formatRegFile(sections) to fileName through a temporary file that is
// renamed into place, so a reader sees the old file or the new one, never a part.
// False when the file could not be written; the old file is then untouched.
bool writeRegFile(const QString& fileName, const std::vector<RegFileSection>& sections);

} // namespace azelin

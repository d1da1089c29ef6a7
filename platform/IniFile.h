#pragma once

#include "platform/BoundedFileRead.h"

#include <QString>

#include <variant>
#include <vector>

namespace azelin {

// A read-only INI file with the lookup rules of the Windows profile functions:
// "[Section]" lines open sections, "Key=Value" lines follow; blanks around names
// and values are dropped, a value in matching quotes loses them, lines starting
// with ";" are comments. Section and key names match regardless of letter case,
// and the first section and the first key of a name win. The text is UTF-8.
class IniFile {
public:
    // Why not, when the file cannot be opened and read or is too large.
    static std::variant<IniFile, FileReadFailure> load(const QString& fileName);
    static IniFile parse(const QString& text);

    // The stored text, also when it is empty; defaultValue when the key is absent.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;

    // The value as a decimal number with a point ("-12.5", "1e3"); defaultValue
    // when the key is absent, the value empty or not a finite number.
    double ReadFloat(const QString& section, const QString& key, double defaultValue) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };

    const Entry* find(const QString& section, const QString& key) const;

    std::vector<Section> m_sections;
};

} // namespace azelin

#include "platform/IniFile.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace azelin {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

std::variant<IniFile, FileReadFailure> IniFile::load(const QString& fileName)
{
    const auto read = readBoundedFile(fileName);
    if (const auto* failure = std::get_if<FileReadFailure>(&read))
        return *failure;
    return parse(QString::fromUtf8(std::get<QByteArray>(read)));
}

IniFile IniFile::parse(const QString& text)
{
    IniFile ini;
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);

    Section* current = nullptr;
    const QStringList lines = body.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            ini.m_sections.push_back({name, {}});
            current = &ini.m_sections.back();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (current == nullptr || equals < 0)
            continue;
        current->entries.push_back({line.left(equals).trimmed(), unquoted(line.mid(equals + 1).trimmed())});
    }
    return ini;
}

const IniFile::Entry* IniFile::find(const QString& section, const QString& key) const
{
    for (const Section& candidate : m_sections) {
        if (!sameName(candidate.name, section))
            continue;
        // Only the first section of a name is searched.
        for (const Entry& entry : candidate.entries) {
            if (sameName(entry.key, key))
                return &entry;
        }
        return nullptr;
    }
    return nullptr;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Entry* entry = find(section, key);
    return entry != nullptr ? entry->value : defaultValue;
}

double IniFile::ReadFloat(const QString& section, const QString& key, double defaultValue) const
{
    const Entry* entry = find(section, key);
    if (entry == nullptr)
        return defaultValue;
    // A point is the decimal separator and nothing else: "1,500" is no number.
    QLocale decimal = QLocale::c();
    decimal.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = decimal.toDouble(entry->value.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : defaultValue;
}

} // namespace azelin

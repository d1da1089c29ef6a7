#include "platform/RegFile.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace azelin {

namespace {

std::optional<QString> decode(const QByteArray& contents)
{
    if (contents.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        QString text = decoder(contents.mid(2));
        return decoder.hasError() ? std::nullopt : std::optional<QString>(text);
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(contents.startsWith("\xEF\xBB\xBF") ? contents.mid(3) : contents);
    return decoder.hasError() ? std::nullopt : std::optional<QString>(text);
}

// Lines with carriage returns dropped and hex continuations ("...,\" + next line) joined.
QStringList logicalLines(const QString& text)
{
    QStringList lines;
    QString pending;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        pending += pending.isEmpty() ? line : line.trimmed();
        if (pending.trimmed().endsWith(u'\\')) {
            pending = pending.trimmed();
            pending.chop(1);
            continue;
        }
        lines << pending;
        pending.clear();
    }
    if (!pending.isEmpty())
        lines << pending;
    return lines;
}

// A quoted text starting at `pos` (on the opening quote); `pos` ends after the
// closing quote. "\\" and "\"" are escapes; any other backslash stands for itself.
std::optional<QString> quoted(const QString& line, qsizetype& pos)
{
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return text;
        }
        if (c == u'\\' && pos + 1 < line.size() && (line[pos + 1] == u'\\' || line[pos + 1] == u'"'))
            ++pos;
        text += line[pos];
    }
    return std::nullopt;
}

std::optional<RegFileValue> valueLine(const QString& line)
{
    RegFileValue value;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else {
        const std::optional<QString> name = quoted(line, pos);
        if (!name)
            return std::nullopt;
        value.name = *name;
    }
    const QString rest = line.mid(pos).trimmed();
    if (!rest.startsWith(u'='))
        return std::nullopt;
    const QString data = rest.mid(1).trimmed();
    if (data.startsWith(u'"')) {
        qsizetype dataPos = 0;
        const std::optional<QString> text = quoted(data, dataPos);
        if (!text || !data.mid(dataPos).trimmed().isEmpty())
            return std::nullopt;
        value.text = *text;
        return value;
    }
    static const QRegularExpression other(
        QStringLiteral("^(dword:[0-9a-fA-F]{1,8}|hex(\\([0-9a-fA-F]{1,8}\\))?:([0-9a-fA-F]{2}(\\s*,\\s*[0-9a-fA-F]{2})*)?\\s*,?)$"));
    if (data == u"-")
        value.kind = RegFileValue::Kind::Deleted;
    else if (other.match(data).hasMatch())
        value.kind = RegFileValue::Kind::Other;
    else
        return std::nullopt;
    return value;
}

std::optional<RegistryRoot> rootNamed(const QString& name)
{
    const QString upper = name.toUpper();
    if (upper == u"HKEY_CURRENT_USER" || upper == u"HKCU")
        return RegistryRoot::CurrentUser;
    if (upper == u"HKEY_LOCAL_MACHINE" || upper == u"HKLM")
        return RegistryRoot::LocalMachine;
    return std::nullopt;
}

const char* rootName(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

QString trimBackslashes(QString path)
{
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    while (path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

QByteArray escaped(const QString& text)
{
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return '"' + out.toUtf8() + '"';
}

bool writable(const QString& text)
{
    return !text.contains(u'\n') && !text.contains(u'\r');
}

} // namespace

std::optional<std::vector<RegFileSection>> parseRegFile(const QByteArray& contents)
{
    const std::optional<QString> text = decode(contents);
    if (!text)
        return std::nullopt;
    const QStringList lines = logicalLines(*text);
    const QString header = lines.isEmpty() ? QString() : lines.first().trimmed();
    if (header != u"Windows Registry Editor Version 5.00" && header != u"REGEDIT4")
        return std::nullopt;

    std::vector<RegFileSection> sections;
    bool inSection = false;
    bool keep = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']') || line.size() < 3)
                return std::nullopt;
            QString inner = line.mid(1, line.size() - 2);
            RegFileSection section;
            section.deleted = inner.startsWith(u'-');
            if (section.deleted)
                inner.remove(0, 1);
            const qsizetype slash = inner.indexOf(u'\\');
            const std::optional<RegistryRoot> root = rootNamed(slash < 0 ? inner : inner.left(slash));
            inSection = true;
            keep = root.has_value();
            if (keep) {
                section.root = *root;
                section.path = slash < 0 ? QString() : trimBackslashes(inner.mid(slash));
                sections.push_back(section);
            }
            continue;
        }
        const std::optional<RegFileValue> value = valueLine(line);
        if (!value || !inSection)
            return std::nullopt;
        if (keep)
            sections.back().values.push_back(*value);
    }
    return sections;
}

QByteArray formatRegFile(const std::vector<RegFileSection>& sections)
{
    QByteArray out = "Windows Registry Editor Version 5.00\r\n";
    for (const RegFileSection& section : sections) {
        out += "\r\n[" + QByteArray(rootName(section.root));
        if (!section.path.isEmpty())
            out += '\\' + section.path.toUtf8();
        out += "]\r\n";
        for (const RegFileValue& value : section.values) {
            if (value.kind != RegFileValue::Kind::String)
                continue;
            out += (value.name.isEmpty() ? QByteArray("@") : escaped(value.name)) + '=' + escaped(value.text) + "\r\n";
        }
    }
    return out;
}

bool writeRegFile(const QString& fileName, const std::vector<RegFileSection>& sections)
{
    for (const RegFileSection& section : sections) {
        if (!writable(section.path))
            return false;
        for (const RegFileValue& value : section.values)
            if (!writable(value.name) || !writable(value.text))
                return false;
    }
    QSaveFile file(fileName);
    // Unbuffered, so that a short write (a full disk) shows in write()'s result: a
    // buffered QSaveFile loses it in its final flush and commits the cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray contents = formatRegFile(sections);
    if (file.write(contents) != contents.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace azelin

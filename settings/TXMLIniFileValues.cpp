#include "settings/TXMLIniFile.h"

#include "platform/AzelinError.h"
#include "settings/ValueText.h"

#include <QCoreApplication>

// The typed reads and writes of values under a node.
namespace azelin {

namespace {

const QString typeAttribute = QStringLiteral("Type");

[[noreturn]] void conversionError(const QString& tagName, const QString& text, const char* kind)
{
    throw AzelinError(QCoreApplication::translate("azelin::CoreMessages", "'%1' is not a valid %2 value (%3)").arg(text, QLatin1String(kind), tagName));
}

// Kinds differ in what an element with empty text means: the default, or a text
// that must convert like any other.
enum class EmptyText { GivesDefault, IsConverted };

// A missing element gives the default; any other text converts or raises.
template <typename T, typename Convert>
T convertOrDefault(const std::optional<QString>& text, T defaultValue, EmptyText empty, const QString& tagName,
    const char* kind, Convert convert)
{
    if (!text || (empty == EmptyText::GivesDefault && text->isEmpty()))
        return defaultValue;
    const std::optional<T> value = convert(*text);
    if (!value)
        conversionError(tagName, *text, kind);
    return *value;
}

} // namespace

std::optional<QString> TXMLIniFile::valueText(const QString& tagName, const QDomElement& parentNode) const
{
    const QDomElement element = childNamed(base(parentNode), tagName);
    if (element.isNull())
        return std::nullopt;
    return element.text();
}

void TXMLIniFile::writeValue(const QString& tagName, const QString& text, TXMLNodeType kind, QDomElement parentNode)
{
    QDomElement parent = base(parentNode);
    QDomElement element = childNamed(parent, tagName);
    if (element.isNull())
        element = appendElement(parent, tagName);
    while (!element.firstChild().isNull())
        element.removeChild(element.firstChild());
    if (!text.isEmpty())
        element.appendChild(FXML.createTextNode(text));
    element.setAttribute(typeAttribute, QString::number(static_cast<int>(kind)));
    FModified = true;
}

QString TXMLIniFile::ReadString(const QString& tagName, const QString& defaultValue, QDomElement parentNode) const
{
    const std::optional<QString> text = valueText(tagName, parentNode);
    return text ? value_text::unescapeString(*text) : defaultValue;
}

QString TXMLIniFile::ReadExpandString(const QString& tagName, const QString& defaultValue, QDomElement parentNode) const
{
    return value_text::expandEnvironment(ReadString(tagName, defaultValue, parentNode));
}

int TXMLIniFile::ReadInteger(const QString& tagName, int defaultValue, QDomElement parentNode) const
{
    return convertOrDefault<int>(valueText(tagName, parentNode), defaultValue, EmptyText::GivesDefault, tagName, "integer",
        value_text::toInteger);
}

qint64 TXMLIniFile::ReadInt64(const QString& tagName, qint64 defaultValue, QDomElement parentNode) const
{
    return convertOrDefault<qint64>(valueText(tagName, parentNode), defaultValue, EmptyText::GivesDefault, tagName, "integer",
        value_text::toInt64);
}

bool TXMLIniFile::ReadBool(const QString& tagName, bool defaultValue, QDomElement parentNode) const
{
    return convertOrDefault<bool>(valueText(tagName, parentNode), defaultValue, EmptyText::IsConverted, tagName, "Boolean",
        value_text::toBool);
}

double TXMLIniFile::ReadFloat(const QString& tagName, double defaultValue, QDomElement parentNode) const
{
    return convertOrDefault<double>(valueText(tagName, parentNode), defaultValue, EmptyText::GivesDefault, tagName, "floating point",
        value_text::toFloat);
}

Currency TXMLIniFile::ReadCurrency(const QString& tagName, Currency defaultValue, QDomElement parentNode) const
{
    return convertOrDefault<Currency>(valueText(tagName, parentNode), defaultValue, EmptyText::IsConverted, tagName, "currency",
        value_text::toCurrency);
}

TDateTime TXMLIniFile::ReadDate(const QString& tagName, TDateTime defaultValue, QDomElement parentNode) const
{
    return convertOrDefault<TDateTime>(valueText(tagName, parentNode), defaultValue, EmptyText::IsConverted, tagName, "date",
        value_text::toDate);
}

TDateTime TXMLIniFile::ReadDateTime(const QString& tagName, TDateTime defaultValue, QDomElement parentNode) const
{
    return convertOrDefault<TDateTime>(valueText(tagName, parentNode), defaultValue, EmptyText::IsConverted, tagName, "date and time",
        value_text::toDateTime);
}

TDateTime TXMLIniFile::ReadTime(const QString& tagName, TDateTime defaultValue, QDomElement parentNode) const
{
    return convertOrDefault<TDateTime>(valueText(tagName, parentNode), defaultValue, EmptyText::GivesDefault, tagName, "time",
        value_text::toTime);
}

void TXMLIniFile::ReadBinaryData(const QString& tagName, std::vector<std::uint8_t>& value, QDomElement parentNode) const
{
    value = convertOrDefault<std::vector<std::uint8_t>>(valueText(tagName, parentNode), {}, EmptyText::IsConverted,
        tagName, "binary", value_text::toBinary);
}

void TXMLIniFile::WriteString(const QString& tagName, const QString& value, QDomElement parentNode)
{
    writeValue(tagName, value_text::escapeString(value), TXMLNodeType::xdtString, parentNode);
}

void TXMLIniFile::WriteExpandString(const QString& tagName, const QString& value, QDomElement parentNode)
{
    writeValue(tagName, value_text::escapeString(value), TXMLNodeType::xdtExpandString, parentNode);
}

void TXMLIniFile::WriteInteger(const QString& tagName, int value, QDomElement parentNode)
{
    writeValue(tagName, QString::number(value), TXMLNodeType::xdtInteger, parentNode);
}

void TXMLIniFile::WriteInt64(const QString& tagName, qint64 value, QDomElement parentNode)
{
    writeValue(tagName, QString::number(value), TXMLNodeType::xdtInt64, parentNode);
}

void TXMLIniFile::WriteBool(const QString& tagName, bool value, QDomElement parentNode)
{
    writeValue(tagName, value_text::fromBool(value), TXMLNodeType::xdtBool, parentNode);
}

void TXMLIniFile::WriteFloat(const QString& tagName, double value, QDomElement parentNode)
{
    writeValue(tagName, value_text::fromFloat(value), TXMLNodeType::xdtFloat, parentNode);
}

void TXMLIniFile::WriteCurrency(const QString& tagName, Currency value, QDomElement parentNode)
{
    writeValue(tagName, value_text::fromCurrency(value), TXMLNodeType::xdtCurrency, parentNode);
}

void TXMLIniFile::WriteDate(const QString& tagName, TDateTime value, QDomElement parentNode)
{
    writeValue(tagName, value_text::fromDate(value), TXMLNodeType::xdtDate, parentNode);
}

void TXMLIniFile::WriteDateTime(const QString& tagName, TDateTime value, QDomElement parentNode)
{
    writeValue(tagName, value_text::fromDateTime(value), TXMLNodeType::xdtDateTime, parentNode);
}

void TXMLIniFile::WriteTime(const QString& tagName, TDateTime value, QDomElement parentNode)
{
    writeValue(tagName, value_text::fromTime(value), TXMLNodeType::xdtTime, parentNode);
}

void TXMLIniFile::WriteBinaryData(const QString& tagName, const std::vector<std::uint8_t>& value, QDomElement parentNode)
{
    writeValue(tagName, value_text::fromBinary(value), TXMLNodeType::xdtBinary, parentNode);
}

} // namespace azelin

#pragma once

#include "settings/TXMLIniFile.h"

#include <QString>
#include <optional>

// The text forms of the stored value kinds, as pure functions: each kind's writer
// form and the reader that accepts it back. Readers return no value when the text
// does not convert; the store turns that into its conversion error.
namespace azelin::value_text {

QString escapeString(const QString& value);
QString unescapeString(const QString& stored);
QString expandEnvironment(const QString& text);

QString fromBool(bool value);
std::optional<bool> toBool(const QString& text);

std::optional<int> toInteger(const QString& text);
std::optional<qint64> toInt64(const QString& text);

QString fromFloat(double value);
std::optional<double> toFloat(const QString& text);

QString fromCurrency(Currency value);
std::optional<Currency> toCurrency(const QString& text);

QString fromDate(TDateTime value);
QString fromDateTime(TDateTime value);
QString fromTime(TDateTime value);
std::optional<TDateTime> toDate(const QString& text);
std::optional<TDateTime> toDateTime(const QString& text);
std::optional<TDateTime> toTime(const QString& text);

QString fromBinary(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> toBinary(const QString& text);

} // namespace azelin::value_text

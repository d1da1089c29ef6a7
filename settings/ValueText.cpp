#include "settings/ValueText.h"

#include "orbit/DateTime.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtGlobal>

#include <cmath>

namespace azelin::value_text {

namespace {

const QDate dateTimeEpoch(1899, 12, 30);
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString timeFormat = QStringLiteral("HH:mm:ss");

// A date-time's date part counts whole days from the epoch; the time of day is
// the absolute fraction, also for dates before the epoch (-1.25 is 29 Dec 1899 06:00).
QDate datePart(TDateTime value)
{
    return dateTimeEpoch.addDays(static_cast<qint64>(std::trunc(value)));
}

QTime timePart(TDateTime value)
{
    const double fraction = std::fabs(value - std::trunc(value));
    const auto ms = static_cast<int>(std::llround(fraction * kMsPerDay));
    return QTime(0, 0).addMSecs(std::min(ms, static_cast<int>(kMsPerDay) - 1));
}

TDateTime compose(QDate date, QTime time)
{
    const double days = static_cast<double>(dateTimeEpoch.daysTo(date));
    const double fraction = time.msecsSinceStartOfDay() / kMsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

} // namespace

QString escapeString(const QString& value)
{
    QString text = value;
    text.replace(u'&', QStringLiteral("&amp;"));
    text.replace(u'>', QStringLiteral("&gt;"));
    text.replace(u'<', QStringLiteral("&lt;"));
    text.replace(u'"', QStringLiteral("&quot;"));
    return text;
}

QString unescapeString(const QString& stored)
{
    QString text = stored;
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""), Qt::CaseInsensitive);
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    return text;
}

// %NAME% becomes the variable's value; a reference to an unset variable stays as written.
QString expandEnvironment(const QString& text)
{
    QString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'%', pos);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'%', open + 1);
        if (close < 0) {
            result += text.mid(pos);
            break;
        }
        result += text.mid(pos, open - pos);
        const QString name = text.mid(open + 1, close - open - 1);
        if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData()))
            result += qEnvironmentVariable(name.toLocal8Bit().constData());
        else
            result += text.mid(open, close - open + 1);
        pos = close + 1;
    }
    return result;
}

QString fromBool(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

std::optional<bool> toBool(const QString& text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok)
        return number != 0.0;
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<int> toInteger(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<qint64> toInt64(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString fromFloat(double value)
{
    return QString::number(value, 'g', 15);
}

std::optional<double> toFloat(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString fromCurrency(Currency value)
{
    const qint64 magnitude = value.tenThousandths < 0 ? -value.tenThousandths : value.tenThousandths;
    QString text = QString::number(magnitude / 10000);
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return value.tenThousandths < 0 ? u'-' + text : text;
}

std::optional<Currency> toCurrency(const QString& text)
{
    const std::optional<double> number = toFloat(text);
    if (!number || std::fabs(*number) > 9.2e14)
        return std::nullopt;
    return Currency{static_cast<qint64>(std::llround(*number * 10000.0))};
}

QString fromDate(TDateTime value)
{
    return datePart(value).toString(dateFormat);
}

QString fromTime(TDateTime value)
{
    return timePart(value).toString(timeFormat);
}

QString fromDateTime(TDateTime value)
{
    const QTime time = timePart(value);
    if (time == QTime(0, 0))
        return fromDate(value);
    return fromDate(value) + u' ' + time.toString(timeFormat);
}

std::optional<TDateTime> toDate(const QString& text)
{
    const QDate date = QDate::fromString(text, dateFormat);
    return date.isValid() ? std::optional<TDateTime>(compose(date, QTime(0, 0))) : std::nullopt;
}

std::optional<TDateTime> toTime(const QString& text)
{
    const QTime time = QTime::fromString(text, timeFormat);
    return time.isValid() ? std::optional<TDateTime>(compose(dateTimeEpoch, time)) : std::nullopt;
}

std::optional<TDateTime> toDateTime(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return toDate(text);
    const QDate date = QDate::fromString(text.left(blank), dateFormat);
    const QTime time = QTime::fromString(text.mid(blank + 1), timeFormat);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return compose(date, time);
}

QString fromBinary(const std::vector<std::uint8_t>& bytes)
{
    QString text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
        if (i + 1 == bytes.size())
            break;
        text += u',';
        if ((i + 1) % 16 == 0)
            text += QStringLiteral("\r\n");
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> toBinary(const QString& text)
{
    QString compact = text;
    compact.remove(QStringLiteral("\r\n"));
    compact.remove(u' ');
    std::vector<std::uint8_t> bytes;
    for (const QString& item : compact.split(u',')) {
        const QString hex = item.trimmed();
        if (hex.isEmpty())
            continue;
        bool ok = false;
        const qulonglong value = hex.toULongLong(&ok, 16);
        if (!ok)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
    return bytes;
}

} // namespace azelin::value_text

#include "app/TrackingDisplay.h"

#include "platform/AzelinError.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace azelin {

namespace {

QChar firstSeparator(const QString& format, QChar fallback)
{
    bool inQuote = false;
    bool seenField = false;
    for (const QChar c : format) {
        if (c == u'\'') {
            inQuote = !inQuote;
            continue;
        }
        if (inQuote)
            continue;
        if (c.isLetter())
            seenField = true;
        else if (seenField && !c.isSpace())
            return c;
    }
    return fallback;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString degreesText(std::int32_t degrees)
{
    return QString::number(degrees) + u'\u00B0';
}

DateTimeSeparators separatorsOf(const QLocale& locale)
{
    return {firstSeparator(locale.dateFormat(QLocale::ShortFormat), u'/'),
        firstSeparator(locale.timeFormat(QLocale::ShortFormat), u':')};
}

QString parentTimeText(TDateTime local, const QString& label, DateTimeSeparators separators)
{
    const TDateTime rounded = std::round(local * kMsPerDay) / kMsPerDay;
    const CalendarDate date = DecodeDate(rounded);
    const auto ms = static_cast<long long>(std::llround(TimeOfDay(rounded) * kMsPerDay));
    const auto seconds = static_cast<int>(std::min(ms, 86399999LL) / 1000);
    return twoDigits(date.Year) + separators.date + twoDigits(date.Month) + separators.date + twoDigits(date.Day)
        + u' ' + twoDigits(seconds / 3600) + separators.time + twoDigits(seconds / 60 % 60) + separators.time
        + twoDigits(seconds % 60) + u'(' + label + u')';
}

QString passSummary(double aosAz, double maxAz, double maxEl, double losAz)
{
    return QString::asprintf("(Aos)Az=%3.0f  (Max)Az=%3.0f El=%2.0f  (Los)Az=%3.0f", aosAz, maxAz, maxEl, losAz);
}

QString fittedAtWord(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    for (qsizetype cut = text.lastIndexOf(u' '); cut > 0; cut = text.lastIndexOf(u' ', cut - 1)) {
        const QString shown = text.left(cut).trimmed() + ellipsis;
        if (!text.left(cut).trimmed().isEmpty() && metrics.horizontalAdvance(shown) <= width)
            return shown;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

} // namespace azelin

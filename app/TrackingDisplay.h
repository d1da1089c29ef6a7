#pragma once

#include "orbit/DateTime.h"

#include <QChar>
#include <QFontMetrics>
#include <QLocale>
#include <QString>

#include <cstdint>

namespace azelin {

// Whole degrees with the degree sign: "-5°".
QString degreesText(std::int32_t degrees);

struct DateTimeSeparators {
    QChar date = u'/';
    QChar time = u':';
};

// The separators `locale` puts between the fields of a short date and a short
// time ("/" and ":" where it shows none).
DateTimeSeparators separatorsOf(const QLocale& locale);

// "yy/mm/dd hh:nn:ss(label)" of a local date-time, with the given separators; the
// instant is taken to the nearest millisecond first.
QString parentTimeText(TDateTime local, const QString& label, DateTimeSeparators separators);

// "(Aos)Az=%3.0f  (Max)Az=%3.0f El=%2.0f  (Los)Az=%3.0f".
QString passSummary(double aosAz, double maxAz, double maxEl, double losAz);

// The text as it fits `width` pixels in `metrics`: whole, or cut after its last
// word that leaves room for "…" (cut within a word only when not even the first
// word fits), so that what shows is never half a name or half a number.
QString fittedAtWord(const QString& text, const QFontMetrics& metrics, int width);

} // namespace azelin

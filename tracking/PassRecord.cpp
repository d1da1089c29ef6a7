#include "tracking/PassRecord.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace azelin {

namespace {

// Long enough for any satellite's name; a file system takes 255.
constexpr qsizetype longestNamePart = 64;

const char* alarmWord(WatchAlarm::Kind kind)
{
    switch (kind) {
    case WatchAlarm::Kind::Stall: return "stall";
    case WatchAlarm::Kind::WrongWay: return "wrong-way";
    case WatchAlarm::Kind::AtStop: return "at-stop";
    case WatchAlarm::Kind::Behind: return "behind";
    case WatchAlarm::Kind::Jump: return "jump";
    }
    return "";
}

const char* endWord(PassRecordEnd end)
{
    switch (end) {
    case PassRecordEnd::Los: return "los";
    case PassRecordEnd::Stopped: return "stopped";
    case PassRecordEnd::TargetChanged: return "target-changed";
    case PassRecordEnd::TrackingOff: return "tracking-off";
    case PassRecordEnd::Closed: return "closed";
    }
    return "";
}

// A field as CSV has it: quoted, with its quotes doubled, when it holds a comma, a
// quote or a line break.
QByteArray csvField(const QString& text)
{
    QByteArray field = text.toUtf8();
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n') && !field.contains('\r'))
        return field;
    field.replace("\"", "\"\"");
    return '"' + field + '"';
}

QByteArray number(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals);
}

QByteArray optionalNumber(std::optional<int> value)
{
    return value ? QByteArray::number(*value) : QByteArray();
}

// Day, hour, minute and second of an instant, rounded to the second.
struct UtcFields {
    CalendarDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

UtcFields fieldsOf(TDateTime utc)
{
    const double seconds = std::round(utc * kSecondsPerDay);
    const double day = std::floor(seconds / kSecondsPerDay);
    const int ofDay = int(seconds - day * kSecondsPerDay);
    return {.date = DecodeDate(day), .hour = ofDay / 3600, .minute = ofDay / 60 % 60, .second = ofDay % 60};
}

} // namespace

void PassRecordSummary::add(const PassRecordRow& row)
{
    m_highestElevation = std::max(m_highestElevation, row.target.el);
    const bool counted = row.errorDeg && row.target.el >= countedAboveDeg;
    if (counted) {
        m_largestErrorDeg = std::max(m_largestErrorDeg, *row.errorDeg);
        if (*row.errorDeg > m_start.halfBeamDeg && m_lastRow)
            m_secondsBeyondHalfBeam += (row.utc - *m_lastRow) * kSecondsPerDay;
    }
    m_lastRow = row.utc;
}

void PassRecordSummary::alarm(WatchAlarm::Kind kind)
{
    if (std::find(m_alarms.begin(), m_alarms.end(), kind) == m_alarms.end())
        m_alarms.push_back(kind);
}

QString safeFileNamePart(const QString& name)
{
    QString safe;
    for (const QChar c : name) {
        const bool kept = c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'(' || c == u')' || c == u'.' || c == u'+';
        // Anything else (separators, reserved characters, spaces, controls) becomes one '_'.
        if (kept)
            safe += c;
        else if (!safe.endsWith(u'_'))
            safe += u'_';
    }
    safe.truncate(longestNamePart);
    // A name may neither start with a dot (hidden) nor end in one (Windows drops it).
    while (!safe.isEmpty() && (safe.front() == u'.' || safe.front() == u'_'))
        safe.remove(0, 1);
    while (!safe.isEmpty() && (safe.back() == u'.' || safe.back() == u'_'))
        safe.chop(1);
    return safe.isEmpty() ? QStringLiteral("pass") : safe;
}

QString passFileName(const QString& target, TDateTime aos)
{
    const UtcFields t = fieldsOf(aos);
    return QString::asprintf("%04d%02d%02d-%02d%02d%02d-", t.date.Year, t.date.Month, t.date.Day, t.hour, t.minute,
                             t.second)
        + safeFileNamePart(target) + QStringLiteral(".csv");
}

QString utcText(TDateTime utc)
{
    const UtcFields t = fieldsOf(utc);
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", t.date.Year, t.date.Month, t.date.Day, t.hour, t.minute,
                             t.second);
}

QByteArray passFileHeader()
{
    return "utc,target_az,target_el,goto_az,goto_el,readback_az,readback_el,error_deg,held_by\n";
}

QByteArray passFileRow(const PassRecordRow& row)
{
    const QList<QByteArray> fields{
        utcText(row.utc).toLatin1(),
        number(row.target.az, 2),
        number(row.target.el, 2),
        optionalNumber(row.goTo ? std::optional(row.goTo->az) : std::nullopt),
        optionalNumber(row.goTo ? std::optional(row.goTo->el) : std::nullopt),
        optionalNumber(row.readBack ? std::optional(row.readBack->az) : std::nullopt),
        optionalNumber(row.readBack ? std::optional(row.readBack->el) : std::nullopt),
        row.errorDeg ? number(*row.errorDeg, 2) : QByteArray(),
        row.heldBy == PassHolder::Controller ? "controller" : "program",
    };
    return fields.join(',') + '\n';
}

QByteArray passIndexHeader()
{
    return "target,aos,los,highest_el,largest_error_deg,seconds_beyond_half_beam,forecast_error_deg,"
           "forecast_seconds_beyond_half_beam,alarms,ended,file\n";
}

QByteArray passIndexRow(const PassRecordSummary& summary, PassRecordEnd end, const QString& fileName)
{
    const PassRecordStart& start = summary.start();
    QByteArrayList alarms;
    for (const WatchAlarm::Kind kind : summary.alarms())
        alarms << alarmWord(kind);
    const QList<QByteArray> fields{
        csvField(start.target),
        utcText(start.aos).toLatin1(),
        utcText(start.los).toLatin1(),
        number(std::max(0.0, summary.highestElevation()), 1),
        number(summary.largestErrorDeg(), 1),
        number(summary.secondsBeyondHalfBeam(), 0),
        start.forecast ? number(start.forecast->largestErrorDeg, 1) : QByteArray(),
        start.forecast ? number(start.forecast->secondsBeyondHalfBeam, 0) : QByteArray(),
        alarms.join(' '),
        endWord(end),
        csvField(fileName),
    };
    return fields.join(',') + '\n';
}

} // namespace azelin

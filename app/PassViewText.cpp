#include "app/PassViewText.h"

#include <QCoreApplication>

#include <cmath>

namespace azelin::pass_view_text {

namespace {

constexpr double secondsPerDay = 86400;

// "m:ss", or "h:mm:ss" from an hour on.
QString span(double days)
{
    const auto seconds = static_cast<long long>(std::lround(std::max(0.0, days) * secondsPerDay));
    const long long hours = seconds / 3600;
    const long long minutes = seconds / 60 % 60;
    const QString secondsText = QStringLiteral("%1").arg(seconds % 60, 2, 10, QChar(u'0'));
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QChar(u'0')).arg(secondsText);
    return QStringLiteral("%1:%2").arg(minutes).arg(secondsText);
}

QString clockOf(const PassViewState& state, TDateTime ut)
{
    return localClock(ut, state.timeOffset, state.timeLabel);
}

} // namespace

QString localClock(TDateTime ut, double timeOffset, const QString& label)
{
    const auto minutes = static_cast<long long>(std::lround(TimeOfDay(ut + timeOffset) * 1440)) % 1440;
    return QStringLiteral("%1:%2 %3").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0')).arg(label).trimmed();
}

QString modeLine(const PassViewState& state)
{
    if (!state.preview.hasPass)
        return QCoreApplication::translate("azelin::PassViewText", "No pass predicted");
    return state.preview.reason;
}

QString countdownLine(const PassViewState& state)
{
    if (!state.preview.hasPass)
        return {};
    if (state.now < state.preview.aos)
        return QCoreApplication::translate("azelin::PassViewText", "AOS in ") + span(state.preview.aos - state.now);
    if (state.now < state.preview.los)
        return QCoreApplication::translate("azelin::PassViewText", "LOS in ") + span(state.preview.los - state.now);
    return QCoreApplication::translate("azelin::PassViewText", "Pass over");
}

QString durationLine(const PassViewState& state)
{
    if (!state.preview.hasPass)
        return {};
    return QCoreApplication::translate("azelin::PassViewText", "Duration ") + span(state.preview.los - state.preview.aos);
}

bool slewIsLate(const PassViewState& state)
{
    return state.preview.hasPass && state.now < state.preview.aos && !gs232::reachesAosInTime(state.preview, state.now);
}

QString slewLine(const PassViewState& state)
{
    if (!state.preview.hasPass)
        return {};
    const QString slew = QCoreApplication::translate("azelin::PassViewText", "Slew %1 s").arg(state.preview.slewSeconds, 0, 'f', 1);
    if (state.now >= state.preview.aos)
        return slew;
    if (!slewIsLate(state))
        return slew + QCoreApplication::translate("azelin::PassViewText", ": in time");
    const double late = state.now + state.preview.slewSeconds / secondsPerDay - state.preview.aos;
    return slew + QStringLiteral(": ") + span(late) + QCoreApplication::translate("azelin::PassViewText", " late for AOS");
}

QStringList warningLines(const PassViewState& state)
{
    QStringList lines;
    for (const gs232::Hold& hold : state.preview.holds)
        lines << QCoreApplication::translate("azelin::PassViewText", "Holds %1–%2 at the end of its range, up to %3° behind")
                     .arg(clockOf(state, hold.from).section(u' ', 0, 0), clockOf(state, hold.to))
                     .arg(hold.maxErrorDeg);
    for (const gs232::Swing& swing : state.preview.swings)
        lines << QCoreApplication::translate("azelin::PassViewText", "Swings round at %1 with the satellite %2° up").arg(clockOf(state, swing.time)).arg(swing.elevation);
    return lines;
}

} // namespace azelin::pass_view_text

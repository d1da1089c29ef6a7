/*
 * Puts a PassViewState into the lines of words the Pass view shows. The lines are worked out from
 * the state passed in, and nothing is kept between calls. Times stay in days and UT until they are
 * written as a local clock or a span. Without a predicted pass, modeLine() says so, and the
 * countdown, duration, slew, pointing and obstacle lines come out empty.
 */
#include "app/PassViewText.h"

#include "plan/PassObstacles.h"

#include <QCoreApplication>

#include <cmath>

namespace azelin::pass_view_text {

namespace {

// "m:ss", or "h:mm:ss" from an hour on.
QString span(double days)
{
    // Rounds to whole seconds before splitting, so 59.7 s gives 1:00 and not 0:60. Negative spans
    // count as 0. A span of 0.05 days is 4320 s and reads 1:12:00.
    const auto seconds = static_cast<long long>(std::lround(std::max(0.0, days) * kSecondsPerDay));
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

// Where the pass meets the rotator's stop, in the words the mode line starts with.
QString crossingPart(const plan::PlanReason& reason)
{
    if (!reason.crossing)
        return QCoreApplication::translate("azelin::PassViewText", "stays clear of north");
    return QCoreApplication::translate("azelin::PassViewText", "crosses north between %1° and %2°").arg(reason.crossing->before).arg(reason.crossing->after);
}

// How the commands run: one whole pattern for each mode, so that a language can
// put the parts in its own order.
QString drivePart(const plan::PassPreview& preview)
{
    // Returns the pattern with its places still open, for modeLine() to fill: %1 for the part
    // about north and, where the rotator's range is given, %2 and %3 for its ends.
    const plan::PlanReason& reason = preview.reason;
    // The kind of reason goes before the mode: just a plan within range goes on to the second
    // switch.
    switch (reason.kind) {
    case plan::PlanReason::Kind::NothingLeft:
        return QCoreApplication::translate("azelin::PassViewText", "%1: nothing left to track");
    case plan::PlanReason::Kind::SwingsAtStop:
        return QCoreApplication::translate("azelin::PassViewText", "%1: normal, swings round at the stop");
    case plan::PlanReason::Kind::WithinRange:
        break;
    }
    switch (preview.mode) {
    case plan::DriveMode::Normal: return QCoreApplication::translate("azelin::PassViewText", "%1: normal, rotator %2°–%3°");
    case plan::DriveMode::Overlap: return QCoreApplication::translate("azelin::PassViewText", "%1: overlap, rotator %2°–%3°");
    case plan::DriveMode::Flip: return QCoreApplication::translate("azelin::PassViewText", "%1: flip, laid over, rotator %2°–%3°");
    }
    return {};
}

} // namespace

QString localClock(TDateTime ut, double timeOffset, const QString& label)
{
    // Rounds to the nearest minute; the remainder brings 1440 back to 0, so 23:59:40 reads 00:00
    // and not 24:00.
    const auto minutes = static_cast<long long>(std::lround(TimeOfDay(ut + timeOffset) * 1440)) % 1440;
    // Trimming drops the blank left at the end by an empty label.
    return QStringLiteral("%1:%2 %3").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0')).arg(label).trimmed();
}

QString targetLine(const PassViewState& state)
{
    switch (state.target) {
    case TrackingTarget::Sun: return QCoreApplication::translate("azelin::PassViewText", "Following the Sun");
    case TrackingTarget::Moon: return QCoreApplication::translate("azelin::PassViewText", "Following the Moon");
    case TrackingTarget::ParentSatellite: break;
    }
    return QCoreApplication::translate("azelin::PassViewText", "Following the parent's satellite");
}

QString modeLine(const PassViewState& state)
{
    if (!state.preview.hasPass)
        return QCoreApplication::translate("azelin::PassViewText", "No pass predicted");
    const plan::PlanReason& reason = state.preview.reason;
    const QString where = crossingPart(reason);
    // The patterns for these kinds have one place, so the rotator's range is left out.
    if (reason.kind != plan::PlanReason::Kind::WithinRange)
        return drivePart(state.preview).arg(where);
    // One call fills all three places; that form of arg takes strings, hence QString::number().
    return drivePart(state.preview).arg(where, QString::number(reason.rotatorLow), QString::number(reason.rotatorHigh));
}

QString countdownLine(const PassViewState& state)
{
    if (!state.preview.hasPass)
        return {};
    // The moment of AOS already counts towards LOS, and the moment of LOS as over.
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
    // From AOS on the answer is no, whatever time the slew takes; slewLine() then gives the bare
    // slew time.
    return state.preview.hasPass && state.now < state.preview.aos && !plan::reachesAosInTime(state.preview, state.now);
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
    // The moment the slew would end, less AOS, in days: with 60 s to AOS and a slew of 75 s it is
    // 15 s, shown as 0:15.
    const double late = state.now + state.preview.slewSeconds / kSecondsPerDay - state.preview.aos;
    return slew + QStringLiteral(": ") + span(late) + QCoreApplication::translate("azelin::PassViewText", " late for AOS");
}

QString pointingLine(const PassViewState& state)
{
    const plan::PassPreview& preview = state.preview;
    // A pass for which no commands are planned has no line either.
    if (!preview.hasPass || preview.commands.empty())
        return {};
    // Degrees and seconds are rounded to whole numbers, so an error of 0.4° reads 0°.
    QString line = QCoreApplication::translate("azelin::PassViewText", "%1° at worst, %2 s beyond half the beam")
                       .arg(int(std::lround(preview.predictedMaxErrorDeg)))
                       .arg(std::lround(preview.secondsBeyondHalfBeam));
    // Where the path goes beyond a plain rotator's ranges, as the plan says.
    if (!preview.zenithCrossings.empty())
        line += QCoreApplication::translate("azelin::PassViewText", "; over the zenith at %1").arg(clockOf(state, preview.zenithCrossings.front()));
    if (preview.usesOverlap)
        line += QCoreApplication::translate("azelin::PassViewText", "; through the overlap past 360°");
    return line;
}

QString obstacleLine(const PassViewState& state)
{
    if (!state.preview.hasPass)
        return {};
    const plan::ObstacleSeconds seconds = plan::obstacleSeconds(state.pass, state.obstacles);
    // Parts with some time in them are joined, so a pass clear of obstacles gives an empty line.
    // span() takes days, hence the division of the seconds.
    QStringList parts;
    if (seconds.behindHorizon > 0)
        parts << QCoreApplication::translate("azelin::PassViewText", "behind the horizon %1").arg(span(seconds.behindHorizon / kSecondsPerDay));
    if (seconds.inKeepOut > 0)
        parts << QCoreApplication::translate("azelin::PassViewText", "in a keep-out zone %1").arg(span(seconds.inKeepOut / kSecondsPerDay));
    return parts.join(QStringLiteral(", "));
}

QStringList warningLines(const PassViewState& state)
{
    // The holds at the end of the range come first, then those at keep-out zones, then the swings;
    // without any of them the list is empty.
    QStringList lines;
    // section() keeps what stands before the first blank, so the label is written once, as in
    // 12:34–12:40 JST.
    for (const plan::Hold& hold : state.preview.holds)
        lines << QCoreApplication::translate("azelin::PassViewText", "Holds %1–%2 at the end of its range, up to %3° behind")
                     .arg(clockOf(state, hold.from).section(u' ', 0, 0), clockOf(state, hold.to))
                     .arg(hold.maxErrorDeg);
    for (const plan::Hold& hold : state.preview.zoneHolds)
        lines << QCoreApplication::translate("azelin::PassViewText", "Waits %1–%2 outside a keep-out zone, up to %3° off")
                     .arg(clockOf(state, hold.from).section(u' ', 0, 0), clockOf(state, hold.to))
                     .arg(hold.maxErrorDeg);
    for (const plan::Swing& swing : state.preview.swings)
        lines << QCoreApplication::translate("azelin::PassViewText", "Swings round at %1 with the satellite %2° up").arg(clockOf(state, swing.time)).arg(swing.elevation);
    return lines;
}

} // namespace azelin::pass_view_text

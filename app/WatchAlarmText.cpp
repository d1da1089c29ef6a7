/*
 * Words two things about the rotator: an alarm of its watch, and the measured turning speeds
 * beside the set ones. Both texts are built from the arguments alone and looked up in one
 * translation context.
 */
#include "app/WatchAlarmText.h"

#include <QCoreApplication>

namespace azelin {

namespace {

// One decimal with a point whatever the locale, for measured and set speeds alike, so that the two
// compare directly.
QString speedText(double degreesPerSecond)
{
    return QString::number(degreesPerSecond, 'f', 1);
}

} // namespace

QString watchAlarmText(const WatchAlarm& alarm)
{
    // Behind and Jump leave this unused, as their sentences name no axis.
    const bool azimuth = alarm.axis == RotatorAxis::Azimuth;
    switch (alarm.kind) {
    case WatchAlarm::Kind::Stall:
        return (azimuth ? QCoreApplication::translate("azelin::WatchAlarmText", "Azimuth stalled at %1°: stopped") : QCoreApplication::translate("azelin::WatchAlarmText", "Elevation stalled at %1°: stopped")).arg(alarm.at);
    case WatchAlarm::Kind::WrongWay:
        return azimuth ? QCoreApplication::translate("azelin::WatchAlarmText", "Azimuth turns the wrong way: check the wiring and the offset")
                       : QCoreApplication::translate("azelin::WatchAlarmText", "Elevation turns the wrong way: check the wiring and the offset");
    case WatchAlarm::Kind::AtStop:
        return (azimuth ? QCoreApplication::translate("azelin::WatchAlarmText", "The controller holds azimuth at %1°: its range is smaller than the settings say")
                        : QCoreApplication::translate("azelin::WatchAlarmText", "The controller holds elevation at %1°: its range is smaller than the settings say"))
            .arg(alarm.at);
    // The number is how far off the antenna is, not a position as in the other cases that show
    // one.
    case WatchAlarm::Kind::Behind:
        return QCoreApplication::translate("azelin::WatchAlarmText", "The antenna is %1° further off than the plan foresaw").arg(alarm.at);
    case WatchAlarm::Kind::Jump:
        return QCoreApplication::translate("azelin::WatchAlarmText", "The rotator's position jumped from %1° to %2°: the controller restarted?").arg(alarm.from).arg(alarm.at);
    }
    return {};
}

QString measuredSpeedText(std::optional<double> azimuth, std::optional<double> elevation,
                          const plan::RotatorSpeeds& set)
{
    if (!azimuth && !elevation)
        return {};
    // A dash for an axis that has not turned long enough yet.
    const auto measured = [](std::optional<double> speed) { return speed ? speedText(*speed) : QStringLiteral("–"); };
    // One measured axis that disagrees is enough for the longer text; an axis not measured yet has
    // no say.
    const bool disagrees = (azimuth && speedDisagrees(*azimuth, set.azimuth))
        || (elevation && speedDisagrees(*elevation, set.elevation));
    // A single arg call fills %1 to %4 in order: azimuth measured at 2.5, elevation not yet, set
    // to 2.5 and 2.0, starts "Measured 2.5°/s and –°/s, set 2.5°/s and 2.0°/s".
    return (disagrees ? QCoreApplication::translate("azelin::WatchAlarmText", "Measured %1°/s and %2°/s, set %3°/s and %4°/s: the plan is only as good as the speeds")
                      : QCoreApplication::translate("azelin::WatchAlarmText", "Measured %1°/s and %2°/s, set %3°/s and %4°/s"))
        .arg(measured(azimuth), measured(elevation), speedText(set.azimuth), speedText(set.elevation));
}

} // namespace azelin

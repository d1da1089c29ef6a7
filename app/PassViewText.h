#pragma once

#include "app/PassViewState.h"

#include <QString>
#include <QStringList>

// The Pass view's text lines, from what it shows.
namespace azelin::pass_view_text {

// "10:23 JST": the local hour and minute of a UT instant.
QString localClock(TDateTime ut, double timeOffset, const QString& label);

// What tracking follows: "Following the parent's satellite", the Sun or the Moon.
QString targetLine(const PassViewState& state);
// The mode and its reason, or that no pass is predicted.
QString modeLine(const PassViewState& state);
// "AOS in 12:05", "LOS in 3:40" during the pass, or "Pass over".
QString countdownLine(const PassViewState& state);
// "Duration 11:00".
QString durationLine(const PassViewState& state);
// "Slew 80.7 s: in time", or how late the antenna reaches the first command.
QString slewLine(const PassViewState& state);
// Whether the antenna is late for AOS, which the window shows in red.
bool slewIsLate(const PassViewState& state);
// What the plan foresees with the rotator's speeds: the largest error and the
// seconds beyond half the beam, and where its path crosses the zenith or turns
// through the overlap. Empty without a go-to.
QString pointingLine(const PassViewState& state);
// How long the satellite is hidden by the station's horizon or stands in a keep-out
// zone from AOS to LOS: "behind the horizon 1:20, in a keep-out zone 0:45"; empty
// when neither.
QString obstacleLine(const PassViewState& state);
// Each hold (at an end of the range, or outside a keep-out zone) and swing with its
// cost.
QStringList warningLines(const PassViewState& state);

} // namespace azelin::pass_view_text

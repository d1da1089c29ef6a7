#pragma once

#include "plan/Direction.h"
#include "plan/RotatorMotion.h"
#include "rotator/ManualMove.h"

#include <QString>

#include <optional>

// The line protocol of Hamlib's rotator daemon as text in and values out, apart
// from any connection. Each command is one line; a command that only acts is
// answered "RPRT n", 0 for done and a negative Hamlib error number otherwise.
namespace azelin::rotctld {

using plan::Direction;

inline const QString positionQuery = QStringLiteral("p");
inline const QString stopCommand = QStringLiteral("S");
inline const QString dumpStateCommand = QStringLiteral("\\dump_state");

// The range the rotator reports it can be turned through, in degrees.
struct Limits {
    double minAz = 0;
    double maxAz = 0;
    double minEl = 0;
    double maxEl = 0;
    friend bool operator==(const Limits&, const Limits&) = default;
};

// "P az el": go to a position, in whole degrees or in tenths (a whole degree
// without its decimal).
QString setPositionCommand(Direction direction);
QString setPositionCommand(plan::RotatorAngles goTo);
// "\set_level SPEED n" with n 1 (Low) to 4 (High) for the speed index 0..3.
QString speedCommand(int rotateSpeed);
// "M direction speed" to turn one way at the speed index 0..3; "S" to stop an axis
// (rotctld stops both).
QString manualCommand(ManualMove move, int rotateSpeed);

// The error number of a "RPRT n" line (0: done); nothing for any other text.
std::optional<int> parseReport(const QString& reply);
// The answer to "p": azimuth and elevation on a line each, with decimals, taken
// to whole degrees by plan::wholeDegrees, as a GS-232 controller reports whole
// degrees. Nothing when either line
// is missing, not ended, or no number.
std::optional<Direction> parsePosition(const QString& reply);
// Whether the answer to "p" is all there: two lines, or a report.
bool positionComplete(const QString& received);
// min_az, max_az, min_el and max_el from the answer to "\dump_state"; nothing
// when any of them is missing or lies beyond 100000°.
std::optional<Limits> parseDumpState(const QString& reply);
// Whether a go-to can be held in the limits: on each axis a maximum above the
// minimum by at least a whole degree. A daemon that reports 0 to 0, or a maximum
// below its minimum, would leave the rotator where it stands all pass.
bool plausible(const Limits& limits);
// Whether the answer to "\dump_state" is all there: its closing "done", or a report.
bool dumpStateComplete(const QString& received);
// Whether a report line has arrived.
bool reportComplete(const QString& received);

// A go-to the rotator accepts: the azimuth moved by whole turns into its range
// when that reaches it (270 is -90 on a rotator from -180 to 180), then both
// axes held within the range.
Direction withinLimits(Direction direction, const Limits& limits);
// The same in tenths of a degree, held within the range to the tenth.
plan::RotatorAngles withinLimits(plan::RotatorAngles goTo, const Limits& limits);
// A reported azimuth below 0 in the 0..360 terms of the driver.
Direction fromReported(Direction reported);

} // namespace azelin::rotctld

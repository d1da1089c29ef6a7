#pragma once

#include "orbit/DateTime.h"
#include "plan/RotatorMotion.h"
#include "tools/gs232-sim/PositionLog.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Where the antenna really pointed, from the controller simulator's position log,
// against where the satellite was at the same moment: the figures of the demo and
// the soak. The log is timed by the wall clock and the passes by the parent's, which
// runs faster; the two are tied together by the ticks, each of which read the
// parent's time at a known moment.
namespace azelin::demo {

struct ParentTick {
    qint64 wallMs = 0;  // when the tick read the parent's values, ms since the epoch
    TDateTime time = 0; // UT the parent gave
    QString satellite;
};

// UT on the parent's clock at a wall-clock moment.
struct ParentClock {
    qint64 wallMs = 0; // a moment ...
    TDateTime time = 0; // ... and the parent's time then
    double daysPerMs = 0;
    TDateTime at(qint64 atMs) const { return time + daysPerMs * double(atMs - wallMs); }
};

// The clock from the ticks: its rate the line through them all, its setting the
// latest that fits any tick, since the parent's values are a little older than the
// tick that reads them. Nothing from ticks less than a second apart.
std::optional<ParentClock> parentClockOf(const std::vector<ParentTick>& ticks);

struct MeasuredPointing {
    double largestErrorDeg = 0;       // great circle, antenna to satellite, with the satellite above 10°
    TDateTime largestErrorAt = 0;     // UT
    QString largestErrorSatellite;
    double secondsBeyondHalfBeam = 0; // on the parent's clock
    int positionsUp = 0;              // log lines with the satellite above 10°
};

// The satellite's direction (true degrees) for a satellite name at a moment (UT);
// nothing when its elements are unknown.
using SatelliteLook = std::function<std::optional<plan::SkyDirection>(const QString& satellite, TDateTime ut)>;

// A stretch of wall-clock time with tracking on.
struct TrackedSpan {
    qint64 fromMs = 0;
    qint64 toMs = 0;
};

// The log lines within `spans` measured against the satellite the last tick before
// each line showed.
MeasuredPointing measurePointing(const std::vector<sim::LoggedPosition>& log, const std::vector<ParentTick>& ticks,
                                 const std::vector<TrackedSpan>& spans, const SatelliteLook& look, int offset,
                                 double halfBeamDeg);

// The satellite's direction from the settings file's observer and elements file.
SatelliteLook satelliteLookOf(const QString& settingsFile);

} // namespace azelin::demo

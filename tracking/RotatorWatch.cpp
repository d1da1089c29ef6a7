#include "tracking/RotatorWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace azelin {

namespace {

// The ends a controller's range may be set to short of what the settings say: a
// controller set to 360° under settings of 450°, or to 90° under a flip rotator's 180°.
struct ShortRangeEnd {
    RotatorAxis axis;
    int degrees;
};
constexpr ShortRangeEnd shortRangeEnds[] = {
    {.axis = RotatorAxis::Azimuth, .degrees = 360},
    {.axis = RotatorAxis::Elevation, .degrees = 90},
};

// A read-back wanders by a degree where the pot's reading sits between two.
constexpr int readNoiseDeg = 1;
// How much faster than the set speed an axis may turn before it counts as a jump:
// set speeds are often the controller's nominal ones, and a read-back is rounded.
constexpr double jumpSpeedFactor = 2;
constexpr double jumpMarginDeg = 2;
// Less than this between two ticks, the plan's model of an axis stands still.
constexpr double modelStillDeg = 0.05;
// Share of the set speed a measured one may differ by before it is told.
constexpr double speedTolerance = 0.15;

int signOf(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

bool stopsTracking(WatchAlarm::Kind kind)
{
    return kind == WatchAlarm::Kind::Stall || kind == WatchAlarm::Kind::WrongWay;
}

plan::TGsMode modeWithinShownRange(plan::TGsMode mode, const WatchAlarm& alarm)
{
    using plan::TGsMode;
    if (alarm.kind != WatchAlarm::Kind::AtStop)
        return mode;
    const bool azimuthShort = alarm.axis == RotatorAxis::Azimuth;
    switch (mode) {
    case TGsMode::gsOverlap: return azimuthShort ? TGsMode::gsNone : mode;
    case TGsMode::gsFlip: return azimuthShort ? mode : TGsMode::gsNone;
    case TGsMode::gsOverlapOrFlip: return azimuthShort ? TGsMode::gsFlip : TGsMode::gsOverlap;
    case TGsMode::gsNone: break;
    }
    return mode;
}

bool speedDisagrees(double measured, double set)
{
    return std::abs(measured - set) > speedTolerance * set;
}

void RotatorWatch::newPass()
{
    for (AxisState& axis : m_axes) {
        AxisSpeedEstimate speed = axis.speed;
        speed.endStretch();
        axis = {};
        axis.speed = speed;
    }
    m_lastExpected.reset();
    m_behindSince.reset();
    m_behindTold = false;
}

std::optional<double> RotatorWatch::measuredSpeed(RotatorAxis axis) const
{
    return state(axis).speed.degreesPerSecond();
}

double RotatorWatch::topSpeed(RotatorAxis axis) const
{
    return axis == RotatorAxis::Azimuth ? m_setup.speeds.azimuth : m_setup.speeds.elevation;
}

bool RotatorWatch::toldToMove(int value, std::optional<int> goTo) const
{
    return goTo && std::abs(*goTo - value) > m_setup.deadBand + moveMarginDeg;
}

WatchVerdict RotatorWatch::observe(const WatchReading& reading)
{
    WatchVerdict verdict;
    if (!reading.readBack) {
        // Nothing is known of what the rotator did meanwhile, nor whether it heard
        // what it was told: the read after the gap starts the watch afresh, but
        // still shows a jump against the last one seen.
        for (AxisState& axis : m_axes) {
            axis.gap = true;
            axis.speed.endStretch();
        }
        m_behindSince.reset();
        m_lastExpected = reading.expected;
        return verdict;
    }
    const std::optional<plan::Direction>& goTo = reading.goTo;
    const auto modelMoves = [&](double plan::RotatorAngles::*angle) -> std::optional<bool> {
        if (!reading.expected || !m_lastExpected)
            return std::nullopt;
        return std::abs((*reading.expected).*angle - (*m_lastExpected).*angle) > modelStillDeg;
    };
    const std::optional<int> goToAz = goTo ? std::optional(goTo->az) : std::nullopt;
    const std::optional<int> goToEl = goTo ? std::optional(goTo->el) : std::nullopt;
    // A controller that refuses a go-to past its range's end refuses the whole of it:
    // the other axis stands too, and that is no stall of its own.
    const bool azAtEnd = shortRangeEndAt(RotatorAxis::Azimuth, reading.readBack->az, goToAz).has_value();
    const bool elAtEnd = shortRangeEndAt(RotatorAxis::Elevation, reading.readBack->el, goToEl).has_value();
    observeAxis(RotatorAxis::Azimuth, reading.readBack->az, goToAz, modelMoves(&plan::RotatorAngles::az), elAtEnd,
                reading.seconds, verdict.alarms);
    observeAxis(RotatorAxis::Elevation, reading.readBack->el, goToEl, modelMoves(&plan::RotatorAngles::el), azAtEnd,
                reading.seconds, verdict.alarms);
    m_lastExpected = reading.expected;
    observeError(reading, verdict);
    return verdict;
}

std::optional<int> RotatorWatch::shortRangeEndAt(RotatorAxis axis, int value, std::optional<int> goTo) const
{
    for (const ShortRangeEnd& end : shortRangeEnds)
        if (end.axis == axis && goTo && *goTo > end.degrees && value <= end.degrees
            && value >= end.degrees - m_setup.deadBand - moveMarginDeg)
            return end.degrees;
    return std::nullopt;
}

void RotatorWatch::observeAxis(RotatorAxis axis, int value, std::optional<int> goTo, std::optional<bool> modelMoving,
                               bool otherAtEnd,
                               double now, std::vector<WatchAlarm>& alarms)
{
    AxisState& s = state(axis);
    const std::optional<int> last = s.last;
    const double interval = now - s.lastSeconds;
    const bool afterGap = s.gap;
    const int stillAtEnd = std::exchange(s.stillAtEnd, 0);
    s.last = value;
    s.lastSeconds = now;
    s.gap = false;

    if (last && std::abs(value - *last) > jumpSpeedFactor * topSpeed(axis) * interval + jumpMarginDeg) {
        // Power-cycled or re-homed: it stands somewhere new, and is watched from there.
        alarms.push_back({.kind = WatchAlarm::Kind::Jump, .axis = axis, .at = value, .from = *last});
        s.held.reset();
        s.awayReads = 0;
        s.turning = false;
        s.speed.endStretch();
        return;
    }
    const bool continues = last && !afterGap;
    const bool told = toldToMove(value, goTo);
    const bool toldBefore = continues && toldToMove(*last, goTo);
    const int moved = continues ? value - *last : 0;
    const int toward = goTo && last ? signOf(*goTo - *last) : 0;

    // Wrong way: a move away from the go-to, twice running; a read that stood still
    // leaves the count, one toward the go-to clears it.
    if (toldBefore && moved != 0)
        s.awayReads = signOf(moved) == -toward ? s.awayReads + 1 : 0;
    else if (!toldBefore)
        s.awayReads = 0;
    if (s.awayReads >= 2 && !s.wrongWayTold) {
        s.wrongWayTold = true;
        alarms.push_back({.kind = WatchAlarm::Kind::WrongWay, .axis = axis, .at = value, .from = value});
    }

    // Speed: stretches of reads each ending an interval turned toward the go-to at
    // full speed; the first such interval is left out, as it holds the start.
    const bool turnedToward = toldBefore && told && moved != 0 && signOf(moved) == toward && signOf(*goTo - value) == toward;
    if (turnedToward && s.turning) {
        s.speed.add(now, double(toward * value));
    } else {
        s.speed.endStretch();
        if (turnedToward)
            s.speed.add(now, double(toward * value));
    }
    s.turning = turnedToward;

    // Standing while asked to move: at a short range's end the plan goes beyond, or
    // stalled. The stall's clock runs from the first read of where the axis stands,
    // though not from before it was asked to move: by the plan's model of the rotator
    // turning toward its go-tos, or by a go-to it stands short of, beyond a read's
    // rounding and the dead-band. A model that has caught up with a go-to creeping on
    // a degree a tick does not restart the clock of an axis that stands short of it.
    const bool shortOfGoTo = goTo && std::abs(*goTo - value) > std::max(readNoiseDeg, m_setup.deadBand);
    const bool asked = told || shortOfGoTo || (modelMoving && *modelMoving);
    if (!asked) {
        s.held.reset();
        return;
    }
    if (!s.held || !continues || std::abs(value - *s.held) > readNoiseDeg) {
        s.held = value;
        s.heldSince = now;
    }
    if (!told)
        return;
    // Held at a short range's end, or standing while the other axis is (its go-to was
    // refused with the other's), an axis is not stalling: its stall's clock starts
    // again once it is told where it can go.
    if (otherAtEnd || shortRangeEndAt(axis, value, goTo))
        s.heldSince = now;
    if (const std::optional<int> end = shortRangeEndAt(axis, value, goTo)) {
        // Standing there on two reads in a row: one read may come just after the go-to
        // past the end went out, before the rotator could turn, and the pass planned
        // within a shorter range costs a turn the whole way round.
        s.stillAtEnd = continues && value == *last ? stillAtEnd + 1 : 0;
        if (s.stillAtEnd >= 2 && !s.atStopTold) {
            s.atStopTold = true;
            alarms.push_back({.kind = WatchAlarm::Kind::AtStop, .axis = axis, .at = *end, .from = value});
        }
        return;
    }
    if (now - s.heldSince >= m_setup.stallSeconds && !s.stallTold) {
        s.stallTold = true;
        alarms.push_back({.kind = WatchAlarm::Kind::Stall, .axis = axis, .at = value, .from = value});
    }
}

void RotatorWatch::observeError(const WatchReading& reading, WatchVerdict& verdict)
{
    if (!reading.target) {
        m_behindSince.reset();
        return;
    }
    const plan::RotatorAngles readBack{.az = double(reading.readBack->az), .el = double(reading.readBack->el)};
    verdict.errorDeg = plan::greatCircleDegrees(plan::antennaPointing(readBack, m_setup.offset, m_setup.elOffset),
                                                *reading.target);
    if (reading.expected)
        verdict.forecastErrorDeg = plan::greatCircleDegrees(
            plan::antennaPointing(*reading.expected, m_setup.offset, m_setup.elOffset), *reading.target);
    // Below the horizon the antenna waits at its elevation's end, as planned.
    const bool beyond = verdict.forecastErrorDeg && reading.target->el > 0
        && *verdict.errorDeg > *verdict.forecastErrorDeg + behindMarginDeg;
    if (!beyond) {
        m_behindSince.reset();
        m_behindTold = false;
        return;
    }
    if (!m_behindSince)
        m_behindSince = reading.seconds;
    verdict.behind = reading.seconds - *m_behindSince >= behindSeconds;
    if (verdict.behind && !m_behindTold) {
        m_behindTold = true;
        const int by = int(std::lround(*verdict.errorDeg - *verdict.forecastErrorDeg));
        verdict.alarms.push_back({.kind = WatchAlarm::Kind::Behind, .axis = RotatorAxis::Azimuth, .at = by, .from = by});
    }
}

} // namespace azelin

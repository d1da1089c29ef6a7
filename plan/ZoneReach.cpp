#include "plan/ZoneReach.h"

#include <algorithm>
#include <cmath>

namespace azelin::plan {

namespace {

// Finer than any zone's whole degrees, so no corner of a zone slips between steps.
constexpr double stepDegrees = 0.1;
constexpr double readBackLagDegrees = 1.0;
constexpr double wholeScaleDegrees = 1000;
// A rotator read back this close to a height stands at it (a reading is whole degrees).
constexpr double atHeightDegrees = 0.5;

bool inZoneNotIn(const Zones& keepOut, SkyDirection at, const SkyDirection& start)
{
    for (const Zone& zone : keepOut)
        if (contains(zone, at.az, at.el) && !contains(zone, start.az, start.el))
            return true;
    return false;
}

// Any position with each axis between its two ends counts. A zone reaches down to
// the horizon (up to it, laid over), the edge of the rotator's scale, so it can meet
// the box of those positions only across the box's edges: they are all it takes.
bool wayMayEnterZone(const Zones& keepOut, RotatorAngles from, RotatorAngles to, const RotatorScale& scale)
{
    if (keepOut.empty())
        return false;
    const SkyDirection startSky = antennaPointing(from, scale.offset, scale.elOffset);
    const auto stepsOver = [](double a, double b) { return std::max(1, int(std::ceil(std::abs(b - a) / stepDegrees))); };
    const int azSteps = stepsOver(from.az, to.az);
    const int elSteps = stepsOver(from.el, to.el);
    const auto enters = [&](int i, int j) {
        const RotatorAngles at{from.az + (to.az - from.az) * i / azSteps, from.el + (to.el - from.el) * j / elSteps};
        return inZoneNotIn(keepOut, antennaPointing(at, scale.offset, scale.elOffset), startSky);
    };
    for (int i = 0; i <= azSteps; ++i)
        if (enters(i, 0) || enters(i, elSteps))
            return true;
    for (int j = 0; j <= elSteps; ++j)
        if (enters(0, j) || enters(azSteps, j))
            return true;
    return false;
}

} // namespace

bool turnEntersZone(const Zones& keepOut, RotatorAngles from, TurnAxis axis, int sign, double reach,
                    const RotatorScale& scale)
{
    if (keepOut.empty())
        return false;
    const bool azimuth = axis == TurnAxis::Azimuth;
    const double start = azimuth ? from.az : from.el;
    const double end = std::clamp(start + (sign < 0 ? -reach : reach), 0.0, double(azimuth ? scale.maxAz : scale.maxEl));
    const SkyDirection startSky = antennaPointing(from, scale.offset, scale.elOffset);
    const int steps = int(std::ceil(std::abs(end - start) / stepDegrees));
    for (int step = 1; step <= steps; ++step) {
        const double along = step == steps ? end : start + (end - start) * step / steps;
        RotatorAngles at = from;
        (azimuth ? at.az : at.el) = along;
        if (inZoneNotIn(keepOut, antennaPointing(at, scale.offset, scale.elOffset), startSky))
            return true;
    }
    return false;
}

bool goToMayEnterZone(const Zones& keepOut, RotatorAngles from, Direction to, const RotatorScale& scale)
{
    return wayMayEnterZone(keepOut, from, {double(to.az), double(to.el)}, scale);
}

std::optional<RotatorAngles> goToAround(const Zones& keepOut, RotatorAngles from, RotatorAngles to,
                                        const RotatorScale& scale)
{
    if (!wayMayEnterZone(keepOut, from, to, scale))
        return to;
    // Up is toward the zenith, on either side of it.
    const double zenith = 90;
    const int sign = from.el <= zenith ? 1 : -1;
    const double first = sign > 0 ? std::ceil(from.el - atHeightDegrees) : std::floor(from.el + atHeightDegrees);
    for (double height = first; sign * (zenith - height) >= 0; height += sign) {
        const RotatorAngles up{from.az, height};
        const RotatorAngles across{to.az, height};
        if (wayMayEnterZone(keepOut, from, up, scale) || wayMayEnterZone(keepOut, up, across, scale)
            || wayMayEnterZone(keepOut, across, to, scale))
            continue;
        if (std::abs(from.el - height) > atHeightDegrees)
            return up;
        return across;
    }
    return std::nullopt;
}

RotatorAngles clearAbove(const Zones& keepOut, RotatorAngles at, const RotatorScale& scale)
{
    const double zenith = 90;
    const double sign = at.el <= zenith ? 1 : -1;
    for (RotatorAngles up = at; sign * (zenith - up.el) > 0; up.el += sign) {
        const SkyDirection antenna = antennaPointing(up, scale.offset, scale.elOffset);
        if (!inAnyZone(keepOut, antenna.az, antenna.el))
            return up;
    }
    return {at.az, zenith};
}

double turnReach(double degreesPerSecond, double tickSeconds)
{
    // A loop that does not tick never reads back: the turn may run to its end of scale.
    if (!(tickSeconds > 0))
        return wholeScaleDegrees;
    return degreesPerSecond * tickSeconds + readBackLagDegrees;
}

} // namespace azelin::plan

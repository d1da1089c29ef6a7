#pragma once

#include "plan/Direction.h"
#include "plan/ZoneReach.h"
#include "plan/Zones.h"

#include <optional>
#include <vector>

// The arithmetic of the wizard's speed step: where to turn the rotator, and how fast
// it turned, from the read-backs taken on the way. Whole-degree read-backs are coarse,
// so the speed is the slope of a line through every reading taken while the axis was
// between its start and its target, where it surely turned at full rate.
namespace azelin {

// The angles the step turns each axis through.
inline constexpr int speedTestAzimuthDegrees = 45;
inline constexpr int speedTestElevationDegrees = 30;

// One read-back: seconds since the go-to, the rotator's own degrees.
struct SpeedSample {
    double seconds = 0;
    plan::Direction rotator;
};

// The go-to that turns both axes by the step's angles from `from`, each the way it
// has room for: the azimuth within 0..360 and the elevation within 0..90, whatever
// the rotator's overlap or flip range; where the way it would take could enter a
// keep-out zone, another way round (the other way on one axis, then on both).
// Nothing when every way could.
std::optional<plan::Direction> speedTestTarget(plan::Direction from, const plan::Zones& keepOut = {},
                                               const plan::RotatorScale& scale = {});

// Degrees per second of one axis (azimuth or elevation) on its way from `from` to
// `to`; none when fewer than three readings were taken on the way.
enum class SpeedAxis { Azimuth, Elevation };
std::optional<double> axisSpeed(const std::vector<SpeedSample>& samples, SpeedAxis axis, plan::Direction from,
                                plan::Direction to);

} // namespace azelin

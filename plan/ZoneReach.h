#pragma once

#include "plan/RotatorMotion.h"
#include "plan/Zones.h"

#include <optional>

// How far a turn by hand may run before it could carry the antenna into a keep-out
// zone. The controller turns an axis until told to stop, and the program learns
// where it is only from the next read-back, so each turn is judged a read-back
// ahead.
namespace azelin::plan {

enum class TurnAxis { Azimuth, Elevation };

// The rotator's scale: its offsets to the antenna's directions and the ends its axes
// stop at (450 or 360, 180 or 90).
struct RotatorScale {
    int offset = 0;
    int elOffset = 0;
    int maxAz = 360;
    int maxEl = 90;
};

// Whether turning one axis of a rotator standing at `from` (its own degrees) by up
// to `reach` degrees, up the scale (`sign` +1: right, up) or down it (-1), points
// the antenna anywhere on the way into a keep-out zone it is not already in: an
// antenna inside a zone may always be turned out of it. The turn ends at the
// axis's end of scale.
bool turnEntersZone(const Zones& keepOut, RotatorAngles from, TurnAxis axis, int sign, double reach,
                    const RotatorScale& scale);

// Whether a go-to from `from` to `to` (the rotator's own degrees) could point the
// antenna into a keep-out zone it is not already in, whatever the axes' speeds: any
// position with each axis between its two ends counts.
bool goToMayEnterZone(const Zones& keepOut, RotatorAngles from, Direction to, const RotatorScale& scale);

// The go-to that takes a rotator standing at `from` on toward `to` (both its own
// degrees) without pointing the antenna into a keep-out zone it is not in: `to`
// itself where the straight way is clear; else over the zones, as the read-backs
// come: up at the azimuth it stands at, to the lowest height from which the way
// across and down onto `to` is clear, then across, then down. The zenith is in no
// zone, so only a `to` inside a zone has no way: nothing then.
std::optional<RotatorAngles> goToAround(const Zones& keepOut, RotatorAngles from, RotatorAngles to,
                                        const RotatorScale& scale);

// The lowest position at the azimuth of `at` (the rotator's own degrees), from its
// elevation on toward the zenith, whose antenna direction is in no keep-out zone:
// `at` itself where it is clear, the zenith (in no zone) at the most.
RotatorAngles clearAbove(const Zones& keepOut, RotatorAngles at, const RotatorScale& scale);

// The degrees a turn runs before the next read-back tells where it is: its speed
// times the tick, and a degree for the read-back's own lag; the whole scale when
// there is no tick.
double turnReach(double degreesPerSecond, double tickSeconds);

} // namespace azelin::plan

#include "plan/SkyCalibration.h"

namespace azelin::plan {

MountOffsets offsetsFor(Direction rotator, SkyDirection body)
{
    // Laid over the top, the beam looks back across the zenith: its azimuth is the
    // rotator's turned half a turn, its elevation counted down from 180.
    const bool laidOver = rotator.el > 90;
    const double az = body.az - rotator.az - (laidOver ? 180 : 0);
    const double el = laidOver ? 180 - body.el - rotator.el : body.el - rotator.el;
    return {wholeDegrees(shorterWayRound(az)).value_or(0), wholeDegrees(el).value_or(0)};
}

} // namespace azelin::plan

#include "plan/SkyCalibration.h"

#include <cmath>

namespace azelin::plan {

MountOffsets offsetsFor(Direction rotator, SkyDirection body)
{
    // Laid over the top, the beam looks back across the zenith: its azimuth is the
    // rotator's turned half a turn, its elevation counted down from 180.
    const bool laidOver = rotator.el > 90;
    const double az = body.az - rotator.az - (laidOver ? 180 : 0);
    const double el = laidOver ? 180 - body.el - rotator.el : body.el - rotator.el;
    const double within = std::remainder(az, 360); // -180..180
    return {wholeDegrees(within).value_or(0), wholeDegrees(el).value_or(0)};
}

} // namespace azelin::plan

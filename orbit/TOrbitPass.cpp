#include "orbit/TOrbit.h"

#include <cmath>

namespace azelin {

namespace {

constexpr int kSearchSteps = 3001;
constexpr double kSearchStep = 1.0 / 1440; // one minute

} // namespace

void TOrbit::CalcAosLos(TDateTime DT)
{
    FAosAz = 0;
    FMaxAz = 0;
    FMaxEl = 0;
    FLosAz = 0;
    // Without a loaded set there is no orbit to search; propagating mean motion 0
    // would divide by zero.
    if (!(FKeplerEle.MeanMotion > 0) || !std::isfinite(FKeplerEle.MeanMotion))
        return;

    bool waiting = true;
    TDateTime t = DT;
    for (int step = 0; step < kSearchSteps; ++step) {
        t += kSearchStep;
        CalcOrbit(FKeplerEle, FObsPoint, t);
        const double az = std::trunc(FAz_d);
        const double el = std::trunc(FEl_d);
        if (el > FMaxEl) {
            FMaxEl = el;
            FMaxAz = az;
            FEpochRev = FOrbitEle_N.EpochRev;
        }
        if (waiting) {
            if (el >= 0) {
                FAosAz = az;
                waiting = false;
            }
        } else if (el < 0) {
            FLosAz = az;
            break;
        }
    }
}

} // namespace azelin

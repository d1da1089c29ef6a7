#include "app/TMain.h"

#include "app/PassViewWindow.h"
#include "orbit/TOrbit.h"
#include "platform/Trace.h"
#include "tracking/TrackingLoop.h"

// The Pass view: opened from the GS232 menu, and shown afresh on every reading of
// the loop while it is open.

namespace azelin {

void TMain::actPassViewExecute()
{
    trace("actPassViewExecute");
    if (!PassView)
        PassView = new PassViewWindow(XmlIniFile, this);
    PassView->show();
    PassView->raise();
    PassView->activateWindow();
    UpdatePassView();
}

void TMain::UpdatePassView()
{
    if (!PassView || !PassView->isVisible() || !Loop->orbit())
        return;
    const TOrbit& orbit = *Loop->orbit();
    PassViewState state;
    state.pass = Loop->followedPass();
    state.target = Loop->target();
    state.sun = Loop->bodyDirection(Body::Sun);
    state.moon = Loop->bodyDirection(Body::Moon);
    state.now = Loop->tickTime();
    state.timeOffset = orbit.ObsPoint().TimeOffset;
    state.timeLabel = orbit.ObsPoint().LocalTimeStr;
    state.satellite = Loop->followed();
    if (const auto position = Loop->lastPosition()) {
        state.antenna = position->antenna;
        state.rotator = position->rotator;
    }
    state.preview = Loop->preview();
    state.controllerPass = Loop->controllerPass();
    state.obstacles = Loop->rotatorSettings().plan.obstacles;
    const PassWatch& watch = Loop->passWatch();
    state.errorNow = watch.current();
    state.errorLast = watch.last();
    state.measuredAzSpeed = watch.measuredSpeed(RotatorAxis::Azimuth);
    state.measuredElSpeed = watch.measuredSpeed(RotatorAxis::Elevation);
    state.setSpeeds = Loop->rotatorSettings().plan.speeds;
    PassView->showState(state);
}

} // namespace azelin

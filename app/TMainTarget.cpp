#include "app/TMain.h"

#include "app/PassViewText.h"
#include "app/TrackingDisplay.h"
#include "dialogs/TSkyCalibration.h"
#include "orbit/TOrbit.h"
#include "platform/StandardErrorReport.h"
#include "platform/Trace.h"
#include "tracking/TrackingLoop.h"

#include <QAction>
#include <QGroupBox>

// What tracking follows, chosen from GS232 > Point at, and the calibration on the
// Sun or the Moon. The choice is the loop's; the window shows it.

namespace azelin {

void TMain::ConnectTarget()
{
    const struct {
        QAction* action;
        TrackingTarget target;
    } choices[] = {{actPointAtSatellite, TrackingTarget::ParentSatellite},
                   {actPointAtSun, TrackingTarget::Sun},
                   {actPointAtMoon, TrackingTarget::Moon}};
    for (const auto& choice : choices) {
        const TrackingTarget target = choice.target;
        connect(choice.action, &QAction::triggered, this, [this, target] {
            reported([this, target] {
                trace("actPointAtExecute");
                Loop->setTarget(target);
                // A station that follows the parent by itself keeps it: the marks say so.
                ShowTarget(Loop->target());
            });
        });
    }
    connect(Loop, &TrackingLoop::targetChanged, this, &TMain::ShowTarget);
    connect(actSkyCalibration, &QAction::triggered, this, [this] { reported([this] { actSkyCalibrationExecute(); }); });
}

void TMain::ShowTarget(TrackingTarget target)
{
    actPointAtSatellite->setChecked(target == TrackingTarget::ParentSatellite);
    actPointAtSun->setChecked(target == TrackingTarget::Sun);
    actPointAtMoon->setChecked(target == TrackingTarget::Moon);
    switch (target) {
    case TrackingTarget::Sun: grpSatellite->setTitle(tr("Sun")); break;
    case TrackingTarget::Moon: grpSatellite->setTitle(tr("Moon")); break;
    case TrackingTarget::ParentSatellite: grpSatellite->setTitle(Loop->satelliteName()); break;
    }
}

// One whole sentence per body and case, so that a translator can order the parts.
QString TMain::TargetSummary(const PassPrediction& prediction) const
{
    const bool sun = prediction.target == TrackingTarget::Sun;
    // The group above names the body; the line has no room for more than the pass.
    if (prediction.followable)
        return passSummary(prediction.aosAz, prediction.maxAz, prediction.maxEl, prediction.losAz);
    if (!prediction.aos)
        return sun ? tr("Sun below the horizon: not followed") : tr("Moon below the horizon: not followed");
    const TObservationPoint& observer = Loop->orbit()->ObsPoint();
    const QString rises = pass_view_text::localClock(*prediction.aos, observer.TimeOffset, observer.LocalTimeStr);
    return (sun ? tr("Sun below the horizon: not followed, rises %1") : tr("Moon below the horizon: not followed, rises %1"))
        .arg(rises);
}

// Its own window beside the main one, not a step of the modal wizard: the operator
// peaks the antenna with the main window's direction buttons while it is open.
void TMain::actSkyCalibrationExecute()
{
    trace("actSkyCalibrationExecute");
    if (!SkyCalibration) {
        TSkyCalibration::Access access;
        access.readPosition = [this] { Loop->readPosition(); };
        access.bodyNow = [this](Body body) { return Loop->bodyDirection(body); };
        access.settingsFile = XmlIniFile;
        SkyCalibration = new TSkyCalibration(std::move(access), m_messages, this);
        connect(Loop, &TrackingLoop::positionRead, SkyCalibration, [this](const std::optional<RotatorPosition>& position) {
            reported([this, position] { SkyCalibration->positionRead(position); });
        });
        // The link reads the offsets when it opens, as after new Options.
        // Beside the main window, not over it: its direction buttons are the operator's.
        SkyCalibration->move(frameGeometry().topRight() + QPoint(8, 0));
        connect(SkyCalibration, &TSkyCalibration::saved, this, [this] {
            reported([this] { Loop->reopenWithSettings(); });
        });
    }
    SkyCalibration->show();
    SkyCalibration->raise();
    SkyCalibration->activateWindow();
}

} // namespace azelin

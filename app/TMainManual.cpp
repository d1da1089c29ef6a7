#include "app/TMain.h"

#include "app/TSpeedButton.h"
#include "platform/StandardErrorReport.h"
#include "plan/ZoneReach.h"
#include "platform/Trace.h"
#include "settings/StationZones.h"
#include "tracking/TrackingLoop.h"

#include <QGuiApplication>
#include <QKeyEvent>

// Manual rotator control: each direction button's first press starts a rotation,
// the second stops its axis. A button's state is the handler attached to it. A turn
// that could carry the antenna into a keep-out zone before the next read-back is
// not started, and one running is stopped as a second press would.

namespace azelin {

TSpeedButton::TNotifyEvent TMain::DirectionHandler(void (TMain::*handler)(TSpeedButton*))
{
    return [this, handler](TSpeedButton* sender) { reported([&] { (this->*handler)(sender); }); };
}

void TMain::bbGroupeDownClick(TSpeedButton* sender)
{
    trace("bbGroupeDownClick");
    if (TurnReachesZone(sender)) {
        traceText(QStringLiteral("A turn by hand toward a keep-out zone was not started"));
        bbOff->SetDown(true);
        ShowStationNote(tr("A keep-out zone is ahead: not turned"));
        return;
    }
    m_turning = sender;
    sender->SetOnClick(DirectionHandler(&TMain::bbGroupUpClick));
    for (TSpeedButton* button : {bbLeft, bbDown, bbUp, bbRight})
        if (button->Tag() != sender->Tag())
            button->setEnabled(false);
    static constexpr ManualMove moves[] = {ManualMove::Left, ManualMove::Right, ManualMove::Up, ManualMove::Down};
    if (sender->Tag() >= 0 && sender->Tag() < 4)
        Loop->manual(moves[sender->Tag()]);
}

void TMain::bbGroupUpClick(TSpeedButton* sender)
{
    trace("bbGroupUpClick");
    m_turning = nullptr;
    bbOff->SetDown(true);
    sender->SetOnClick(DirectionHandler(&TMain::bbGroupeDownClick));
    for (TSpeedButton* button : {bbLeft, bbDown, bbUp, bbRight})
        button->setEnabled(true);
    Loop->manual(sender->Tag() >= 2 ? ManualMove::StopElevation : ManualMove::StopAzimuth);
}

// Exactly Ctrl: no Shift, no Alt, no mouse button held. The key path runs the
// button's current handler whether or not the button is enabled.
void TMain::FormKeyDown(QKeyEvent* event)
{
    trace("FormKeyDown");
    if (event->modifiers() != Qt::ControlModifier || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    switch (event->key()) {
    case Qt::Key_D:
        bbDown->RunOnClick();
        break;
    case Qt::Key_L:
        bbLeft->RunOnClick();
        break;
    case Qt::Key_R:
        bbRight->RunOnClick();
        break;
    case Qt::Key_U:
        bbUp->RunOnClick();
        break;
    case Qt::Key_T:
        btnTrackingClick(btnTracking);
        break;
    default:
        break;
    }
}

bool TMain::TurnReachesZone(const TSpeedButton* button) const
{
    const RotatorSettings& settings = Loop->rotatorSettings();
    if (settings.plan.obstacles.keepOut.empty())
        return false;
    // Where the antenna is not known, no turn is known to stay clear.
    const std::optional<RotatorPosition> at = Loop->lastPosition();
    if (!at)
        return true;
    const bool azimuth = button->Tag() < 2;
    const int sign = button->Tag() == 0 || button->Tag() == 3 ? -1 : +1;
    const double speed = azimuth ? settings.plan.speeds.azimuth : settings.plan.speeds.elevation;
    return plan::turnEntersZone(settings.plan.obstacles.keepOut, {double(at->rotator.az), double(at->rotator.el)},
                                azimuth ? plan::TurnAxis::Azimuth : plan::TurnAxis::Elevation, sign,
                                plan::turnReach(speed, Loop->tickMs() / 1000.0), scaleOf(settings));
}

// Each read-back tells where a turn by hand has got to; the next one is a tick away.
void TMain::GuardTurn(const TickReading& reading)
{
    if (!m_turning || !reading.rotatorAsked || !TurnReachesZone(m_turning))
        return;
    traceText(QStringLiteral("A turn by hand stopped short of a keep-out zone"));
    m_turning->RunOnClick();
    ShowStationNote(tr("Stopped short of a keep-out zone"));
}

// A parking position in a keep-out zone (a file edited by hand: the Options dialog
// refuses one) is not gone to.
void TMain::actGotoParkingExecute()
{
    const ParkingSettings parking = readParkingSettings(XmlIniFile);
    if (const std::optional<plan::Zone> zone = parkingZone(parking, Loop->rotatorSettings())) {
        m_messages.show(MessageIcon::Error, settings::parkingInZoneText(parking.az, parking.el, *zone));
        return;
    }
    Loop->park();
}

} // namespace azelin

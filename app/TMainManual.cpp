#include "app/TMain.h"

#include "app/TSpeedButton.h"
#include "platform/StandardErrorReport.h"
#include "platform/Trace.h"
#include "tracking/TrackingLoop.h"

#include <QGuiApplication>
#include <QKeyEvent>

// Manual rotator control: each direction button's first press starts a rotation,
// the second stops its axis. A button's state is the handler attached to it.

namespace azelin {

TSpeedButton::TNotifyEvent TMain::DirectionHandler(void (TMain::*handler)(TSpeedButton*))
{
    return [this, handler](TSpeedButton* sender) { reported([&] { (this->*handler)(sender); }); };
}

void TMain::bbGroupeDownClick(TSpeedButton* sender)
{
    trace("bbGroupeDownClick");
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

void TMain::actGotoParkingExecute()
{
    Loop->park();
}

} // namespace azelin

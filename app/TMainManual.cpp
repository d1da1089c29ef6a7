#include "app/TMain.h"

// Manual rotator control: the direction buttons, their keys and "Go to Parking".
// Wired to their buttons, keys and action; they do nothing until the rotator
// driver is built.

namespace azelin {

// Attached at start to bbLeft, bbDown, bbUp and bbRight.
void TMain::bbGroupeDownClick(TSpeedButton*) {}

void TMain::bbGroupUpClick(TSpeedButton*) {}

// Every key the window receives, before it goes on to the base class.
void TMain::FormKeyDown(QKeyEvent*) {}

void TMain::actGotoParkingExecute() {}

} // namespace azelin

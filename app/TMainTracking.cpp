#include "app/TMain.h"

// The tracking loop's steps in the window's life. They do nothing until the loop
// is built: the window already calls each at its place.

namespace azelin {

// Creation: after the position is restored.
void TMain::CreateTrackingObjects() {}

// Close: after TrackingStop and after the position is saved.
void TMain::CloseTrackingObjects() {}

// First activation, after the Options check.
void TMain::TrackingStart() {}

// Close (first step) and the Options command.
void TMain::TrackingStop() {}

void TMain::Timer1Timer() {}

void TMain::btnTrackingClick(TSpeedButton*) {}

} // namespace azelin

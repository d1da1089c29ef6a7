#include "app/TMain.h"

// The commands that open dialogs. Wired to their actions; they do nothing until
// the dialogs are built.

namespace azelin {

// First activation, before TrackingStart: shows Options until accepted when the
// settings hold no serial settings yet.
void TMain::CheckFirstStartOptions() {}

void TMain::actOptionsExecute() {}

void TMain::actAboutBoxExecute() {}

// No menu item, action or key reaches it.
void TMain::actProofExecute() {}

} // namespace azelin

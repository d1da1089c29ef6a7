#pragma once

#include "platform/UserMessages.h"
#include "rotator/RotatorFailure.h"

namespace azelin {

// Tells the user of a failure on the rotator's line, as an information box:
// "<port>をOpenできません" (the port cannot be opened), or "Error =" followed by
// the reply that is no position, then that reply quoted with its line ends written
// out; over rotctld also a refused command with Hamlib's
// error number, a reply cut short, and a mode the rotator's limits cannot drive.
QString rotatorFailureText(const RotatorFailure& failure);
void showRotatorFailure(UserMessages& messages, const RotatorFailure& failure);

} // namespace azelin

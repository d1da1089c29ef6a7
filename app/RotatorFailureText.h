#pragma once

#include "platform/UserMessages.h"
#include "rotator/RotatorFailure.h"

namespace azelin {

// Tells the user of a failure on the rotator's line, as an information box:
// "<port>をOpenできません" (the port cannot be opened), or "Error =" followed by
// the reply that is no position.
void showRotatorFailure(UserMessages& messages, const RotatorFailure& failure);

} // namespace azelin

#pragma once

#include "platform/UserMessages.h"

namespace azelin {

// Shows each message as a modal box with one OK button, centred on the screen.
class MessageBoxes : public UserMessages {
public:
    void show(MessageIcon icon, const QString& text) override;
};

} // namespace azelin

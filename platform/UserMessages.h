#pragma once

#include <QString>

namespace azelin {

// How a message box looks: failures of the serial line are informational,
// everything else is an error.
enum class MessageIcon { Error, Information };

// The one way the core tells the user something. The GUI shows each message as a
// modal box with one OK button; tests record the texts verbatim.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual void show(MessageIcon icon, const QString& text) = 0;
};

} // namespace azelin

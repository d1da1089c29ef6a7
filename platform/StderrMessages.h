#pragma once

#include "platform/UserMessages.h"

#include <QCoreApplication>

#include <cstdio>

namespace azelin {

// For tools that run the program's windows with nobody there to close a box: each
// message goes to standard error as "<tool>: message: <text>".
class StderrMessages : public UserMessages {
public:
    void show(MessageIcon, const QString& text) override
    {
        std::fprintf(stderr, "%s: message: %s\n", qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(text));
    }
};

} // namespace azelin

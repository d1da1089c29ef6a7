#pragma once

#include "platform/AzelinError.h"
#include "platform/Trace.h"
#include "platform/UserMessages.h"

#include <exception>
#include <utility>

namespace azelin {

// Runs an event handler and shows the text of any error that escapes it, so no
// exception ever crosses the event loop and the program goes on.
template <typename Handler>
void runReported(UserMessages& messages, Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const AzelinError& error) {
        messages.show(MessageIcon::Error, error.text());
    } catch (const std::exception& error) {
        messages.show(MessageIcon::Error, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        messages.show(MessageIcon::Error, QStringLiteral("Unknown error"));
    }
}

// Runs a step whose failure must not stop what comes after it, and writes the
// failure to the trace log instead of showing it.
template <typename Step>
void runLogged(const char* what, Step&& step) noexcept
{
    const QString prefix = QString::fromLatin1(what) + QStringLiteral(" failed: ");
    try {
        std::forward<Step>(step)();
    } catch (const AzelinError& error) {
        traceText(prefix + error.text());
    } catch (const std::exception& error) {
        traceText(prefix + QString::fromLocal8Bit(error.what()));
    }
}

} // namespace azelin

#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

namespace azelin::test {

// Polls until the condition holds or the deadline passes. The test's own event
// loop turns meanwhile, so the pipes of its child processes (the program's trace
// lines) are read as they fill.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    constexpr unsigned long pollMs = 50;
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(pollMs);
    }
    return true;
}

} // namespace azelin::test

#pragma once

#include "platform/Trace.h"

#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace azelin::test {

// Switches the trace category on for the life of the object and keeps the names
// traced meanwhile, in order, from any thread (the rotator's traces its own). One
// recorder at a time.
class TraceRecorder {
public:
    TraceRecorder()
    {
        current() = this;
        QLoggingCategory::setFilterRules(QStringLiteral("azelin.trace.debug=true"));
        m_previous = qInstallMessageHandler(&TraceRecorder::handle);
    }

    ~TraceRecorder()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        current() = nullptr;
    }

    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    QStringList names() const
    {
        const std::lock_guard lock(m_mutex);
        return m_names;
    }

    template <typename Predicate>
    bool any(Predicate predicate) const
    {
        const QStringList lines = names();
        return std::any_of(lines.begin(), lines.end(), predicate);
    }

private:
    static std::atomic<TraceRecorder*>& current()
    {
        static std::atomic<TraceRecorder*> recorder = nullptr;
        return recorder;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        TraceRecorder* recorder = current();
        if (recorder && context.category && QByteArray(context.category) == lcTrace().categoryName()) {
            const std::lock_guard lock(recorder->m_mutex);
            recorder->m_names << message;
        } else if (recorder && recorder->m_previous) {
            recorder->m_previous(type, context, message);
        }
    }

    mutable std::mutex m_mutex;
    QStringList m_names;
    QtMessageHandler m_previous = nullptr;
};

} // namespace azelin::test

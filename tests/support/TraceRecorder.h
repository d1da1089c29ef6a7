#pragma once

#include "platform/Trace.h"

#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

namespace azelin::test {

// Switches the trace category on for the life of the object and keeps the names
// traced meanwhile, in order. One recorder at a time.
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

    QStringList names;

private:
    static TraceRecorder*& current()
    {
        static TraceRecorder* recorder = nullptr;
        return recorder;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        TraceRecorder* recorder = current();
        if (recorder && context.category && QByteArray(context.category) == lcTrace().categoryName())
            recorder->names << message;
        else if (recorder && recorder->m_previous)
            recorder->m_previous(type, context, message);
    }

    QtMessageHandler m_previous = nullptr;
};

} // namespace azelin::test

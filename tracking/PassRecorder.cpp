#include "tracking/PassRecorder.h"

#include "tracking/PassRecordWriter.h"

#include <QDir>
#include <QFileInfo>

namespace azelin {

QString PassRecorder::folderBeside(const QString& settingsFile)
{
    return QFileInfo(settingsFile).absoluteDir().filePath(QStringLiteral("passes"));
}

PassRecorder::PassRecorder(const QString& settingsFile, int keep, QObject* parent)
    : QObject(parent), m_folder(folderBeside(settingsFile)), m_writer(new PassRecordWriter(m_folder, keep))
{
    m_writer->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    connect(m_writer, &PassRecordWriter::recordLost, this, &PassRecorder::recordLost);
    connect(m_writer, &PassRecordWriter::passRecorded, this, &PassRecorder::passRecorded);
    m_thread.setObjectName(QStringLiteral("pass record"));
    m_thread.start(QThread::LowPriority);
}

PassRecorder::~PassRecorder()
{
    if (m_recording)
        end(PassRecordEnd::Closed);
    // Behind the writes queued, so that none of them is dropped.
    QMetaObject::invokeMethod(m_writer, [thread = &m_thread] { thread->quit(); }, Qt::QueuedConnection);
    m_thread.wait();
}

void PassRecorder::begin(const PassRecordStart& start)
{
    if (m_recording)
        end(PassRecordEnd::Closed);
    m_recording = true;
    QMetaObject::invokeMethod(m_writer, [writer = m_writer, start] { writer->begin(start); }, Qt::QueuedConnection);
}

void PassRecorder::add(const PassRecordRow& row)
{
    if (m_recording)
        QMetaObject::invokeMethod(m_writer, [writer = m_writer, row] { writer->add(row); }, Qt::QueuedConnection);
}

void PassRecorder::alarm(WatchAlarm::Kind kind)
{
    if (m_recording)
        QMetaObject::invokeMethod(m_writer, [writer = m_writer, kind] { writer->alarm(kind); }, Qt::QueuedConnection);
}

// The writer's signals reach this thread queued in the order they were sent, and
// `done` is queued behind them.
void PassRecorder::afterWrites(std::function<void()> done)
{
    QMetaObject::invokeMethod(m_writer, [this, done = std::move(done)] {
        QMetaObject::invokeMethod(this, done, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void PassRecorder::end(PassRecordEnd why)
{
    if (!m_recording)
        return;
    m_recording = false;
    QMetaObject::invokeMethod(m_writer, [writer = m_writer, why] { writer->end(why); }, Qt::QueuedConnection);
}

} // namespace azelin

/*
 * Passes recording calls from the owner's thread to a PassRecordWriter on a second one. Each call
 * becomes a job in a queue that the second thread empties in order, and what came of the writes
 * returns through another queue, to be told as signals on the owner's thread. One mutex guards
 * both queues; the queued signals between the threads carry no data and only wake the other side.
 */
#include "tracking/PassRecorder.h"

#include "tracking/PassRecordWriter.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace azelin {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

} // namespace

QString PassRecorder::folderBeside(const QString& settingsFile)
{
    // Settings at /a/b/x.ini give /a/b/passes.
    return QFileInfo(settingsFile).absoluteDir().filePath(QStringLiteral("passes"));
}

PassRecorder::PassRecorder(const QString& settingsFile, int keep, QObject* parent)
    : QObject(parent),
      m_folder(folderBeside(settingsFile)),
      m_worker(new QObject),
      m_writer(std::make_unique<PassRecordWriter>(m_folder, keep))
{
    // The worker has no parent, as Qt will not move an object with one to another thread.
    m_worker->moveToThread(&m_thread);
    connect(this, &PassRecorder::wakeRequested, m_worker, [this] { drain(); }, Qt::QueuedConnection);
    connect(this, &PassRecorder::outcomesReady, this, &PassRecorder::takeOutcomes, Qt::QueuedConnection);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("pass record"));
    m_thread.start(QThread::LowPriority);
}

PassRecorder::~PassRecorder()
{
    if (m_recording)
        end(PassRecordEnd::Closed);
    // Quit takes its turn in the queue, so every job posted before it, the closing one included,
    // is carried out before the wait ends.
    post(Quit{});
    m_thread.wait();
    // Taken once more, so that this thread sees all the writer's thread did.
    const std::lock_guard lock(m_mutex);
}

void PassRecorder::begin(const PassRecordStart& start)
{
    if (m_recording)
        end(PassRecordEnd::Closed);
    m_recording = true;
    post(start);
}

void PassRecorder::add(const PassRecordRow& row)
{
    if (m_recording)
        post(row);
}

void PassRecorder::alarm(WatchAlarm::Kind kind)
{
    if (m_recording)
        post(kind);
}

void PassRecorder::end(PassRecordEnd why)
{
    if (!m_recording)
        return;
    m_recording = false;
    post(why);
}

void PassRecorder::afterWrites(std::function<void()> done)
{
    // Only the number crosses to the writer's thread; the callback stays in a map that no mutex
    // guards, so this must run on the owner's thread.
    const std::uint64_t id = ++m_lastMarker;
    m_afterWrites.emplace(id, std::move(done));
    post(Marker{.id = id});
}

void PassRecorder::post(Job job)
{
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // Only the post that finds no drain on its way wakes the worker: three posts before it
        // runs send one signal.
        wake = !std::exchange(m_draining, true);
    }
    if (wake)
        emit wakeRequested();
}

void PassRecorder::drain()
{
    for (;;) {
        Job job;
        {
            const std::lock_guard lock(m_mutex);
            if (m_jobs.empty()) {
                // Cleared under the same lock that found the queue empty, or a job posted in
                // between would wait without a wake.
                m_draining = false;
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        if (std::holds_alternative<Quit>(job)) {
            const std::lock_guard lock(m_mutex);
            m_writer.reset();
            QThread::currentThread()->quit();
            return;
        }
        std::deque<Outcome> outcomes;
        std::visit(Overloaded{
                       [&](const PassRecordStart& start) { m_writer->begin(start); },
                       [&](const PassRecordRow& row) { m_writer->add(row); },
                       [&](WatchAlarm::Kind kind) { m_writer->alarm(kind); },
                       [&](PassRecordEnd why) { m_writer->end(why); },
                       [&](const Marker& marker) { outcomes.push_back(marker); },
                       [](const Quit&) {},
                   },
                   job);
        // Taken after each job, so that a marker's outcome queues behind those of the writes
        // before it.
        for (PassRecordWriter::Outcome& outcome : m_writer->takeOutcomes())
            std::visit(Overloaded{
                           [&](PassRecordWriter::Lost& lost) {
                               outcomes.push_back(Lost{.path = std::move(lost.path), .reason = std::move(lost.reason)});
                           },
                           [&](PassRecordWriter::Recorded& recorded) {
                               outcomes.push_back(Recorded{.path = std::move(recorded.path)});
                           },
                       },
                       outcome);
        if (outcomes.empty())
            continue;
        {
            const std::lock_guard lock(m_mutex);
            m_outcomes.insert(m_outcomes.end(), outcomes.begin(), outcomes.end());
        }
        emit outcomesReady();
    }
}

void PassRecorder::takeOutcomes()
{
    std::deque<Outcome> outcomes;
    {
        const std::lock_guard lock(m_mutex);
        // Emptied first and told without the lock, so a slot or callback may post again without a
        // deadlock. A later wake may find nothing left.
        outcomes = std::exchange(m_outcomes, {});
    }
    for (const Outcome& outcome : outcomes)
        std::visit(Overloaded{
                       [&](const Lost& lost) { emit recordLost(lost.path, lost.reason); },
                       [&](const Recorded& recorded) { emit passRecorded(recorded.path); },
                       [&](const Marker& marker) {
                           // Taken out of the map before it runs, so a callback may itself call
                           // afterWrites.
                           if (const auto done = m_afterWrites.extract(marker.id))
                               done.mapped()();
                       },
                   },
                   outcome);
}

} // namespace azelin

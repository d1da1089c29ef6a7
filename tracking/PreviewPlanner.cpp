#include "tracking/PreviewPlanner.h"

#include <QThread>

namespace azelin {

PreviewPlanner::PreviewPlanner(QObject* parent)
    : QObject(parent)
    , m_thread(new QThread(this))
    , m_worker(new QObject)
{
    m_thread->setObjectName(QStringLiteral("Pass preview"));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(this, &PreviewPlanner::requestWaiting, m_worker, [this] { workOut(); }, Qt::QueuedConnection);
    connect(this, &PreviewPlanner::answerWaiting, this, &PreviewPlanner::handOver, Qt::QueuedConnection);
    m_thread->start();
}

PreviewPlanner::~PreviewPlanner()
{
    m_thread->quit();
    m_thread->wait();
}

void PreviewPlanner::ask(Request request)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending = std::move(request);
    }
    emit requestWaiting();
}

// On the worker's thread. The planner outlives every call: its destructor waits for
// the thread, and an answer still queued when it goes is dropped with it.
void PreviewPlanner::workOut()
{
    std::optional<Request> request;
    {
        const std::lock_guard lock(m_mutex);
        request.swap(m_pending);
    }
    if (!request)
        return; // worked out already by an earlier call
    Answer answer{request->number, plan::previewPass(request->pass, request->settings, request->readBack, request->joined)};
    {
        const std::lock_guard lock(m_mutex);
        m_answer = std::move(answer);
    }
    emit answerWaiting();
}

void PreviewPlanner::handOver()
{
    std::optional<Answer> answer;
    {
        const std::lock_guard lock(m_mutex);
        answer.swap(m_answer);
    }
    if (answer)
        emit workedOut(answer->number, answer->preview);
}

} // namespace azelin

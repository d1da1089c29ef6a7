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
    QMetaObject::invokeMethod(m_worker, [this] { workOut(); }, Qt::QueuedConnection);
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
    const plan::PassPreview preview = plan::previewPass(request->pass, request->settings, request->readBack, request->joined);
    QMetaObject::invokeMethod(
        this, [this, number = request->number, preview] { emit workedOut(number, preview); }, Qt::QueuedConnection);
}

} // namespace azelin

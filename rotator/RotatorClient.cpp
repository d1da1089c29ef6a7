#include "rotator/RotatorClient.h"

#include "platform/Trace.h"

#include <QScopeGuard>
#include <QThread>

namespace azelin {

RotatorClient::RotatorClient(QObject* parent)
    : QObject(parent), m_thread(new QThread), m_worker(new RotatorWorker)
{
    m_thread->setObjectName(QStringLiteral("RotatorThread"));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    // Queued also when a post answers the requests it replaced on this thread: the
    // answers come between the caller's events, never inside its call.
    connect(m_worker, &RotatorWorker::answersReady, this, &RotatorClient::deliver, Qt::QueuedConnection);
    m_thread->start();
}

RotatorClient::~RotatorClient()
{
    finish(requests::Close{}, 10000);
}

bool RotatorClient::open(const RotatorSettings& settings, bool readPosition, Answer<OpenDone> done)
{
    return ask(requests::Open{settings, readPosition}, std::move(done));
}

bool RotatorClient::close(const requests::Close& close, Answer<RotatorOutcome> done)
{
    return ask(close, std::move(done));
}

bool RotatorClient::tick(const requests::Tick& tick, Answer<TickDone> done)
{
    return ask(tick, std::move(done));
}

bool RotatorClient::plan(const requests::Plan& plan, Answer<PlanDone> done)
{
    return ask(plan, std::move(done));
}

bool RotatorClient::loadTable(const requests::LoadTable& load, Answer<TableDone> done)
{
    return ask(load, std::move(done));
}

bool RotatorClient::startTable(std::int64_t atMs, Answer<RotatorOutcome> done)
{
    return ask(requests::StartTable{atMs}, std::move(done));
}

bool RotatorClient::clearTable(Answer<RotatorOutcome> done)
{
    return ask(requests::ClearTable{}, std::move(done));
}

bool RotatorClient::stop(Answer<RotatorOutcome> done)
{
    return ask(requests::Stop{}, std::move(done));
}

bool RotatorClient::manual(ManualMove move, Answer<RotatorOutcome> done)
{
    return ask(requests::Manual{move}, std::move(done));
}

bool RotatorClient::goTo(plan::Direction rotator, Answer<RotatorOutcome> done)
{
    return ask(requests::GoTo{rotator}, std::move(done));
}

bool RotatorClient::park(const ParkingSettings& parking, Answer<RotatorOutcome> done)
{
    return ask(requests::Park{parking}, std::move(done));
}

bool RotatorClient::position(Answer<PositionDone> done)
{
    return ask(requests::Position{}, std::move(done));
}

void RotatorClient::noteAsked(bool close, std::uint64_t id)
{
    if (!close)
        return;
    m_linkOpen = false;
    m_lastClose = id;
}

void RotatorClient::deliver()
{
    if (m_worker)
        for (RotatorWorker::Answer& answer : m_worker->takeAnswers())
            m_ready.push_back(std::move(answer));
    // A callback's box turns the event loop, and a newer answer's delivery comes
    // here: it waits in m_ready for the callback to return.
    if (m_delivering)
        return;
    m_delivering = true;
    const auto delivered = qScopeGuard([this] { m_delivering = false; });
    while (!m_ready.empty()) {
        const RotatorWorker::Answer answer = std::move(m_ready.front());
        m_ready.pop_front();
        const RotatorOutcome& outcome = std::visit([](const auto& done) -> const RotatorOutcome& { return done; }, answer.result);
        if (answer.id > m_lastClose && !outcome.replaced) {
            m_linkOpen = outcome.open;
            if (const auto* opened = std::get_if<OpenDone>(&answer.result); opened && !opened->expired)
                m_drivenMode = opened->mode;
        }
        const auto waiting = m_waiting.find(answer.id);
        if (waiting == m_waiting.end())
            continue;
        const std::function<void(const RotatorResult&)> handle = std::move(waiting->second);
        m_waiting.erase(waiting);
        handle(answer.result);
    }
}

bool RotatorClient::finish(const requests::Close& close, int boundMs)
{
    if (!m_thread)
        return true;
    // The close is the last request: once it is done the thread ends, and the worker
    // (with the driver and its link) goes on its own thread.
    QThread* thread = m_thread;
    m_worker->disconnect(this);
    m_worker->post(close, std::nullopt, true);
    m_linkOpen = false;
    m_thread = nullptr;
    m_worker = nullptr;
    m_waiting.clear();
    m_ready.clear();
    if (!thread->wait(QDeadlineTimer(boundMs))) {
        traceText(QStringLiteral("The rotator's thread did not end in time; it is left to the program's end"));
        return false;
    }
    delete thread;
    return true;
}

} // namespace azelin

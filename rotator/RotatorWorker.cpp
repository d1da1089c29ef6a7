#include "rotator/RotatorWorker.h"

#include "platform/AzelinError.h"
#include "platform/Trace.h"
#include "rotator/TGS232.h"

#include <QThread>

#include <algorithm>
#include <chrono>
#include <utility>

namespace azelin {

using Kind = RotatorRequest::Kind;

namespace {

// The longest the worker waits for a table's start instant: the loop asks within a
// tick of it.
constexpr std::int64_t startWaitMaxMs = 5000;
// Pairs a rotator on its way along a table may lag behind the one in force.
constexpr int lagSeconds = 30;

} // namespace

std::int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

RotatorWorker::RotatorWorker()
{
    connect(this, &RotatorWorker::wakeRequested, this, &RotatorWorker::serveOne, Qt::QueuedConnection);
}

RotatorWorker::~RotatorWorker() = default;

int RotatorWorker::deadlineMs(Kind kind)
{
    switch (kind) {
    // A tick's position and go-to are worth nothing once the next tick has asked
    // again; a turn by hand is wanted now or not at all.
    case Kind::Step:
    case Kind::Position:
    case Kind::GoTo:
    case Kind::Manual: return 5000;
    case Kind::Open:
    case Kind::Park: return 15000;
    // A stop, a plan and a close are never skipped while the worker runs at all.
    case Kind::Stop:
    case Kind::Plan:
    case Kind::Table:
    case Kind::Close: return 120000;
    }
    return 5000;
}

std::uint64_t RotatorWorker::post(RotatorRequest request)
{
    bool wake = false;
    std::uint64_t id = 0;
    {
        const std::lock_guard lock(m_mutex);
        id = ++m_lastId;
        const Kind kind = request.kind;
        const int waitMs = request.deadlineMs.value_or(deadlineMs(kind));
        Queued queued{std::move(request), id, QDeadlineTimer(waitMs)};
        const bool replaceable = kind == Kind::Step || kind == Kind::GoTo;
        const auto waiting = std::find_if(m_queue.begin(), m_queue.end(), [kind](const Queued& q) { return q.request.kind == kind; });
        if (replaceable && waiting != m_queue.end())
            *waiting = std::move(queued);
        else
            m_queue.push_back(std::move(queued));
        wake = !std::exchange(m_serving, true);
    }
    if (wake)
        emit wakeRequested();
    return id;
}

// One request a turn of the thread's event loop, so that the link's own events
// (characters nobody asked for) are taken between requests.
void RotatorWorker::serveOne()
{
    Queued next;
    {
        const std::lock_guard lock(m_mutex);
        if (m_queue.empty()) {
            m_serving = false;
            return;
        }
        next = std::move(m_queue.front());
        m_queue.pop_front();
    }
    RotatorResult result;
    if (next.deadline.hasExpired()) {
        result.expired = true;
        result.open = m_driver && m_driver->Opend();
        traceText(QStringLiteral("A rotator request waited past its deadline: %1").arg(int(next.request.kind)));
    } else {
        result = carryOut(next.request);
    }
    result.kind = next.request.kind;
    result.id = next.id;
    if (next.request.last && result.error)
        traceText(QStringLiteral("Closing the rotator link failed: ") + *result.error);
    {
        const std::lock_guard lock(m_mutex);
        m_results.push_back(std::move(result));
    }
    emit resultsReady();
    if (next.request.last) {
        QThread::currentThread()->quit();
        return;
    }
    emit wakeRequested();
}

std::deque<RotatorResult> RotatorWorker::takeResults()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_results, {});
}

TGS232& RotatorWorker::driver()
{
    if (!m_driver)
        m_driver = std::make_unique<TGS232>([this](const RotatorFailure& failure) { m_failures.push_back(failure); });
    return *m_driver;
}

// The link's errors are the request's: told in the result, never raised past here.
RotatorResult RotatorWorker::carryOut(const RotatorRequest& request)
{
    RotatorResult result;
    m_failures.clear();
    TGS232& gs232 = driver();
    try {
        switch (request.kind) {
        case Kind::Open:
            if (gs232.Opend() || gs232.Open(request.settings)) {
                if (request.settings.passInController) {
                    result.tableState = gs232.ProbeTable();
                    result.keepsTables = gs232.KeepsTables();
                }
                if (request.readPosition) {
                    result.position = readPosition();
                    if (!result.position)
                        gs232.Close();
                }
            }
            break;
        case Kind::Close:
            if (request.clearTable && gs232.Opend() && gs232.KeepsTables())
                gs232.ClearTable();
            gs232.Close(request.parking);
            break;
        case Kind::Table: table(request, result); break;
        case Kind::Step: step(request, result); break;
        case Kind::Plan: plan(request, result); break;
        case Kind::Stop:
            if (gs232.Opend())
                gs232.Stop();
            break;
        case Kind::Manual: gs232.DoCmd(request.move); break;
        case Kind::GoTo: gs232.GoTo(request.rotator); break;
        case Kind::Park: gs232.GotoParking(*request.parking); break;
        case Kind::Position: result.position = readPosition(); break;
        }
    } catch (const AzelinError& error) {
        result.error = error.text();
    } catch (const std::exception& error) {
        result.error = QString::fromLocal8Bit(error.what());
    }
    result.open = gs232.Opend();
    result.mode = gs232.Mode();
    result.failures = std::exchange(m_failures, {});
    return result;
}

// The position, then, while tracking and with the antenna elsewhere, the go-to; with
// a table held, the pair in force instead, the pass followed without a go-to.
void RotatorWorker::step(const RotatorRequest& request, RotatorResult& result)
{
    if (!m_driver->Opend())
        return;
    result.position = readPosition();
    if (request.tableHeld) {
        if (result.position)
            readTableState(result);
        if (request.tracking)
            result.passOver = !m_driver->Follow(request.satellite.az, request.satellite.el, request.at);
        return;
    }
    // On a best path the go-to leads the satellite, wherever the antenna stands.
    const bool onPath = m_driver->PlanInForce().path != nullptr;
    if (!request.tracking || !result.position || (result.position->antenna == request.satellite && !onPath))
        return;
    result.passOver = !m_driver->Move(request.satellite.az, request.satellite.el, request.at);
}

void RotatorWorker::plan(const RotatorRequest& request, RotatorResult& result)
{
    const Pass& pass = request.pass;
    switch (request.how) {
    case RotatorRequest::PlanHow::FollowOn:
        m_driver->Start(pass.AosAz, pass.MaxAz, pass.LosAz);
        m_driver->PlanPass({}, request.readBack);
        break;
    case RotatorRequest::PlanHow::FixedRule: m_driver->Start(pass.AosAz, pass.MaxAz, pass.LosAz); break;
    case RotatorRequest::PlanHow::Pointing:
        m_driver->PlanPass(pass, request.joined, request.readBack);
        result.plan = m_driver->PlanInForce();
        break;
    }
}

void RotatorWorker::readTableState(RotatorResult& result)
{
    result.tableReadMs = steadyMs();
    result.tableState = m_driver->TableState();
}

// The upload of a table takes seconds on a slow line: here, on the rotator's thread.
void RotatorWorker::table(const RotatorRequest& request, RotatorResult& result)
{
    if (!m_driver->Opend() || !m_driver->KeepsTables())
        return;
    switch (request.table) {
    case RotatorRequest::TableHow::Clear: m_driver->ClearTable(); return;
    case RotatorRequest::TableHow::Start: {
        const std::int64_t waitMs = std::clamp<std::int64_t>(request.startAtMs - steadyMs(), 0, startWaitMaxMs);
        if (waitMs > 0)
            QThread::msleep(static_cast<unsigned long>(waitMs));
        m_driver->StartTable();
        traceText(QStringLiteral("Timed table started"));
        return;
    }
    case RotatorRequest::TableHow::Load: break;
    }
    readTableState(result);
    if (result.tableState && result.tableState->stored > 0) {
        const std::optional<plan::TimedTable> whole = m_driver->WholePassTable(request.pass);
        result.position = readPosition();
        const int lagPairs = whole ? lagSeconds / whole->stepSeconds : 0;
        std::optional<plan::TimedTable> played;
        if (whole && result.position && request.at)
            played = plan::playedTable(*whole, result.tableState->inForce, result.tableState->stored,
                                       result.position->rotator, *request.at, request.tableMargin, lagPairs);
        if (played) {
            result.table = played;
            result.tableTakenUp = true;
            traceText(QStringLiteral("The controller plays this pass's table: taken up at pair %1 of %2")
                          .arg(result.tableState->inForce)
                          .arg(result.tableState->stored));
            return;
        }
        traceText(QStringLiteral("The controller plays another table: cleared"));
        m_driver->ClearTable();
    }
    const std::optional<plan::TimedTable> table = m_driver->TableOfPlan(request.pass, request.tableFrom);
    if (table && m_driver->LoadTable(*table))
        result.table = table;
}

std::optional<RotatorPosition> RotatorWorker::readPosition()
{
    int az = 0;
    int el = 0;
    if (!m_driver->GetPos(az, el))
        return std::nullopt;
    return RotatorPosition{{az, el}, {m_driver->RotatorAz(), m_driver->RotatorEl()}};
}

RotatorThread::RotatorThread(QObject* parent)
    : QObject(parent), m_thread(new QThread), m_worker(new RotatorWorker)
{
    m_thread->setObjectName(QStringLiteral("RotatorThread"));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &RotatorWorker::resultsReady, this, &RotatorThread::deliver);
    m_thread->start();
}

RotatorThread::~RotatorThread()
{
    finish(RotatorRequest{Kind::Close}, 10000);
}

void RotatorThread::deliver()
{
    if (!m_worker)
        return;
    for (const RotatorResult& result : m_worker->takeResults())
        emit done(result);
}

bool RotatorThread::finish(const RotatorRequest& close, int boundMs)
{
    if (!m_thread)
        return true;
    // The close is the last request: once it is done the thread ends, and the worker
    // (with the driver and its link) goes on its own thread.
    QThread* thread = m_thread;
    m_worker->disconnect(this);
    RotatorRequest last = close;
    last.last = true;
    m_worker->post(last);
    m_thread = nullptr;
    m_worker = nullptr;
    if (!thread->wait(QDeadlineTimer(boundMs))) {
        traceText(QStringLiteral("The rotator's thread did not end in time; it is left to the program's end"));
        return false;
    }
    delete thread;
    return true;
}

} // namespace azelin

#include "rotator/RotatorWorker.h"

#include "orbit/DateTime.h"
#include "platform/AzelinError.h"
#include "platform/Trace.h"
#include "rotator/TGS232.h"

#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <utility>

namespace azelin {

namespace {

template <typename R>
constexpr bool endsWithAStop = std::is_same_v<R, requests::GoTo> || std::is_same_v<R, requests::Manual>
                               || std::is_same_v<R, requests::Park> || std::is_same_v<R, requests::LoadTable>
                               || std::is_same_v<R, requests::StartTable>;

// The answer to a request that was not carried out.
RotatorResult notCarriedOut(const RotatorRequest& request, bool open, bool expired)
{
    return std::visit(
        [&](const auto& asked) -> RotatorResult {
            typename std::decay_t<decltype(asked)>::Done done;
            done.open = open;
            done.expired = expired;
            done.replaced = !expired;
            return done;
        },
        request);
}

} // namespace

std::int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

RotatorWorker::RotatorWorker()
    : m_startTimer(new QTimer(this))
{
    m_startTimer->setSingleShot(true);
    m_startTimer->setTimerType(Qt::PreciseTimer);
    connect(m_startTimer, &QTimer::timeout, this, &RotatorWorker::startTableNow);
    connect(this, &RotatorWorker::wakeRequested, this, &RotatorWorker::serveOne, Qt::QueuedConnection);
}

RotatorWorker::~RotatorWorker() = default;

std::uint64_t RotatorWorker::post(RotatorRequest request, std::optional<int> deadlineMs, bool last)
{
    bool wake = false;
    bool answered = false;
    std::uint64_t id = 0;
    {
        const std::lock_guard lock(m_mutex);
        id = ++m_lastId;
        const int waitMs = deadlineMs.value_or(std::visit([](const auto& asked) { return asked.waitMs; }, request));
        Queued queued{id, std::move(request), QDeadlineTimer(waitMs), last};
        if (std::holds_alternative<requests::Stop>(queued.request)) {
            const std::size_t before = m_answers.size();
            queueStop(std::move(queued));
            answered = m_answers.size() > before;
        } else {
            const std::size_t kind = queued.request.index();
            const bool replaceable = std::visit([](const auto& asked) { return requests::replaceable<std::decay_t<decltype(asked)>>; },
                                                queued.request);
            const auto waiting = std::find_if(m_queue.begin(), m_queue.end(), [kind](const Queued& q) { return q.request.index() == kind; });
            if (replaceable && waiting != m_queue.end()) {
                m_answers.push_back({waiting->id, notCarriedOut(waiting->request, false, false)});
                answered = true;
                *waiting = std::move(queued);
            } else {
                m_queue.push_back(std::move(queued));
            }
        }
        wake = !std::exchange(m_serving, true);
    }
    if (answered)
        emit answersReady();
    if (wake)
        emit wakeRequested();
    return id;
}

// Under m_mutex. The stop goes behind the opens and closes already asked, whose
// order is the link's, and ahead of everything else; what would move the antenna
// after it is answered as replaced.
void RotatorWorker::queueStop(Queued stop)
{
    auto at = m_queue.begin();
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        const bool moves = std::visit([](const auto& asked) { return endsWithAStop<std::decay_t<decltype(asked)>>; }, it->request);
        if (moves) {
            m_answers.push_back({it->id, notCarriedOut(it->request, false, false)});
            it = m_queue.erase(it);
            continue;
        }
        if (auto* step = std::get_if<requests::Tick>(&it->request))
            step->tracking = false;
        if (std::holds_alternative<requests::Open>(it->request) || std::holds_alternative<requests::Close>(it->request))
            at = std::next(it);
        ++it;
    }
    m_queue.insert(at, std::move(stop));
    if (m_loading)
        m_loadAbandoned = true;
}

// One request a turn of the thread's event loop, so that the link's own events
// (characters nobody asked for) and the table's start are taken between requests.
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
        m_loading = std::holds_alternative<requests::LoadTable>(next.request);
        m_loadAbandoned = false;
    }
    RotatorResult result;
    if (next.deadline.hasExpired()) {
        result = notCarriedOut(next.request, m_driver && m_driver->Opend(), true);
        traceText(QStringLiteral("A rotator request waited past its deadline: %1").arg(next.request.index()));
    } else {
        result = std::visit([this](const auto& asked) -> RotatorResult { return carryOut(asked); }, next.request);
    }
    if (next.last) {
        const std::optional<QString>& error = std::visit([](const auto& done) -> const std::optional<QString>& { return done.error; }, result);
        if (error)
            traceText(QStringLiteral("Closing the rotator link failed: ") + *error);
    }
    {
        const std::lock_guard lock(m_mutex);
        m_loading = false;
        m_answers.push_back({next.id, std::move(result)});
    }
    emit answersReady();
    if (next.last) {
        m_startTimer->stop();
        QThread::currentThread()->quit();
        return;
    }
    emit wakeRequested();
}

std::deque<RotatorWorker::Answer> RotatorWorker::takeAnswers()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_answers, {});
}

TGS232& RotatorWorker::driver()
{
    if (!m_driver)
        m_driver = std::make_unique<TGS232>([this](const RotatorFailure& failure) { m_failures.push_back(failure); });
    return *m_driver;
}

// The link's errors are the request's: told in the answer, never raised past here.
template <typename R>
typename R::Done RotatorWorker::carryOut(const R& request)
{
    typename R::Done done;
    m_failures.clear();
    TGS232& gs232 = driver();
    try {
        run(request, done);
    } catch (const AzelinError& error) {
        done.error = error.text();
    } catch (const std::exception& error) {
        done.error = QString::fromLocal8Bit(error.what());
    }
    done.open = gs232.Opend();
    done.mode = gs232.Mode();
    done.failures = std::exchange(m_failures, {});
    return done;
}

void RotatorWorker::run(const requests::Open& request, OpenDone& done)
{
    if (!m_driver->Opend() && !m_driver->Open(request.settings))
        return;
    if (request.settings.passInController) {
        done.tableState = m_driver->ProbeTable();
        done.keepsTables = m_driver->KeepsTables();
    }
    if (request.readPosition) {
        done.position = readPosition();
        if (!done.position)
            m_driver->Close();
    }
}

void RotatorWorker::run(const requests::Close& request, RotatorOutcome&)
{
    m_startTimer->stop();
    if (request.clearTable && m_driver->Opend() && m_driver->KeepsTables())
        m_driver->ClearTable();
    m_driver->Close(request.parking);
}

// The position, then, while tracking and with the antenna elsewhere, the go-to; with
// a table held, the pair in force instead, the pass followed without a go-to.
void RotatorWorker::run(const requests::Tick& request, TickDone& done)
{
    if (!m_driver->Opend())
        return;
    done.position = readPosition();
    done.readMs = steadyMs();
    done.goTo = m_driver->GoToInForce();
    if (request.tableHeld) {
        if (done.position)
            readTableState(done);
        if (request.tracking)
            done.passOver = !m_driver->AdvanceWhileTablePlays(request.target.az, request.target.el, request.at);
        return;
    }
    // On a best path the go-to leads the satellite, wherever the antenna stands.
    const bool onPath = m_driver->PlanInForce().path != nullptr;
    if (!request.tracking || !done.position || (done.position->antenna == request.target && !onPath))
        return;
    done.passOver = !m_driver->Move(request.target.az, request.target.el, request.at);
}

void RotatorWorker::run(const requests::Plan& request, PlanDone& done)
{
    const Pass& pass = request.pass;
    if (request.withinRange)
        m_driver->NarrowMode(*request.withinRange);
    switch (request.how) {
    case requests::PlanHow::OnFromRotator:
        m_driver->Start(pass.AosAz, pass.MaxAz, endAzimuth(pass));
        m_driver->PlanPass({}, request.readBack);
        break;
    case requests::PlanHow::FixedRule: m_driver->Start(pass.AosAz, pass.MaxAz, endAzimuth(pass)); break;
    case requests::PlanHow::Pointing:
        m_driver->PlanPass(pass, request.joined, request.readBack);
        done.plan = m_driver->PlanInForce();
        break;
    }
}

void RotatorWorker::run(const requests::Stop&, RotatorOutcome&)
{
    m_startTimer->stop();
    if (m_driver->Opend())
        m_driver->Stop();
}

void RotatorWorker::run(const requests::Manual& request, RotatorOutcome&)
{
    m_driver->DoCmd(request.move);
}

void RotatorWorker::run(const requests::GoTo& request, RotatorOutcome&)
{
    m_driver->GoTo(request.rotator);
}

void RotatorWorker::run(const requests::Park& request, RotatorOutcome&)
{
    m_driver->GotoParking(request.parking);
}

void RotatorWorker::run(const requests::Position&, PositionDone& done)
{
    done.position = readPosition();
}

// The upload takes seconds on a slow line: here, on the rotator's thread, ended
// where it is when a stop comes.
void RotatorWorker::run(const requests::LoadTable& request, TableDone& done)
{
    m_startTimer->stop();
    if (!m_driver->Opend() || !m_driver->KeepsTables())
        return;
    const auto abandoned = [this] { return m_loadAbandoned.load(); };
    done.tableState = m_driver->TableState();
    if (done.tableState && done.tableState->stored > 0) {
        const std::optional<plan::TimedTable> whole = m_driver->WholePassTable(request.pass);
        const std::optional<RotatorPosition> position = readPosition();
        const int lagPairs = whole ? request.lagSeconds / whole->stepSeconds : 0;
        const TDateTime now = request.atSteadyMs
            ? request.at + double(steadyMs() - *request.atSteadyMs) * request.clockRate / kMsPerDay
            : request.at;
        std::optional<plan::TimedTable> played;
        if (whole && position)
            played = plan::playedTable(*whole, done.tableState->inForce, done.tableState->stored, position->rotator, now,
                                       request.lateSeconds, request.marginDeg, lagPairs);
        if (played) {
            done.table = played;
            done.takenUp = true;
            traceText(QStringLiteral("The controller plays this pass's table: taken up at pair %1 of %2")
                          .arg(done.tableState->inForce)
                          .arg(done.tableState->stored));
            return;
        }
        if (abandoned())
            return;
        traceText(QStringLiteral("The controller plays another table: cleared"));
        m_driver->ClearTable();
    }
    if (abandoned())
        return;
    // Where the rotator stands decides how late the table must begin: a position
    // that cannot be read leaves it as the pass gives it.
    std::optional<plan::Direction> standing;
    if (const std::optional<RotatorPosition> position = readPosition())
        standing = position->rotator;
    const std::optional<plan::TimedTable> table
        = m_driver->TableOfPlan(request.pass, request.from, standing, request.turnsFrom, request.spareSeconds);
    if (table && m_driver->LoadTable(*table, abandoned))
        done.table = table;
    else if (abandoned())
        traceText(QStringLiteral("The table's upload was ended by a stop"));
}

// The start is timed here, at its instant, whatever else the client asks meanwhile;
// a load, a clear, a stop or the close ends the wait.
void RotatorWorker::run(const requests::StartTable& request, RotatorOutcome&)
{
    if (!m_driver->Opend() || !m_driver->KeepsTables())
        return;
    const std::int64_t waitMs = request.atMs - steadyMs();
    if (waitMs <= 0) {
        startTableNow();
        return;
    }
    m_startTimer->start(std::chrono::milliseconds(waitMs));
}

void RotatorWorker::run(const requests::ClearTable&, RotatorOutcome&)
{
    m_startTimer->stop();
    if (m_driver->Opend() && m_driver->KeepsTables())
        m_driver->ClearTable();
}

// A line that fails under the start is told by the next tick's step.
void RotatorWorker::startTableNow()
{
    if (!m_driver || !m_driver->Opend())
        return;
    try {
        m_driver->StartTable();
        traceText(QStringLiteral("Timed table started"));
    } catch (const AzelinError& error) {
        traceText(QStringLiteral("Starting the timed table failed: ") + error.text());
    }
}

void RotatorWorker::readTableState(TickDone& done)
{
    done.tableReadMs = steadyMs();
    done.tableState = m_driver->TableState();
}

std::optional<RotatorPosition> RotatorWorker::readPosition()
{
    int az = 0;
    int el = 0;
    if (!m_driver->GetPos(az, el))
        return std::nullopt;
    return RotatorPosition{{az, el}, {m_driver->RotatorAz(), m_driver->RotatorEl()}};
}

} // namespace azelin

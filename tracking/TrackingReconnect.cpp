#include "tracking/TrackingLoop.h"

#include "platform/Trace.h"

#include <QTimer>

#include <algorithm>

// A serial line that drops (an adapter unplugged, a loose cable, a controller
// switched off and on) is closed and reopened on the same port name every second
// for the set time. Stations run unattended: while the line is down nobody is shown
// a box, the summary line says so, and the pass goes on where the rotator stands
// once the line is back. Only when the time runs out is the failure told, once.
// An unattended station never gives up on its rotator: past the set time it goes on
// trying, more slowly, for as long as it takes (the controller may be off for the
// night, or its adapter's old name taken by another device meanwhile), and the
// next pass is taken up once the rotator answers.

namespace azelin {

namespace {

// Past the reconnect time the line is tried once a reconnect time, and at least
// once a minute: an old port name now taken by another program's device is greeted
// seldom.
constexpr int slowestRetrySeconds = 60;

} // namespace

int TrackingLoop::retrySeconds() const
{
    return std::clamp(m_rotatorSettings.reconnectSeconds, 1, slowestRetrySeconds);
}

void TrackingLoop::NoteUnanswered()
{
    if (!m_unansweredSince)
        m_unansweredSince = QDateTime::currentDateTime();
}

// A garbage reply is a controller that answers, not a lost line: it is told as
// before. Silence and a failing port wait for the reconnect where there is one. A
// port that will not open while an unattended station starts is the start's
// failure, tried again without a box.
void TrackingLoop::OnRotatorFailure(const RotatorFailure& failure)
{
    const QString words = failure.kind == RotatorFailure::Kind::PortWillNotOpen ? QStringLiteral("the port will not open")
                                                                                  : QStringLiteral("no position");
    if (reconnecting()) {
        traceText(QStringLiteral("While reconnecting, ") + words + u' ' + failure.detail);
        return;
    }
    if (m_quietStart && failure.kind == RotatorFailure::Kind::PortWillNotOpen) {
        m_linkFailure = StartFailure{StartFailure::Kind::LinkWillNotOpen, std::nullopt, failure.detail};
        traceText(QStringLiteral("Starting, not shown: ") + words + u' ' + failure.detail);
        return;
    }
    const bool silent = failure.kind == RotatorFailure::Kind::Silent;
    if (silent || failure.kind == RotatorFailure::Kind::LineLost)
        NoteUnanswered();
    if (m_rotatorSettings.reconnectSeconds > 0 && (silent || failure.kind == RotatorFailure::Kind::LineLost)) {
        m_lineFault = silent ? LineFault::Silent : LineFault::Lost;
        m_silentQueries += silent ? 1 : 0;
        traceText(QStringLiteral("Line fault, not shown: ") + words);
        return;
    }
    emit rotatorFailed(failure);
}

// A reconnect time of 0 tells the failure at once; an unattended station, having
// told it, still reopens the line, at the slow pace from the start.
bool TrackingLoop::BeginReconnect()
{
    if (m_rotatorSettings.reconnectSeconds <= 0 && !m_trackWhenPredicted)
        return false;
    NoteUnanswered();
    if (reconnecting())
        return true;
    traceText(QStringLiteral("The rotator's line is lost; reopening it"));
    m_resumeTracking = AutoTracking;
    m_rotator->close({}, inEvent<RotatorOutcome>([this](const RotatorOutcome& done) { TellFailures(done); }));
    SetTracking(false, TrackingReason::LineLost);
    m_silentQueries = 0;
    m_reconnectDeadline = QDeadlineTimer(qint64(std::max(0, m_rotatorSettings.reconnectSeconds)) * 1000);
    m_stillTrying = m_rotatorSettings.reconnectSeconds <= 0;
    m_reconnectTimer->start(m_stillTrying ? retrySeconds() * 1000 : 1000);
    emit reconnectingChanged(true);
    return true;
}

// Open, then read the position the rest of the pass goes on from; a line that
// opens but does not answer is closed again for the next try. One open at a time.
void TrackingLoop::ReconnectTick()
{
    if (!reconnecting() || m_ending || m_reopening)
        return;
    m_reopening = true;
    const std::uint64_t reopen = ++m_reopens;
    m_rotator->open(m_rotatorSettings, true, inEvent<OpenDone>([this, reopen](const OpenDone& done) {
        if (reopen != m_reopens || !m_reopening)
            return;
        m_reopening = false;
        OnReopened(done);
    }));
}

void TrackingLoop::OnReopened(const OpenDone& result)
{
    if (!reconnecting())
        return;
    for (const RotatorFailure& failure : result.failures)
        OnRotatorFailure(failure);
    if (result.error)
        traceText(QStringLiteral("Reopening the line failed: ") + *result.error);
    if (result.open && result.position) {
        m_table.opened(result.keepsTables, result.tableState);
        const bool resume = m_resumeTracking;
        m_unansweredSince.reset();
        EndReconnect();
        m_position = result.position;
        TickReading back;
        back.rotatorAsked = true;
        back.position = m_position;
        emit readingTaken(back);
        if (resume)
            SetTracking(true, TrackingReason::LineBack);
        return;
    }
    if (!m_reconnectDeadline->hasExpired() || m_stillTrying)
        return;
    if (!m_trackWhenPredicted) {
        EndReconnect();
        m_watch->end(PassRecordEnd::TrackingOff);
        emit rotatorFailed({RotatorFailure::Kind::LineLost, QString()});
        return;
    }
    m_stillTrying = true;
    m_reconnectTimer->setInterval(retrySeconds() * 1000);
    traceText(QStringLiteral("The rotator's line is still lost; trying again every %1 s").arg(retrySeconds()));
    emit rotatorFailed({RotatorFailure::Kind::LineLost, QString()});
    emit reconnectingChanged(true);
}

void TrackingLoop::EndReconnect()
{
    m_reconnectTimer->stop();
    m_reconnectTimer->setInterval(1000);
    m_reconnectDeadline.reset();
    m_stillTrying = false;
    m_reopening = false;
    m_lineFault = LineFault::None;
    emit reconnectingChanged(false);
}

} // namespace azelin

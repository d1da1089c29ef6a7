#include "tracking/TrackingLoop.h"

#include "platform/StandardErrorReport.h"
#include "platform/Trace.h"
#include "rotator/EComPort.h"
#include "rotator/RotatorWorker.h"

#include <QTimer>

// What the rotator's thread answers, and the operator's commands that go to it
// through the loop.

namespace azelin {

using Kind = RotatorRequest::Kind;

void TrackingLoop::OnRotatorDone(const RotatorResult& result)
{
    if (m_ending)
        return;
    // An answer to a request made before the last close tells of a link since closed.
    if (result.id > m_closePosted) {
        m_linkOpen = result.open;
        if (result.kind == Kind::Open)
            m_drivenMode = result.mode;
    }
    switch (result.kind) {
    case Kind::Open:
        if (result.id == m_startOpen)
            OnStartOpened(result);
        else if (result.id == m_reopen)
            OnReopened(result);
        break;
    case Kind::Step: OnStepDone(result); break;
    case Kind::Table: OnTableDone(result); break;
    case Kind::Position:
        if (result.id == m_positionAsked) {
            m_positionAsked = 0;
            emit positionRead(result.position);
        } else if (m_lease) {
            m_lease->positionRead(result);
        }
        break;
    case Kind::Plan:
        if (result.id == m_planPosted && result.plan) {
            m_planInForce = result.plan;
            m_planPreview.reset();
        }
        [[fallthrough]];
    case Kind::Close:
        for (const RotatorFailure& failure : result.failures)
            OnRotatorFailure(failure);
        if (result.error)
            traceText(QStringLiteral("The rotator: ") + *result.error);
        break;
    case Kind::Stop:
    case Kind::Manual:
    case Kind::GoTo:
    case Kind::Park: OnCommandDone(result); break;
    }
}

// The start's open: the loop runs from here. A controller that will not open, or
// that opens but cannot be readied (a rotctld that gives no limits), is the start's
// failure; on an unattended station it is tried again without a box.
void TrackingLoop::OnStartOpened(const RotatorResult& result)
{
    m_startOpen = 0;
    for (const RotatorFailure& failure : result.failures)
        OnRotatorFailure(failure);
    m_quietStart = false;
    if (result.open) {
        m_table.opened(result.keepsTables, result.tableState);
        linkStarted();
        return;
    }
    Timer1->stop();
    if (result.error && !m_linkFailure) {
        if (!m_retryFailedStart)
            m_messages.show(MessageIcon::Error, *result.error);
        m_linkFailure = StartFailure{StartFailure::Kind::LinkWillNotOpen, std::nullopt, *result.error};
    }
    failStart(m_linkFailure.value_or(StartFailure{StartFailure::Kind::LinkWillNotOpen, std::nullopt, QString()}));
}

// A command the operator gave that failed on the line is shown as any handler's
// error is. The stop that tracking going off sends is the rotator step's own: a
// line that lasts in failing is told once, as a tick's fault is.
void TrackingLoop::OnCommandDone(const RotatorResult& result)
{
    if (result.failures.empty() && !result.error)
        return;
    // The loop stopping (for a dialog, say) must not depend on the old line: with the
    // line gone its stop fails, and that is only logged.
    if (result.id == m_stopOfStopping) {
        traceText(QStringLiteral("Stopping the rotator failed: ") + result.error.value_or(QString()));
        return;
    }
    const bool ownStop = result.kind == Kind::Stop && !m_lease;
    if (ownStop)
        m_messages.beginTick(TickStep::Rotator);
    runReported(m_messages, [&] {
        for (const RotatorFailure& failure : result.failures)
            OnRotatorFailure(failure);
        if (result.error)
            throw EComPort(*result.error);
    });
    if (ownStop)
        m_messages.endTick();
}

void TrackingLoop::manual(ManualMove move)
{
    if (m_table.holds())
        m_table.takeBack(ControllerPass::Reason::Operator, m_linkOpen);
    RotatorRequest request{Kind::Manual};
    request.move = move;
    post(request);
}

void TrackingLoop::park()
{
    if (m_table.holds())
        m_table.takeBack(ControllerPass::Reason::Operator, m_linkOpen);
    RotatorRequest request{Kind::Park};
    request.parking = readParkingSettings(XmlIniFile);
    post(request);
}

void TrackingLoop::closeLink()
{
    RotatorRequest close{Kind::Close};
    close.clearTable = true;
    post(close);
}

std::unique_ptr<RotatorLease> TrackingLoop::lease()
{
    runLogged("Stopping the rotator", [this] { TrackingStop(); });
    std::unique_ptr<RotatorLease> lease(new RotatorLease(*this));
    m_lease = lease.get();
    return lease;
}

RotatorLease::RotatorLease(TrackingLoop& loop)
    : m_loop(loop)
{
    if (const auto at = loop.lastPosition())
        m_position = at->rotator;
    m_loop.post(RotatorRequest{Kind::Position});
}

RotatorLease::~RotatorLease()
{
    if (m_loop.m_ending)
        return;
    if (m_reopen)
        m_loop.closeLink();
    m_loop.TrackingStart();
}

// Read over and over while the lease is held: one query on the line at a time.
void RotatorLease::positionRead(const RotatorResult& result)
{
    if (result.position)
        m_position = result.position->rotator;
    else if (!result.expired)
        m_position.reset();
    m_loop.post(RotatorRequest{Kind::Position});
}

bool RotatorLease::goTo(plan::Direction rotator)
{
    if (!m_loop.linkOpen())
        return false;
    RotatorRequest request{Kind::GoTo};
    request.rotator = rotator;
    m_loop.post(request);
    return true;
}

void RotatorLease::stop()
{
    if (m_loop.linkOpen())
        m_loop.post(RotatorRequest{Kind::Stop});
}

} // namespace azelin

#include "tracking/TrackingLoop.h"

#include "platform/StandardErrorReport.h"
#include "platform/Trace.h"
#include "rotator/EComPort.h"

#include <QTimer>

// What the rotator's thread answers, and the operator's commands that go to it
// through the loop.

namespace azelin {

// The failures told under a request nobody waits for, and the line's error.
void TrackingLoop::TellFailures(const RotatorOutcome& done)
{
    for (const RotatorFailure& failure : done.failures)
        OnRotatorFailure(failure);
    if (done.error)
        traceText(QStringLiteral("The rotator: ") + *done.error);
}

// The start's open: the loop runs from here. A controller that will not open, or
// that opens but cannot be readied (a rotctld that gives no limits), is the start's
// failure; on an unattended station it is tried again without a box.
void TrackingLoop::OnStartOpened(const OpenDone& result)
{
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
void TrackingLoop::OnCommandDone(const RotatorOutcome& result, Command command)
{
    if (result.failures.empty() && !result.error)
        return;
    // The loop stopping (for a dialog, say) must not depend on the old line: with the
    // line gone its stop fails, and that is only logged.
    if (command == Command::LoopsStop) {
        traceText(QStringLiteral("Stopping the rotator failed: ") + result.error.value_or(QString()));
        return;
    }
    const bool ownStop = command == Command::TrackingsStop && !m_lease;
    if (ownStop)
        m_messages.beginTick(TickPart::Rotator);
    runReported(m_messages, [&] {
        for (const RotatorFailure& failure : result.failures)
            OnRotatorFailure(failure);
        if (result.error)
            throw EComPort(*result.error);
    });
    if (ownStop)
        m_messages.endTick();
}

RotatorClient::Answer<RotatorOutcome> TrackingLoop::operatorsCommand()
{
    return inEvent<RotatorOutcome>([this](const RotatorOutcome& done) { OnCommandDone(done, Command::Operator); });
}

void TrackingLoop::manual(ManualMove move)
{
    if (m_table.holds())
        m_table.takeBack(ControllerPass::Reason::Operator, linkOpen());
    m_rotator->manual(move, operatorsCommand());
}

void TrackingLoop::park()
{
    if (m_table.holds())
        m_table.takeBack(ControllerPass::Reason::Operator, linkOpen());
    m_rotator->park(readParkingSettings(XmlIniFile), operatorsCommand());
}

void TrackingLoop::closeLink()
{
    m_rotator->close({std::nullopt, true}, inEvent<RotatorOutcome>([this](const RotatorOutcome& done) { TellFailures(done); }));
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
    askPosition();
}

RotatorLease::~RotatorLease()
{
    if (m_loop.m_ending)
        return;
    if (m_reopen)
        m_loop.reopenWithSettings();
    else
        m_loop.TrackingStart();
}

// Read over and over while the lease is held: one query on the line at a time.
void RotatorLease::askPosition()
{
    m_loop.m_rotator->position(
        m_loop.inEvent<PositionDone>([lease = QPointer<RotatorLease>(this)](const PositionDone& done) {
            if (lease)
                lease->positionRead(done);
        }));
}

void RotatorLease::positionRead(const PositionDone& result)
{
    if (result.position)
        m_position = result.position->rotator;
    else if (result.carriedOut())
        m_position.reset();
    askPosition();
}

bool RotatorLease::goTo(plan::Direction rotator)
{
    if (!m_loop.linkOpen())
        return false;
    m_loop.m_rotator->goTo(rotator, m_loop.operatorsCommand());
    return true;
}

void RotatorLease::stop()
{
    if (m_loop.linkOpen())
        m_loop.m_rotator->stop(m_loop.operatorsCommand());
}

} // namespace azelin

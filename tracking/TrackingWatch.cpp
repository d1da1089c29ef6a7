#include "tracking/TrackingLoop.h"

#include "orbit/DateTime.h"
#include "platform/Trace.h"

#include <QScopeGuard>

// Each tick's read-back against what the rotator was told: the go-to in force, or
// the pair in force of a table the controller holds. A stall or a wrong turn stops
// the rotator at once and ends the pass's tracking; an unattended station takes up
// the next pass as it always does.

namespace azelin {

PassRecordStart TrackingLoop::recordStart(const Pass& pass) const
{
    QString target = m_feed->satelliteName();
    if (const std::optional<Body> body = bodyOf(this->target()))
        target = *body == Body::Sun ? QStringLiteral("Sun") : QStringLiteral("Moon");
    return {.target = target,
            .aos = pass.Aos.value_or(0),
            .los = pass.Los.value_or(pass.SearchedUntil),
            .halfBeamDeg = m_rotatorSettings.plan.halfBeamDeg,
            .forecast = std::nullopt};
}

void TrackingLoop::WatchTick(const TickDone& result)
{
    if (!AutoTracking || !m_watch->watching())
        return;
    std::optional<plan::Direction> readBack;
    if (result.position)
        readBack = result.position->rotator;
    const bool tableHolds = m_table.holds();
    const ControllerPass::Kind held = m_table.shown().kind;
    const std::optional<Body> body = bodyOf(target());
    const std::optional<plan::SkyDirection> bodySky = body ? m_feed->bodyDirection(*body) : std::nullopt;
    const plan::Direction followed = m_feed->followedDirection();
    // Seconds of the parent's clock: the pass runs on it, and so does a simulated
    // rotator sped up with its parent.
    const std::int64_t readMs = result.readMs != 0 ? result.readMs : steadyMs();
    const TDateTime readAt = m_feed->clock().at(readMs).value_or(tickTime());
    const WatchVerdict verdict = m_watch->tick({
        .seconds = readAt * kSecondsPerDay,
        .utc = m_reading.time.value_or(tickTime()),
        .target = bodySky.value_or(plan::SkyDirection{.az = double(followed.az), .el = double(followed.el)}),
        .goTo = tableHolds ? m_table.pairInForce(result.tableState) : result.goTo,
        .readBack = readBack,
        .heldBy = tableHolds && (held == ControllerPass::Kind::Held || held == ControllerPass::Kind::Playing)
            ? PassHolder::Controller
            : PassHolder::Program,
    });
    for (const WatchAlarm& alarm : verdict.alarms) {
        if (!AutoTracking)
            break;
        OnWatchAlarm(alarm);
    }
}

// Told once what it did is done: the stop must not wait behind a box.
void TrackingLoop::OnWatchAlarm(const WatchAlarm& alarm)
{
    const auto tell = qScopeGuard([&] { emit watchAlarm(alarm); });
    switch (alarm.kind) {
    case WatchAlarm::Kind::Stall:
    case WatchAlarm::Kind::WrongWay:
        // Tracking going off sends the stop ahead of everything waiting for the rotator.
        SetTracking(false, TrackingReason::RotatorStopped);
        break;
    case WatchAlarm::Kind::AtStop: {
        const plan::TGsMode mode = m_watch->narrow(alarm, m_rotator->drivenMode());
        traceText(QStringLiteral("The pass is planned again in mode %1, within the controller's range").arg(int(mode)));
        PlanTrackedPass();
        break;
    }
    case WatchAlarm::Kind::Jump:
        // The read-back of this tick is where the rest of the pass goes on from.
        PlanTrackedPass();
        break;
    case WatchAlarm::Kind::Behind: break;
    }
}

// A line that dropped keeps the pass's record open: the reconnect takes the same pass
// up again, and its gap is no stall. A reconnect that gives up ends it.
void TrackingLoop::EndWatchedPass(TrackingReason why)
{
    switch (why) {
    case TrackingReason::LineLost: return;
    case TrackingReason::PassOver:
    case TrackingReason::BelowHorizon: m_watch->end(PassRecordEnd::Los); return;
    case TrackingReason::NewPass:
    case TrackingReason::TargetChanged: m_watch->end(PassRecordEnd::TargetChanged); return;
    case TrackingReason::RotatorStopped: m_watch->end(PassRecordEnd::Stopped); return;
    case TrackingReason::Operator:
    case TrackingReason::LoopStopped:
    case TrackingReason::PassPredicted:
    case TrackingReason::NoPosition:
    case TrackingReason::LineBack:
    case TrackingReason::LoopStarted: m_watch->end(PassRecordEnd::TrackingOff); return;
    }
}

} // namespace azelin

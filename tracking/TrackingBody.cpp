#include "tracking/TrackingLoop.h"

#include "platform/Trace.h"

// What tracking follows: the parent's satellite or a body, and what switching between
// them and a body rising or setting do to tracking.

namespace azelin {

void TrackingLoop::setTarget(TrackingTarget target)
{
    if (target == this->target() || (m_trackWhenPredicted && target != TrackingTarget::ParentSatellite))
        return;
    trace("setTarget");
    if (AutoTracking)
        SetTracking(false, TrackingReason::TargetChanged);
    const std::optional<PassPrediction> told = m_feed->setTarget(target);
    m_plan.inputsChanged();
    emit targetChanged(target);
    if (told) {
        m_plan.inputsChanged();
        TellPrediction(*told);
    }
}

// While tracking, a body's pass that ran out with the body still up is planned on
// from where the rotator stands; one that ended with the body's set leaves tracking
// off.
void TrackingLoop::FollowBody()
{
    const std::optional<PassPrediction> found = m_feed->followBody();
    if (!found)
        return;
    m_plan.inputsChanged();
    TellPrediction(*found);
    if (!AutoTracking)
        return;
    if (found->followable)
        PlanTrackedPass();
    else
        SetTracking(false, TrackingReason::BelowHorizon);
}

void TrackingLoop::TellPrediction(const PassPrediction& prediction)
{
    if (m_feed->keep(prediction))
        emit passPredicted(prediction);
}

void TrackingLoop::readPosition()
{
    readPosition([this](const std::optional<RotatorPosition>& position) { emit positionRead(position); });
}

void TrackingLoop::readPosition(std::function<void(const std::optional<RotatorPosition>&)> answer)
{
    if (!linkOpen()) {
        answer(std::nullopt);
        return;
    }
    m_rotator->position(inEvent<PositionDone>([answer = std::move(answer)](const PositionDone& done) { answer(done.position); }));
}

} // namespace azelin

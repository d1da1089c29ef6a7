#include "tracking/TrackingLoop.h"

#include "orbit/BodyPass.h"
#include "orbit/TOrbit.h"
#include "platform/Trace.h"
#include "rotator/RotatorWorker.h"

// What tracking follows: the parent's satellite or a body. A body's pass is built
// from its positions on the parent's clock and planned as a satellite's is, so one
// planning decides every go-to. Its positions are worked out once a tick, and its
// pass only when it is chosen, when the pass runs out or the parent's clock goes back.

namespace azelin {

namespace {

plan::SkyDirection skyOf(const LookAngles& look)
{
    return {look.Azimuth, look.Elevation};
}

plan::Direction wholeDirection(const plan::SkyDirection& sky)
{
    return {plan::wholeDegrees(sky.az).value_or(0) % 360, plan::wholeDegrees(sky.el).value_or(0)};
}

} // namespace

void TrackingLoop::setTarget(TrackingTarget target)
{
    if (target == m_target || (m_trackWhenPredicted && target != TrackingTarget::ParentSatellite))
        return;
    trace("setTarget");
    if (AutoTracking)
        SetTracking(false, TrackingReason::TargetChanged);
    m_target = target;
    m_bodyPass.reset();
    ++m_passAndSettings;
    emit targetChanged(target);
    if (target == TrackingTarget::ParentSatellite && m_satellitePrediction)
        TellPrediction(*m_satellitePrediction);
    else if (m_reading.time)
        FollowBody(*m_reading.time);
}

const Pass& TrackingLoop::followedPass() const
{
    if (bodyOf(m_target)) {
        static const Pass none;
        return m_bodyPass ? *m_bodyPass : none;
    }
    return Orbit->PassFound();
}

plan::Direction TrackingLoop::followedDirection() const
{
    return bodyOf(m_target) ? m_bodyDir : plan::Direction{SatelliteAz, SatelliteEl};
}

std::optional<plan::Direction> TrackingLoop::followed() const
{
    if (bodyOf(m_target))
        return m_bodyPass ? std::optional(m_bodyDir) : std::nullopt;
    return satellite();
}

std::optional<plan::SkyDirection> TrackingLoop::bodyDirection(Body body) const
{
    return body == Body::Sun ? m_sun : m_moon;
}

// A body below the horizon is not followed; the parent's satellite is followed as
// the parent shows it, before its AOS too.
bool TrackingLoop::targetUp() const
{
    return !bodyOf(m_target) || (m_bodyPass && m_bodyDir.el > 0);
}

void TrackingLoop::ReadBodies(TDateTime DT)
{
    const GeodeticPosition& observer = Orbit->ObsPoint();
    m_sun = skyOf(lookAtBody(Body::Sun, observer, DT));
    m_moon = skyOf(lookAtBody(Body::Moon, observer, DT));
    m_reading.target = m_target;
    m_reading.sun = m_sun;
    m_reading.moon = m_moon;
}

// The pass is found again when the body rises or sets, so that the summary line says
// which. While tracking, a pass that ran out with the body still up is planned on from
// where the rotator stands; one that ended with the body's set leaves tracking off.
void TrackingLoop::FollowBody(TDateTime DT)
{
    const std::optional<Body> body = bodyOf(m_target);
    if (!body || !m_sun)
        return;
    m_bodyDir = wholeDirection(*bodyDirection(*body));
    const auto runsOut = [&](const Pass& pass) { return pass.Aos ? pass.Track.back().Time : pass.SearchedUntil; };
    if (m_bodyPass && DT >= m_bodyPassFrom && DT < runsOut(*m_bodyPass) && m_bodyPassUp == (m_bodyDir.el > 0))
        return;
    m_bodyPass = findBodyPass(*body, Orbit->ObsPoint(), DT);
    m_bodyPassFrom = DT;
    m_bodyPassUp = m_bodyDir.el > 0;
    ++m_passAndSettings;
    PassPrediction found;
    found.target = m_target;
    found.elementsFound = true;
    found.aosAz = m_bodyPass->AosAz;
    found.maxAz = m_bodyPass->MaxAz;
    found.maxEl = m_bodyPass->MaxEl;
    found.losAz = m_bodyPass->LosAz;
    found.followable = targetUp();
    if (!found.followable)
        found.aos = m_bodyPass->Aos;
    TellPrediction(found);
    if (!AutoTracking)
        return;
    if (found.followable)
        PlanTrackedPass();
    else
        SetTracking(false, TrackingReason::BelowHorizon);
}

// The parent's satellite's pass is kept while a body is followed, and told when the
// satellite is followed again.
void TrackingLoop::TellPrediction(const PassPrediction& prediction)
{
    if (prediction.target == TrackingTarget::ParentSatellite)
        m_satellitePrediction = prediction;
    if (prediction.target == m_target)
        emit passPredicted(prediction);
}

void TrackingLoop::readPosition()
{
    if (!m_linkOpen) {
        emit positionRead(std::nullopt);
        return;
    }
    m_positionAsked = post(RotatorRequest{RotatorRequest::Kind::Position});
}

} // namespace azelin

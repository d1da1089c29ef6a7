#include "plan/PassCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace azelin::plan {

void PassCommands::begin(TGsMode mode, int offset, int deadBand, bool zeroPathOrbit)
{
    m_mode = mode;
    m_offset = offset;
    m_deadBand = deadBand;
    m_aos = false;
    m_los = false;
    m_lastSent.reset();
    m_plan = PassPlan();
    m_plan.zeroPathOrbit = zeroPathOrbit;
    m_reference = 0;
}

void PassCommands::setPlan(const PassPlan& plan)
{
    m_plan = plan;
    m_reference = plan.reference;
    if (plan.drivenMode)
        m_mode = *plan.drivenMode;
}

Direction ledDirection(Direction live, double azimuthOffset, double elevationOffset)
{
    const int az = wholeDegrees(live.az + azimuthOffset).value_or(live.az);
    const int el = wholeDegrees(live.el + elevationOffset).value_or(live.el);
    return {((az % 360) + 360) % 360, std::min(el, 90)};
}

CommandStep PassCommands::next(int azimuth, int elevation)
{
    return nextLed(azimuth, elevation, {azimuth, elevation});
}

CommandStep PassCommands::next(int azimuth, int elevation, TDateTime at)
{
    const std::optional<Lead::Offset> offset = m_plan.lead.at(at);
    if (!offset)
        return next(azimuth, elevation);
    return nextLed(azimuth, elevation, ledDirection({azimuth, elevation}, offset->az, offset->el));
}

CommandStep PassCommands::nextLed(int azimuth, int elevation, Direction led)
{
    if (m_los && elevation <= 0)
        return {true, std::nullopt, {}, false};
    if (azimuth == m_lastAzimuth && elevation == m_lastElevation && led == m_lastLed)
        return {};
    Direction rotator{rotatorAzimuth(led.az, m_offset), 0};
    if (m_aos || elevation > 0) {
        m_aos = true;
        // Only the step that marks the pass over can bring an elevation below the
        // horizon; the command has no sign, so it goes out as the horizon. A lead
        // that still points below it while the satellite is up points at it.
        rotator.el = std::max(elevation > 0 ? led.el : elevation, 0);
    }
    const Direction command = !m_aos && m_plan.start ? beforeAos(rotator) : commandFor(m_plan, m_mode, rotator, m_reference);
    const bool holding = m_plan.rule == PassPlan::Rule::Continuous && m_mode == TGsMode::gsOverlap
        && (m_reference < 0 || m_reference > overlapRangeEnd);
    if (m_aos && elevation <= 0)
        m_los = true;
    m_lastAzimuth = azimuth;
    m_lastElevation = elevation;
    m_lastLed = led;
    // The first go-to of a pass and the one at LOS always go out.
    if (m_lastSent && !m_los && withinDeadBand(command, *m_lastSent, m_deadBand))
        return {false, std::nullopt, command, holding};
    return {false, command, command, holding};
}

// Before AOS the antenna follows the satellite's azimuth at the horizon, in the
// turn of the range and the side of the top where the pass starts. Where following
// would put it more than half a turn from that start, or from the command before,
// it waits at the start instead: a satellite that comes round through north below
// the horizon (one rising just past north, say) would otherwise swing the antenna
// round at AOS.
Direction PassCommands::beforeAos(Direction rotator) const
{
    const Direction start = *m_plan.start;
    Direction follow = rotator;
    if (m_mode == TGsMode::gsOverlap && follow.az + 360 <= overlapRangeEnd
        && std::abs(follow.az + 360 - start.az) < std::abs(follow.az - start.az))
        follow.az += 360;
    if (m_mode == TGsMode::gsFlip && start.el > 90)
        follow = mapForPass(rotator, true, m_mode);
    const bool swingsFromLast = m_lastSent && isSwing(*m_lastSent, follow);
    return isSwing(start, follow) || swingsFromLast ? start : follow;
}

} // namespace azelin::plan

#include "plan/PassCommands.h"

#include "orbit/DateTime.h"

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
    m_lastFine.reset();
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

namespace {

// A go-to at an end of the range this far behind the satellite or more holds there.
constexpr int holdsBeyondDeg = 2;

Direction wholeGoTo(RotatorAngles goTo)
{
    return {int(std::lround(goTo.az)), int(std::lround(goTo.el))};
}

bool sameFine(RotatorAngles a, RotatorAngles b, double step)
{
    return std::lround(a.az / step) == std::lround(b.az / step) && std::lround(a.el / step) == std::lround(b.el / step);
}

} // namespace

CommandStep PassCommands::next(int azimuth, int elevation, TDateTime at, std::optional<RotatorAngles> readBack)
{
    if (m_plan.path)
        return nextOnPath(azimuth, elevation, at, readBack);
    return next(azimuth, elevation);
}

// The path's go-to for the second: before the path, its start, where the antenna
// waits; along it, the best from the read-back; after it, on after the satellite.
// A go-to the same as the last that went out is nothing new.
CommandStep PassCommands::nextOnPath(int azimuth, int elevation, TDateTime at, std::optional<RotatorAngles> readBack)
{
    if (m_los && elevation <= 0)
        return {true, std::nullopt, {}, false, std::nullopt};
    const BestPath& path = *m_plan.path;
    const double second = std::round((at - m_plan.pathStart) * kSecondsPerDay);
    const bool fine = path.goToStep() < 1;
    Direction command;
    std::optional<RotatorAngles> fineCommand;
    if (second < 0 || second < path.seconds() - 1) {
        const int k = int(std::max(second, -1.0));
        std::optional<RotatorAngles> last = m_lastFine;
        if (m_lastSent && !last)
            last = RotatorAngles{double(m_lastSent->az), double(m_lastSent->el)};
        const RotatorAngles goTo = readBack ? path.goToFrom(k, *readBack, last) : path.goTo(k);
        command = wholeGoTo(goTo);
        if (fine)
            fineCommand = goTo;
    } else {
        const Direction last = m_lastSent.value_or(wholeGoTo(path.goTo(path.seconds() - 1)));
        command = followOnWithin(m_plan.frame, {rotatorAzimuth(azimuth, m_offset), std::clamp(elevation, 0, 90)}, last);
    }
    if (m_aos || elevation > 0)
        m_aos = true;
    if (m_aos && elevation <= 0)
        m_los = true;
    m_lastAzimuth = azimuth;
    m_lastElevation = elevation;
    // At an end of the range with the satellite beyond it, the antenna holds there.
    const bool atEnd = command.az == 0 || command.az == m_plan.frame.maxAz;
    const bool holding = m_aos && !m_los && atEnd && azimuthBetween(command.az, rotatorAzimuth(azimuth, m_offset)) > holdsBeyondDeg;
    // The same go-to is the same in the path's step, fine or whole; after the path
    // the go-tos follow on in whole degrees.
    std::optional<RotatorAngles> last = m_lastFine;
    if (!last && m_lastSent)
        last = RotatorAngles{double(m_lastSent->az), double(m_lastSent->el)};
    const bool same = last && sameFine(*last, fineCommand.value_or(RotatorAngles{double(command.az), double(command.el)}), path.goToStep());
    if (m_lastSent && (same || (!m_los && withinDeadBand(command, *m_lastSent, m_deadBand))))
        return {false, std::nullopt, command, holding, std::nullopt};
    return {false, command, command, holding, fineCommand};
}

CommandStep PassCommands::next(int azimuth, int elevation)
{
    if (m_los && elevation <= 0)
        return {true, std::nullopt, {}, false, std::nullopt};
    if (azimuth == m_lastAzimuth && elevation == m_lastElevation)
        return {};
    const Direction led{azimuth, elevation};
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
    // The first go-to of a pass and the one at LOS always go out.
    if (m_lastSent && !m_los && withinDeadBand(command, *m_lastSent, m_deadBand))
        return {false, std::nullopt, command, holding, std::nullopt};
    return {false, command, command, holding, std::nullopt};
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

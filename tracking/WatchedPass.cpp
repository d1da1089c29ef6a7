#include "tracking/WatchedPass.h"

#include "tracking/PassRecorder.h"

#include <algorithm>

namespace azelin {

WatchedPass::WatchedPass(const WatchSetup& setup, PassRecorder* recorder)
    : m_setup(setup), m_recorder(recorder), m_watch(setup)
{
}

void WatchedPass::begin(const PassRecordStart& start)
{
    if (m_current)
        end(PassRecordEnd::Closed);
    m_current = ErrorTrace{.target = start.target, .halfBeamDeg = start.halfBeamDeg, .points = {}, .alarms = {}};
    m_expected.reset();
    m_watch.newPass();
    if (m_recorder)
        m_recorder->begin(start);
}

WatchVerdict WatchedPass::tick(const WatchedTick& tick)
{
    if (!m_current)
        return {};
    // The model turns toward each go-to in force at the set speeds, from where the
    // rotator was first read back; a rotator that was never read is not foreseen.
    if (m_expected && tick.goTo)
        m_expected = plan::turnToward(*m_expected, *tick.goTo, m_setup.speeds,
                                      std::max(0.0, tick.seconds - m_lastSeconds));
    if (!m_expected && tick.readBack)
        m_expected = plan::RotatorAngles{.az = double(tick.readBack->az), .el = double(tick.readBack->el)};
    m_lastSeconds = tick.seconds;

    const WatchVerdict verdict = m_watch.observe({
        .seconds = tick.seconds,
        .readBack = tick.readBack,
        .goTo = tick.goTo,
        .expected = m_expected,
        .target = tick.target,
    });
    for (const WatchAlarm& alarm : verdict.alarms) {
        // Power-cycled or re-homed, the rotator is taken up from where it now stands.
        if (alarm.kind == WatchAlarm::Kind::Jump && tick.readBack)
            m_expected = plan::RotatorAngles{.az = double(tick.readBack->az), .el = double(tick.readBack->el)};
        m_current->alarms.push_back({.utc = tick.utc, .alarm = alarm});
        if (m_recorder)
            m_recorder->alarm(alarm.kind);
    }
    // Below the horizon the antenna waits where the pass rises, far off the target: no
    // error is drawn for it, so that the picture's scale is the pass's own.
    const bool up = tick.target.el >= 0;
    m_current->points.push_back({.utc = tick.utc,
                                 .measuredDeg = up ? verdict.errorDeg : std::nullopt,
                                 .forecastDeg = up ? verdict.forecastErrorDeg : std::nullopt});
    if (m_recorder)
        m_recorder->add({.utc = tick.utc,
                         .target = tick.target,
                         .goTo = tick.goTo,
                         .readBack = tick.readBack,
                         .errorDeg = verdict.errorDeg,
                         .heldBy = tick.heldBy});
    return verdict;
}

void WatchedPass::end(PassRecordEnd why)
{
    if (!m_current)
        return;
    if (m_recorder)
        m_recorder->end(why);
    m_last = std::move(m_current);
    m_current.reset();
}

} // namespace azelin

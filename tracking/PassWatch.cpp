#include "tracking/PassWatch.h"

#include "tracking/PassRecorder.h"

#include <algorithm>

namespace azelin {

WatchSetup watchSetupOf(const RotatorSettings& settings)
{
    return {.speeds = settings.plan.speeds,
            .deadBand = settings.plan.deadBand,
            .stallSeconds = double(settings.stallSeconds),
            .offset = settings.plan.offset,
            .elOffset = settings.plan.elOffset};
}

PassWatch::PassWatch(const QString& settingsFile, QObject* parent)
    : QObject(parent), m_settingsFile(settingsFile)
{
}

PassWatch::~PassWatch()
{
    end(PassRecordEnd::Closed);
}

// The recorder is made again only when the passes it keeps change: its thread writes
// what it was asked before it ends.
void PassWatch::configure(const RotatorSettings& settings, int keep)
{
    end(PassRecordEnd::Closed);
    m_withinRange.reset();
    const std::optional<ErrorTrace> kept = last();
    if (!m_recorder || keep != m_keep) {
        m_pass.reset();
        m_recorder = std::make_unique<PassRecorder>(m_settingsFile, keep);
        m_keep = keep;
        connect(m_recorder.get(), &PassRecorder::recordLost, this, &PassWatch::recordLost);
    }
    m_pass.emplace(watchSetupOf(settings), m_recorder.get());
    if (kept)
        m_pass->keepLast(*kept);
}

void PassWatch::planned(const PassRecordStart& start)
{
    if (!m_pass)
        return;
    if (m_pass->current() && m_aos == start.aos && m_pass->current()->target == start.target)
        return;
    m_aos = start.aos;
    m_pass->begin(start);
}

// The clock the ticks are timed by is measured as it runs: a new measure must not
// take a tick back before the one before it, which would read as a jump.
WatchVerdict PassWatch::tick(const WatchedTick& tick)
{
    if (!m_pass)
        return {};
    WatchedTick timed = tick;
    timed.seconds = std::max(tick.seconds, m_lastSeconds);
    m_lastSeconds = timed.seconds;
    return m_pass->tick(timed);
}

void PassWatch::end(PassRecordEnd why)
{
    if (m_pass)
        m_pass->end(why);
}

plan::TGsMode PassWatch::narrow(const WatchAlarm& alarm, plan::TGsMode mode)
{
    m_withinRange = modeWithinShownRange(m_withinRange.value_or(mode), alarm);
    return *m_withinRange;
}

std::optional<ErrorTrace> PassWatch::current() const
{
    return m_pass ? m_pass->current() : std::nullopt;
}

std::optional<ErrorTrace> PassWatch::last() const
{
    return m_pass ? m_pass->last() : std::nullopt;
}

std::optional<double> PassWatch::measuredSpeed(RotatorAxis axis) const
{
    return m_pass ? m_pass->measuredSpeed(axis) : std::nullopt;
}

QString PassWatch::folder() const
{
    return PassRecorder::folderBeside(m_settingsFile);
}

} // namespace azelin

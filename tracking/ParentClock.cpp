#include "tracking/ParentClock.h"

#include <algorithm>
#include <cmath>

namespace azelin {

namespace {

constexpr double windowMs = 60000;

} // namespace

void ParentClock::observe(std::int64_t steadyMs, TDateTime parent)
{
    const double now = double(steadyMs);
    // A clock that went back, or a parent restarted elsewhere in time, starts afresh.
    if (m_lastRead && (parent < m_lastRead->parent || std::abs(parent - m_lastRead->parent) > 1))
        reset();
    // A value read again says nothing new: the first tick that read it is when it
    // was nearest its publication.
    if (m_lastRead && parent == m_lastRead->parent)
        return;
    if (m_lastRead) {
        m_changes.push_back({now, parent});
        while (m_changes.size() > 2 && m_changes.back().ms - m_changes.front().ms > windowMs)
            m_changes.pop_front();
    }
    m_lastRead = Change{now, parent};
}

void ParentClock::reset()
{
    m_changes.clear();
    m_lastRead.reset();
}

double ParentClock::rate() const
{
    if (m_changes.size() < 2 || m_changes.back().ms <= m_changes.front().ms)
        return 1;
    return (m_changes.back().parent - m_changes.front().parent) * kMsPerDay / (m_changes.back().ms - m_changes.front().ms);
}

// Each value was published before the tick that read it: the clock is at least that
// value then, so of the clocks the values fit, the latest is the closest to the
// parent's own, whatever a late tick adds.
std::optional<double> ParentClock::offsetMs() const
{
    if (m_changes.empty())
        return m_lastRead ? std::optional(m_lastRead->parent * kMsPerDay - m_lastRead->ms) : std::nullopt;
    const double r = rate();
    std::optional<double> latest;
    for (const Change& change : m_changes)
        latest = std::max(latest.value_or(change.parent * kMsPerDay - r * change.ms), change.parent * kMsPerDay - r * change.ms);
    return latest;
}

std::optional<TDateTime> ParentClock::at(std::int64_t steadyMs) const
{
    const std::optional<double> offset = offsetMs();
    if (!offset)
        return std::nullopt;
    return (*offset + rate() * double(steadyMs)) / kMsPerDay;
}

std::optional<std::int64_t> ParentClock::steadyMsAt(TDateTime parent) const
{
    const std::optional<double> offset = offsetMs();
    if (!offset)
        return std::nullopt;
    return std::int64_t(std::llround((parent * kMsPerDay - *offset) / rate()));
}

} // namespace azelin

#include "tracking/ParentClock.h"

#include <cmath>

namespace azelin {

namespace {

constexpr double msPerDay = 86400000;
constexpr double windowMs = 60000;

} // namespace

void ParentClock::observe(std::int64_t steadyMs, TDateTime parent)
{
    const double now = double(steadyMs);
    // A clock that went back, or a parent restarted elsewhere in time, starts afresh.
    if (m_lastRead && (parent < m_lastRead->parent || std::abs(parent - m_lastRead->parent) > 1))
        reset();
    if (m_lastRead && parent != m_lastRead->parent) {
        m_changes.push_back({(m_lastRead->ms + now) / 2, parent});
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
    return (m_changes.back().parent - m_changes.front().parent) * msPerDay / (m_changes.back().ms - m_changes.front().ms);
}

std::optional<TDateTime> ParentClock::at(std::int64_t steadyMs) const
{
    if (m_changes.empty()) {
        if (!m_lastRead)
            return std::nullopt;
        return m_lastRead->parent + (double(steadyMs) - m_lastRead->ms) / msPerDay;
    }
    const Change& last = m_changes.back();
    return last.parent + rate() * (double(steadyMs) - last.ms) / msPerDay;
}

std::optional<std::int64_t> ParentClock::steadyMsAt(TDateTime parent) const
{
    const Change* last = m_changes.empty() ? (m_lastRead ? &*m_lastRead : nullptr) : &m_changes.back();
    if (!last)
        return std::nullopt;
    const double rateNow = m_changes.empty() ? 1 : rate();
    return std::int64_t(std::llround(last->ms + (parent - last->parent) * msPerDay / rateNow));
}

} // namespace azelin

/*
 * Keeps the driver's plan and the previews worked out so far. Calling planned drops the old plan
 * and gives out a new number, and made takes a plan only under that latest number. preview answers
 * at once with what it has and may ask the planner, whose answer comes back through workedOut.
 */
#include "tracking/TrackedPlan.h"

#include <algorithm>

namespace azelin {

std::uint64_t TrackedPlan::planned(const PassJoin& join)
{
    m_join = join;
    m_inForce.reset();
    m_inForcePreview.reset();
    return ++m_plans;
}

bool TrackedPlan::made(std::uint64_t number, const plan::PassPlan& plan)
{
    if (number != m_plans)
        return false;
    m_inForce = plan;
    m_inForcePreview.reset();
    return true;
}

// The plan in force stays as it was made until tracking goes on again: its preview is
// the driver's own plan, not the pass planned a second time.
TrackedPlan::Shown TrackedPlan::preview(const Pass& pass, const plan::PreviewSettings& settings, bool tracking,
                                        const PassJoin& offJoin, PreviewPlanner& planner) const
{
    if (tracking && m_inForce) {
        if (!m_inForcePreview)
            m_inForcePreview = plan::previewPlanned(pass, *m_inForce, settings, m_join.readBack, m_join.joined);
        m_shown = m_inForcePreview;
        return {*m_inForcePreview, true};
    }
    const Inputs inputs{m_inputs, m_plans, tracking, settings.mode, tracking ? m_join : offJoin};
    if (m_worked && m_worked->first == inputs) {
        m_shown = m_worked->second;
        return {m_worked->second, true};
    }
    // Compared with the newest request only, so repeated calls with unchanged inputs ask once.
    if (m_asked.empty() || !(m_asked.back().second == inputs)) {
        m_asked.emplace_back(++m_askNumber, inputs);
        planner.ask({m_askNumber, pass, settings, inputs.join.readBack, inputs.join.joined});
    }
    return {m_shown.value_or(plan::PassPreview{}), false};
}

bool TrackedPlan::workedOut(std::uint64_t number, const plan::PassPreview& preview)
{
    const auto asked = std::find_if(m_asked.begin(), m_asked.end(), [number](const auto& a) { return a.first == number; });
    if (asked == m_asked.end())
        return false;
    // Stored with the inputs it was asked for, so that preview can tell whether it still matches.
    m_worked.emplace(asked->second, preview);
    m_shown = preview;
    // With 4, 5 and 6 waiting, answer 5 removes 4 and 5: a late answer 4 is then refused, and 6 is
    // still awaited.
    m_asked.erase(m_asked.begin(), asked + 1);
    return true;
}

} // namespace azelin

#include "tracking/TrackedPlan.h"

namespace azelin {

std::uint64_t TrackedPlan::planned(const PassJoin& join)
{
    m_join = join;
    m_inForce.reset();
    m_inForcePreview.reset();
    return ++m_plans;
}

void TrackedPlan::made(std::uint64_t number, const plan::PassPlan& plan)
{
    if (number != m_plans)
        return;
    m_inForce = plan;
    m_inForcePreview.reset();
}

// The plan in force stays as it was made until tracking goes on again: its preview is
// the driver's own plan, not the pass planned a second time.
plan::PassPreview TrackedPlan::preview(const Pass& pass, const plan::PreviewSettings& settings, bool tracking,
                                       const PassJoin& offJoin) const
{
    if (tracking) {
        if (m_inForce) {
            if (!m_inForcePreview)
                m_inForcePreview = plan::previewPlanned(pass, *m_inForce, settings, m_join.readBack, m_join.joined);
            return *m_inForcePreview;
        }
        return plan::previewPass(pass, settings, m_join.readBack, m_join.joined);
    }
    const OffInputs inputs{m_inputs, settings.mode, offJoin};
    if (!m_offPreview || !(m_offPreview->first == inputs))
        m_offPreview.emplace(inputs, plan::previewPass(pass, settings, inputs.join.readBack, inputs.join.joined));
    return m_offPreview->second;
}

} // namespace azelin

#pragma once

#include "plan/PassPlan.h"
#include "plan/PassPreview.h"
#include "tracking/TrackingEvents.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace azelin {

// The plan of the pass being tracked, as the driver made it, and the preview of what
// the rotator will be told through the pass: while tracking the plan in force,
// otherwise the one tracking would follow if it went on now. The pointing plan runs
// the rotator through the whole pass, so each preview is worked out once for what it
// is worked out from, not on every tick.
class TrackedPlan {
public:
    // A new pass, target or settings: the preview with tracking off is worked out again.
    void inputsChanged() { ++m_inputs; }
    // Tracking planned the pass joined as `join`: its number, which the driver's plan
    // comes back with.
    std::uint64_t planned(const PassJoin& join);
    // The driver's plan of the pass numbered `number`; one of an earlier plan is not taken.
    void made(std::uint64_t number, const plan::PassPlan& plan);
    const PassJoin& join() const { return m_join; }

    // `tracking`: the plan in force, or, until the driver's plan is there, the pass
    // worked out as the driver works it out; otherwise the pass joined as `offJoin`.
    plan::PassPreview preview(const Pass& pass, const plan::PreviewSettings& settings, bool tracking,
                              const PassJoin& offJoin) const;

private:
    struct OffInputs {
        std::uint64_t inputs = 0;
        plan::TGsMode mode = plan::TGsMode::gsNone;
        PassJoin join;
        friend bool operator==(const OffInputs& a, const OffInputs& b)
        {
            const auto sameJoin = [](const std::optional<TrackPoint>& x, const std::optional<TrackPoint>& y) {
                return x.has_value() == y.has_value()
                    && (!x || (x->Time == y->Time && x->Azimuth == y->Azimuth && x->Elevation == y->Elevation));
            };
            return a.inputs == b.inputs && a.mode == b.mode && a.join.readBack == b.join.readBack
                && sameJoin(a.join.joined, b.join.joined);
        }
    };

    PassJoin m_join;             // how the pass being tracked was joined
    std::uint64_t m_plans = 0;   // plans asked for: the last is the pass being tracked's
    std::optional<plan::PassPlan> m_inForce; // as the driver made it
    mutable std::optional<plan::PassPreview> m_inForcePreview;
    std::uint64_t m_inputs = 0;  // counts new passes, targets and settings read
    mutable std::optional<std::pair<OffInputs, plan::PassPreview>> m_offPreview;
};

} // namespace azelin

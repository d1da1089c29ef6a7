#pragma once

#include "plan/PassPlan.h"
#include "plan/PassPreview.h"
#include "tracking/PreviewPlanner.h"
#include "tracking/TrackingEvents.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

namespace azelin {

// The plan of the pass being tracked, as the driver made it, and the preview of what
// the rotator will be told through the pass: while tracking the plan in force,
// otherwise the one tracking would follow if it went on now. The pointing plan runs
// the rotator through the whole pass, so each preview is worked out once for what it
// is worked out from, not on every tick, and off the window's thread (PreviewPlanner).
class TrackedPlan {
public:
    // A new pass, target or settings: the preview with tracking off is worked out again.
    void inputsChanged() { ++m_inputs; }
    // Tracking planned the pass joined as `join`: its number, which the driver's plan
    // comes back with.
    std::uint64_t planned(const PassJoin& join);
    // The driver's plan of the pass numbered `number`; one of an earlier plan is not
    // taken. True when it is taken.
    bool made(std::uint64_t number, const plan::PassPlan& plan);
    const PassJoin& join() const { return m_join; }

    struct Shown {
        plan::PassPreview preview;
        bool current = false; // worked out from what is asked now, not from earlier inputs
    };
    // `tracking`: the plan in force; until the driver's plan is there, the pass worked
    // out as the driver works it out. Otherwise the pass joined as `offJoin`. A
    // preview not yet worked out is asked of `planner`, and the last one shown stands
    // until it comes (none before the first).
    Shown preview(const Pass& pass, const plan::PreviewSettings& settings, bool tracking, const PassJoin& offJoin,
                  PreviewPlanner& planner) const;
    // The planner's answer to the request numbered `number`; true when it is taken:
    // newer than the last answer, it is shown even where newer inputs are asked
    // meanwhile (with the satellite up the join moves on every tick, and a preview
    // that takes longer than a tick would otherwise never be shown).
    bool workedOut(std::uint64_t number, const plan::PassPreview& preview);

private:
    struct Inputs {
        std::uint64_t inputs = 0;
        std::uint64_t plans = 0;
        bool tracking = false;
        plan::TGsMode mode = plan::TGsMode::gsNone;
        PassJoin join;
        friend bool operator==(const Inputs& a, const Inputs& b)
        {
            const auto sameJoin = [](const std::optional<TrackPoint>& x, const std::optional<TrackPoint>& y) {
                return x.has_value() == y.has_value()
                    && (!x || (x->Time == y->Time && x->Azimuth == y->Azimuth && x->Elevation == y->Elevation));
            };
            return a.inputs == b.inputs && a.plans == b.plans && a.tracking == b.tracking && a.mode == b.mode
                && a.join.readBack == b.join.readBack && sameJoin(a.join.joined, b.join.joined);
        }
    };

    PassJoin m_join;             // how the pass being tracked was joined
    std::uint64_t m_plans = 0;   // plans asked for: the last is the pass being tracked's
    std::optional<plan::PassPlan> m_inForce; // as the driver made it
    mutable std::optional<plan::PassPreview> m_inForcePreview;
    std::uint64_t m_inputs = 0;  // counts new passes, targets and settings read
    mutable std::deque<std::pair<std::uint64_t, Inputs>> m_asked; // not answered yet, oldest first
    mutable std::uint64_t m_askNumber = 0;
    std::optional<std::pair<Inputs, plan::PassPreview>> m_worked; // the planner's last answer
    mutable std::optional<plan::PassPreview> m_shown; // the last preview shown
};

} // namespace azelin

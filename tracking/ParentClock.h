#pragma once

#include "orbit/DateTime.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace azelin {

// The parent's clock as the loop sees it through its values: where it stands at an
// instant of the steady clock, and how fast it runs (parent-sim may run it many
// times faster than real time), from the ticks that read a new value over the
// last minute.
class ParentClock {
public:
    // The parent's time `parent` (UT), read at the steady clock's `steadyMs`.
    void observe(std::int64_t steadyMs, TDateTime parent);
    void reset();
    // Parent seconds per real second; 1 until two changes have been seen.
    double rate() const;
    // Whether the rate is measured rather than assumed: until then the parent's time
    // between its values may be off by seconds on a clock run fast.
    bool measured() const { return m_changes.size() >= 2; }
    // The parent's time at `steadyMs`; nothing before any value was seen.
    std::optional<TDateTime> at(std::int64_t steadyMs) const;
    // The steady clock's ms when the parent's clock reaches `parent`.
    std::optional<std::int64_t> steadyMsAt(TDateTime parent) const;

private:
    // Parent ms minus rate × steady ms.
    std::optional<double> offsetMs() const;
    struct Change {
        double ms = 0;
        TDateTime parent = 0;
    };
    std::deque<Change> m_changes;
    std::optional<Change> m_lastRead;
};

} // namespace azelin

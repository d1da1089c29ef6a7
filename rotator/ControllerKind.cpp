#include "rotator/ControllerKind.h"

#include <algorithm>
#include <array>

namespace azelin {

namespace {

constexpr std::array kinds{
    // The GS-232 on its serial line: the read time-outs give the position query
    // (15 characters) 250 ms, and the go-to field has three digits.
    ControllerKind{LinkKind::Serial, "GS-232", 100, 10, 100, 10, 100, 0, 0, 2, 999, 999, 4, true},
    // Hamlib's rotctld: an answer is waited for long enough for the daemon to ask a
    // serial controller and hear it. The go-to carries any number; the rotator's own
    // range comes with its state at open, and no go-to leaves it.
    ControllerKind{LinkKind::Rotctld, "rotctld", 0, 0, 0, 0, 0, 2000, 1500, 2, 999, 999, 4, false},
};

} // namespace

const ControllerKind& controllerKind(LinkKind link)
{
    const auto row = std::find_if(kinds.begin(), kinds.end(), [link](const ControllerKind& kind) { return kind.link == link; });
    return row != kinds.end() ? *row : kinds.front();
}

int speedIndexWithin(const ControllerKind& kind, int index)
{
    return std::clamp(index, 0, kind.speedSteps - 1);
}

} // namespace azelin

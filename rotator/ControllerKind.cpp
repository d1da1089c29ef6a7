#include "rotator/ControllerKind.h"

#include <algorithm>
#include <array>

namespace azelin {

namespace {

constexpr std::array kinds{
    // The GS-232 on its serial line: the read time-outs give the position query
    // (15 characters) 250 ms, and the go-to field has three digits.
    ControllerKind{
        .link = LinkKind::Serial,
        .readIntervalMs = 100,
        .readPerCharMs = 10,
        .readTotalMs = 100,
        .writePerCharMs = 10,
        .writeTotalMs = 100,
        .connectMs = 0, // no network
        .answerMs = 0,
        .silentQueriesThatLoseTheLine = 2,
        .maxCommandAz = 999,
        .maxCommandEl = 999,
        .goToStep = 1,
        .speedSteps = 4,
    },
    // Hamlib's rotctld: an answer is waited for long enough for the daemon to ask a
    // serial controller and hear it. The go-to carries any number; the rotator's own
    // range comes with its state at open, and no go-to leaves it.
    ControllerKind{
        .link = LinkKind::Rotctld,
        .readIntervalMs = 0, // no serial line
        .readPerCharMs = 0,
        .readTotalMs = 0,
        .writePerCharMs = 0,
        .writeTotalMs = 0,
        .connectMs = 2000,
        .answerMs = 1500,
        .silentQueriesThatLoseTheLine = 2,
        .maxCommandAz = 999,
        .maxCommandEl = 999,
        .goToStep = 0.1,
        .speedSteps = 4,
    },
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

#pragma once

#include "platform/UserMessages.h"

#include <QString>

#include <array>
#include <bitset>
#include <functional>

namespace azelin {

// The parts of a tick that can fail. A fault counts as the same fault on the next
// tick when it comes from the same part, whatever its text: a controller that
// answers late gives a different reply text on every tick.
enum class TickPart { ParentValues, Prediction, Rotator };

// Everything the tracking loop and the window showing it tell the user passes here on
// its way to the boxes, so that a box never stands in the way of the program:
// - once the program is ending nothing more is shown, since a box would hold the
//   close up; the text goes to the trace log instead;
// - during a tick, a fault of a part whose fault lasts is not shown again, so a
//   fault that lasts gives one box instead of one per tick. A part's fault lasts
//   until ticks have gone through that part without one a few times in a row, so
//   a fault that comes and goes (a controller that answers late is read right on
//   every other tick) is one fault too; a tick that ended before the part leaves
//   it as it was. The window learns of every fault of a tick, shown or not, to say
//   what is wrong.
class TickMessages : public UserMessages {
public:
    using FaultHandler = std::function<void(TickPart part, const QString& text)>;

    explicit TickMessages(UserMessages& boxes);

    void show(MessageIcon icon, const QString& text) override;

    void setOnTickFault(FaultHandler handler) { m_onTickFault = std::move(handler); }
    // An unattended station shows no box: every message goes to the trace and, as
    // the fault of the part in progress (the rotator's outside a tick), to the
    // summary line.
    void setUnattended(bool on) { m_unattended = on; }
    // A tick, or the part of one that begins at `first`.
    void beginTick(TickPart first = TickPart::ParentValues);
    void enterPart(TickPart part);
    // True when the tick had no fault.
    bool endTick();

    void setEnding() { m_ending = true; }

private:
    static constexpr std::size_t partCount = 3;
    // Good passes in a row through a part that end its fault.
    static constexpr int passesThatEndAFault = 3;

    UserMessages& m_boxes;
    FaultHandler m_onTickFault;
    bool m_ending = false;
    bool m_unattended = false;
    bool m_inTick = false;
    TickPart m_part = TickPart::ParentValues;
    std::bitset<partCount> m_lastingFaults;
    std::bitset<partCount> m_partsOfThisTick;
    std::bitset<partCount> m_faultsOfThisTick;
    std::array<int, partCount> m_goodPassesInARow{};
};

} // namespace azelin

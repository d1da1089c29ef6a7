#include "tracking/TickMessages.h"

#include "platform/Trace.h"

namespace azelin {

TickMessages::TickMessages(UserMessages& boxes)
    : m_boxes(boxes)
{
}

void TickMessages::show(MessageIcon icon, const QString& text)
{
    if (m_ending) {
        traceText(QStringLiteral("Not shown, the program is ending: ") + text);
        return;
    }
    if (m_unattended) {
        traceText(QStringLiteral("Not shown, nobody is there to press it: ") + text);
        if (m_inTick) {
            m_lastingFaults.set(static_cast<std::size_t>(m_part));
            m_faultsOfThisTick.set(static_cast<std::size_t>(m_part));
        }
        if (m_onTickFault)
            m_onTickFault(m_inTick ? m_part : TickPart::Rotator, text);
        return;
    }
    if (m_inTick) {
        const auto part = static_cast<std::size_t>(m_part);
        const bool repeated = m_lastingFaults.test(part);
        m_lastingFaults.set(part);
        m_faultsOfThisTick.set(part);
        if (m_onTickFault)
            m_onTickFault(m_part, text);
        if (repeated) {
            traceText(QStringLiteral("Not shown again: ") + text);
            return;
        }
    }
    m_boxes.show(icon, text);
}

void TickMessages::beginTick(TickPart first)
{
    m_inTick = true;
    m_partsOfThisTick.reset();
    m_faultsOfThisTick.reset();
    enterPart(first);
}

void TickMessages::enterPart(TickPart part)
{
    m_part = part;
    m_partsOfThisTick.set(static_cast<std::size_t>(part));
}

bool TickMessages::endTick()
{
    m_inTick = false;
    for (std::size_t part = 0; part < partCount; ++part) {
        if (m_faultsOfThisTick.test(part))
            m_goodPassesInARow[part] = 0;
        else if (m_partsOfThisTick.test(part) && ++m_goodPassesInARow[part] >= passesThatEndAFault)
            m_lastingFaults.reset(part);
    }
    return m_faultsOfThisTick.none();
}

} // namespace azelin

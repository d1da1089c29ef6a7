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
            m_lastingFaults.set(static_cast<std::size_t>(m_step));
            m_faultsOfThisTick.set(static_cast<std::size_t>(m_step));
        }
        if (m_onTickFault)
            m_onTickFault(m_inTick ? m_step : TickStep::Rotator, text);
        return;
    }
    if (m_inTick) {
        const auto step = static_cast<std::size_t>(m_step);
        const bool repeated = m_lastingFaults.test(step);
        m_lastingFaults.set(step);
        m_faultsOfThisTick.set(step);
        if (m_onTickFault)
            m_onTickFault(m_step, text);
        if (repeated) {
            traceText(QStringLiteral("Not shown again: ") + text);
            return;
        }
    }
    m_boxes.show(icon, text);
}

void TickMessages::beginTick(TickStep first)
{
    m_inTick = true;
    m_stepsOfThisTick.reset();
    m_faultsOfThisTick.reset();
    enterStep(first);
}

void TickMessages::enterStep(TickStep step)
{
    m_step = step;
    m_stepsOfThisTick.set(static_cast<std::size_t>(step));
}

bool TickMessages::endTick()
{
    m_inTick = false;
    for (std::size_t step = 0; step < stepCount; ++step) {
        if (m_faultsOfThisTick.test(step))
            m_goodPassesInARow[step] = 0;
        else if (m_stepsOfThisTick.test(step) && ++m_goodPassesInARow[step] >= passesThatEndAFault)
            m_lastingFaults.reset(step);
    }
    return m_faultsOfThisTick.none();
}

} // namespace azelin

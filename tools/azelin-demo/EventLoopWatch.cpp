#include "tools/azelin-demo/EventLoopWatch.h"

#include <algorithm>
#include <cmath>

EventLoopWatch::EventLoopWatch(QObject* parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &EventLoopWatch::turned);
}

void EventLoopWatch::start()
{
    m_waits.clear();
    m_clock.start();
    m_last = m_clock.nsecsElapsed();
    m_timer.start();
}

// The wait is what a turn came later than its interval.
void EventLoopWatch::turned()
{
    const qint64 now = m_clock.nsecsElapsed();
    m_waits.push_back(std::max(0.0, double(now - m_last) / 1e6 - intervalMs));
    m_last = now;
}

double EventLoopWatch::longestMs() const
{
    return m_waits.empty() ? 0 : *std::max_element(m_waits.begin(), m_waits.end());
}

double EventLoopWatch::percentileMs(double fraction) const
{
    if (m_waits.empty())
        return 0;
    std::vector<double> sorted = m_waits;
    std::sort(sorted.begin(), sorted.end());
    const auto at = std::size_t(std::ceil(fraction * double(sorted.size()))) - 1;
    return sorted[std::min(at, sorted.size() - 1)];
}

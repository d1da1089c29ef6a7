#include "tracking/AxisSpeedEstimate.h"

namespace azelin {

void AxisSpeedEstimate::add(double seconds, double signedDegrees)
{
    if (m_stretch.n == 0) {
        m_startSeconds = seconds;
        m_startDegrees = signedDegrees;
    }
    const double t = seconds - m_startSeconds;
    const double p = signedDegrees - m_startDegrees;
    ++m_stretch.n;
    m_stretch.t += t;
    m_stretch.p += p;
    m_stretch.tt += t * t;
    m_stretch.tp += t * p;
    m_stretch.spanSeconds = t;
}

void AxisSpeedEstimate::endStretch()
{
    if (m_stretch.n >= 2) {
        m_sxx += m_stretch.sxx();
        m_sxy += m_stretch.sxy();
        m_seconds += m_stretch.spanSeconds;
    }
    m_stretch = {};
}

void AxisSpeedEstimate::reset()
{
    *this = {};
}

std::optional<double> AxisSpeedEstimate::degreesPerSecond() const
{
    const bool stretchCounts = m_stretch.n >= 2;
    const double seconds = m_seconds + (stretchCounts ? m_stretch.spanSeconds : 0);
    const double sxx = m_sxx + (stretchCounts ? m_stretch.sxx() : 0);
    const double sxy = m_sxy + (stretchCounts ? m_stretch.sxy() : 0);
    if (seconds < minimumSeconds || sxx <= 0)
        return std::nullopt;
    return sxy / sxx;
}

} // namespace azelin

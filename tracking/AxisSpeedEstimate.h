#pragma once

#include <optional>

namespace azelin {

// An axis's turning rate from its read-backs while it turns at full speed. The
// read-backs are whole degrees taken at ticks that come a little early or late, so
// each stretch of turning is fitted as a straight line of position over time and the
// stretches are pooled: the rate is the slope they share, and where a stretch starts
// and ends (the rounding, a tick's lateness) weighs less the longer it lasts.
class AxisSpeedEstimate {
public:
    // A read-back of a stretch in which the axis turns the whole time, `signedDegrees`
    // taken along the way it turns (so that the slope is positive).
    void add(double seconds, double signedDegrees);
    // The stretch ended: the axis stopped, turned the other way or was lost.
    void endStretch();
    void reset();

    // Degrees per second; nothing until the stretches add up to `minimumSeconds`.
    std::optional<double> degreesPerSecond() const;

    static constexpr double minimumSeconds = 5;

private:
    struct Sums {
        int n = 0;
        double t = 0; // seconds from the stretch's first read-back
        double p = 0; // degrees from the stretch's first read-back
        double tt = 0;
        double tp = 0;
        double spanSeconds = 0;
        // The stretch's own spread about its means.
        double sxx() const { return n == 0 ? 0 : tt - t * t / n; }
        double sxy() const { return n == 0 ? 0 : tp - t * p / n; }
    };

    Sums m_stretch;
    double m_startSeconds = 0;
    double m_startDegrees = 0;
    // Of the stretches that ended.
    double m_sxx = 0;
    double m_sxy = 0;
    double m_seconds = 0;
};

} // namespace azelin

#pragma once

#include "tracking/WatchedPass.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace azelin {

// The pass's error over time: how far the antenna, as read back, was off the target
// (solid) beside what the plan's model of the rotator foresaw (dashed), the half-beam
// line, and the alarms where they came; the last pass in grey behind, both from
// their first tick.
class PassErrorPlot : public QWidget {
    Q_OBJECT
public:
    static inline const QColor measuredColour{200, 0, 0};
    static inline const QColor forecastColour{30, 110, 220};
    static inline const QColor lastPassColour{175, 175, 175};
    static inline const QColor halfBeamColour{0, 150, 0};
    static inline const QColor alarmColour{240, 130, 0};

    explicit PassErrorPlot(QWidget* parent = nullptr);

    void showTraces(const std::optional<ErrorTrace>& current, const std::optional<ErrorTrace>& last);
    bool hasTraces() const { return m_current || m_last; }
    QSize sizeHint() const override { return {440, 110}; }

    // The rectangle the errors are drawn in, and where an error of `degrees`, `seconds`
    // after a trace's first tick, falls in it.
    QRectF plotArea() const;
    QPointF pointFor(const QRectF& area, double seconds, double degrees) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawScale(QPainter& painter, const QRectF& area) const;
    void drawTrace(QPainter& painter, const QRectF& area, const ErrorTrace& trace, bool current) const;
    void drawAlarms(QPainter& painter, const QRectF& area, const ErrorTrace& trace) const;

    std::optional<ErrorTrace> m_current;
    std::optional<ErrorTrace> m_last;
    double m_spanSeconds = 60;
    double m_topDegrees = 30;
};

} // namespace azelin

/*
 * Draws the errors of two passes as curves over one pair of axes, seconds across and degrees up.
 * showTraces() copies both traces, derives the two scales from them and asks for a repaint;
 * paintEvent() then draws from those copies. The drawing methods place what depends on time or
 * error through pointFor(), so the scale, the curves and the alarm lines agree.
 */
#include "app/PassErrorPlot.h"

#include "orbit/DateTime.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace azelin {

namespace {

constexpr double leftMargin = 28; // room for the degrees
constexpr double margin = 8;
constexpr double gridDegrees = 10;

const QColor scaleColour{170, 170, 170};
const QColor textColour{40, 40, 40};

double secondsInto(const ErrorTrace& trace, TDateTime utc)
{
    // Times are in days, so the difference is turned into seconds; a trace without points has no
    // first tick and gives 0.
    return trace.points.empty() ? 0 : (utc - trace.points.front().utc) * kSecondsPerDay;
}

double spanOf(const std::optional<ErrorTrace>& trace)
{
    return trace && !trace->points.empty() ? secondsInto(*trace, trace->points.back().utc) : 0;
}

double largestOf(const std::optional<ErrorTrace>& trace)
{
    // Starts from half the beam so that its line fits the scale even when the errors are smaller;
    // a tick without a value counts as 0.
    double largest = trace ? trace->halfBeamDeg : 0;
    if (trace)
        for (const ErrorTrace::Point& point : trace->points)
            largest = std::max({largest, point.measuredDeg.value_or(0), point.forecastDeg.value_or(0)});
    return largest;
}

} // namespace

PassErrorPlot::PassErrorPlot(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PassErrorPlot"));
    setMinimumSize(160, 70);
}

void PassErrorPlot::showTraces(const std::optional<ErrorTrace>& current, const std::optional<ErrorTrace>& last)
{
    m_current = current;
    m_last = last;
    // At least a minute, which also keeps pointFor() from dividing by zero for empty or one-point
    // traces.
    m_spanSeconds = std::max({60.0, spanOf(current), spanOf(last)});
    // A little above the largest error or half a beam and a half, to the next ten.
    const double largest = std::max({largestOf(current), largestOf(last) , 1.5 * (current ? current->halfBeamDeg : 0)});
    // A largest value of 28° gives 30.8, so the scale goes to 40°; the floor of one grid step
    // keeps the divisor in pointFor() above zero.
    m_topDegrees = std::max(gridDegrees, std::ceil(largest * 1.1 / gridDegrees) * gridDegrees);
    update();
}

QRectF PassErrorPlot::plotArea() const
{
    return QRectF(leftMargin, margin, std::max(10.0, width() - leftMargin - margin),
                  std::max(10.0, height() - 2 * margin));
}

QPointF PassErrorPlot::pointFor(const QRectF& area, double seconds, double degrees) const
{
    // Clamping puts a value beyond a scale on the edge of the area. Screen y grows downwards, so
    // degrees are taken off the bottom.
    return {area.left() + area.width() * std::clamp(seconds / m_spanSeconds, 0.0, 1.0),
            area.bottom() - area.height() * std::clamp(degrees / m_topDegrees, 0.0, 1.0)};
}

void PassErrorPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRectF area = plotArea();
    drawScale(painter, area);
    // The last pass goes first so that the present one is drawn over it; its alarms are not shown.
    if (m_last)
        drawTrace(painter, area, *m_last, false);
    if (m_current) {
        drawTrace(painter, area, *m_current, true);
        drawAlarms(painter, area, *m_current);
    }
}

void PassErrorPlot::drawScale(QPainter& painter, const QRectF& area) const
{
    painter.setPen(QPen(scaleColour, 1));
    painter.drawRect(area);
    painter.setPen(textColour);
    // The top is a multiple of the grid step, so the last line falls on the upper edge.
    for (double degrees = 0; degrees <= m_topDegrees; degrees += gridDegrees) {
        const QPointF at = pointFor(area, 0, degrees);
        painter.setPen(QPen(scaleColour, 1, Qt::DotLine));
        painter.drawLine(QPointF(area.left(), at.y()), QPointF(area.right(), at.y()));
        painter.setPen(textColour);
        painter.drawText(QRectF(0, at.y() - 7, leftMargin - 3, 14), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1°").arg(degrees));
    }
    const std::optional<ErrorTrace>& beam = m_current ? m_current : m_last;
    if (!beam)
        return;
    const double y = pointFor(area, 0, beam->halfBeamDeg).y();
    painter.setPen(QPen(halfBeamColour, 1, Qt::DashLine));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
}

// A tick without a read-back leaves a gap in the line.
void PassErrorPlot::drawTrace(QPainter& painter, const QRectF& area, const ErrorTrace& trace, bool current) const
{
    // Takes the member to plot as a pointer, so measured and forecast values share one walk over
    // the points.
    const auto line = [&](std::optional<double> ErrorTrace::Point::*value) {
        QPainterPath path;
        bool drawing = false;
        for (const ErrorTrace::Point& point : trace.points) {
            const std::optional<double>& degrees = point.*value;
            if (!degrees) {
                drawing = false;
                continue;
            }
            const QPointF at = pointFor(area, secondsInto(trace, point.utc), *degrees);
            if (drawing)
                path.lineTo(at);
            else
                path.moveTo(at);
            drawing = true;
        }
        return path;
    };
    painter.setBrush(Qt::NoBrush);
    if (current) {
        painter.setPen(QPen(forecastColour, 1, Qt::DashLine));
        painter.drawPath(line(&ErrorTrace::Point::forecastDeg));
    }
    painter.setPen(QPen(current ? measuredColour : lastPassColour, current ? 2 : 1));
    painter.drawPath(line(&ErrorTrace::Point::measuredDeg));
}

void PassErrorPlot::drawAlarms(QPainter& painter, const QRectF& area, const ErrorTrace& trace) const
{
    painter.setPen(QPen(alarmColour, 2));
    for (const ErrorTrace::Alarm& alarm : trace.alarms) {
        // An alarm that comes after the end of the time scale is drawn on the right edge, as
        // pointFor() clamps it.
        const double x = pointFor(area, secondsInto(trace, alarm.utc), 0).x();
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
}

} // namespace azelin

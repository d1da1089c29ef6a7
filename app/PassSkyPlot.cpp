/*
 * Paints a pass as a polar sky chart from a stored copy of the view state. showState keeps the
 * state and asks for a repaint, and paintEvent then draws in layers, from the sky grid to the live
 * positions. Every direction goes through pointFor, so rings, track, marks and bodies share one
 * scale. Later layers cover earlier ones, which makes the drawing order matter.
 */
#include "app/PassSkyPlot.h"

#include "app/PassViewText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace azelin {

namespace {

constexpr double margin = 14; // room for the compass letters
constexpr double degToRad = std::numbers::pi / 180;

const QColor ringColour{170, 170, 170};
const QColor textColour{40, 40, 40};

// A label beside `at`, kept inside `bounds`.
void label(QPainter& painter, const QRectF& bounds, QPointF at, const QString& text)
{
    const QRectF box = painter.fontMetrics().boundingRect(text).toRectF();
    // The text starts up and to the right of the point, then is pushed back inside. In bounds 220
    // wide, a label 60 wide for a point at x 210 would start at 215 and is moved to 160.
    QPointF topLeft = at + QPointF(5, -box.height() - 1);
    topLeft.setX(std::clamp(topLeft.x(), bounds.left(), bounds.right() - box.width()));
    topLeft.setY(std::clamp(topLeft.y(), bounds.top(), bounds.bottom() - box.height()));
    painter.drawText(QRectF(topLeft, box.size()), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace

PassSkyPlot::PassSkyPlot(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PassSkyPlot"));
    setMinimumSize(120, 120);
}

void PassSkyPlot::showState(const PassViewState& state)
{
    // Painting happens later, from the event loop, so the state is copied and not referred to.
    m_state = state;
    update();
}

QRectF PassSkyPlot::plotArea() const
{
    // The margin is taken off both sides of the shorter dimension: a 220 by 300 widget gives a
    // square of 192. The floor of 10 keeps the size positive in a tiny widget.
    const double side = std::max(10.0, std::min(width(), height()) - 2 * margin);
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

QPointF PassSkyPlot::pointFor(const QRectF& area, double azimuth, double elevation)
{
    // The radius falls linearly from the horizon to the zenith at the centre. With a side of 192,
    // elevation 30 gives 96 * 60 / 90 = 64, and azimuth 90 puts that 64 to the right. Elevations
    // outside 0 to 90 land on the outer ring or the centre.
    const double radius = area.width() / 2 * (90 - std::clamp(elevation, 0.0, 90.0)) / 90;
    // Azimuth runs clockwise from north and screen y grows downwards, hence sine for x and a
    // negated cosine for y.
    return area.center() + QPointF(radius * std::sin(azimuth * degToRad), -radius * std::cos(azimuth * degToRad));
}

void PassSkyPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const QRectF area = plotArea();
    drawSky(painter, area);
    drawTrack(painter, area);
    drawMarks(painter, area);
    drawBodies(painter, area);
    drawLive(painter, area);
}

void PassSkyPlot::drawSky(QPainter& painter, const QRectF& area) const
{
    painter.setPen(QPen(ringColour, 1));
    painter.setBrush(Qt::NoBrush);
    // The rings have the full radius, two thirds and one third of it.
    for (const double elevation : {0.0, 30.0, 60.0}) {
        const double radius = area.width() / 2 * (90 - elevation) / 90;
        painter.drawEllipse(area.center(), radius, radius);
    }
    painter.drawLine(pointFor(area, 0, 0), pointFor(area, 180, 0));
    painter.drawLine(pointFor(area, 90, 0), pointFor(area, 270, 0));
    painter.setPen(textColour);
    // The box is centred on the origin and moved half a margin beyond the horizon, so each letter
    // just fills the strip that plotArea leaves free.
    const QRectF letterBox(-margin / 2, -margin / 2, margin, margin);
    const double outside = area.width() / 2 + margin / 2;
    const QPointF c = area.center();
    painter.drawText(letterBox.translated(c + QPointF(0, -outside)), Qt::AlignCenter, QStringLiteral("N"));
    painter.drawText(letterBox.translated(c + QPointF(outside, 0)), Qt::AlignCenter, QStringLiteral("E"));
    painter.drawText(letterBox.translated(c + QPointF(0, outside)), Qt::AlignCenter, QStringLiteral("S"));
    painter.drawText(letterBox.translated(c + QPointF(-outside, 0)), Qt::AlignCenter, QStringLiteral("W"));
}

void PassSkyPlot::drawTrack(QPainter& painter, const QRectF& area) const
{
    const std::vector<TrackPoint>& track = m_state.pass.Track;
    if (track.size() < 2)
        return;
    // The points are joined on the screen and not in degrees, so a step from azimuth 359 to 1 is a
    // short line and needs no special case.
    QPainterPath path(pointFor(area, track.front().Azimuth, track.front().Elevation));
    for (std::size_t i = 1; i < track.size(); ++i)
        path.lineTo(pointFor(area, track[i].Azimuth, track[i].Elevation));
    painter.setPen(QPen(trackColour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // A tick across the track each minute.
    painter.setPen(QPen(trackColour, 1.5));
    for (std::size_t i = 0; i < track.size(); ++i) {
        const QPointF at = pointFor(area, track[i].Azimuth, track[i].Elevation);
        // The direction of the track is taken from the neighbours on both sides. At either end the
        // missing neighbour is replaced by the point itself, which also keeps the index in range.
        const QPointF before = pointFor(area, track[i == 0 ? 0 : i - 1].Azimuth, track[i == 0 ? 0 : i - 1].Elevation);
        const QPointF after = pointFor(area, track[std::min(i + 1, track.size() - 1)].Azimuth, track[std::min(i + 1, track.size() - 1)].Elevation);
        const QPointF along = after - before;
        const double length = std::hypot(along.x(), along.y());
        // Neighbours that fall on the same spot give no direction, and dividing by the length
        // would fail.
        if (length <= 0)
            continue;
        // The direction turned by a right angle and scaled to 4 pixels, for a tick 8 long. A step
        // of (3, 4) has length 5 and gives (-3.2, 2.4).
        const QPointF across(-along.y() / length * 4, along.x() / length * 4);
        painter.drawLine(at - across, at + across);
    }
}

void PassSkyPlot::drawMarks(QPainter& painter, const QRectF& area) const
{
    const std::vector<TrackPoint>& track = m_state.pass.Track;
    if (track.empty())
        return;
    // Of several points with the same elevation, the first is taken.
    const auto highest = std::max_element(track.begin(), track.end(), [](const TrackPoint& a, const TrackPoint& b) { return a.Elevation < b.Elevation; });
    // The entries refer to points in m_state's track, which stays unchanged while painting.
    const struct {
        const TrackPoint& point;
        const char* name;
    } marks[] = {{track.front(), "AOS"}, {*highest, "Max"}, {track.back(), "LOS"}};
    // A pass found already up has its highest point at its start: one mark there.
    const bool highestIsAnEnd = highest == track.begin() || highest == track.end() - 1;
    // The loop must go by reference: the test below recognises the "Max" entry by its address in
    // the array, which a copy would not have.
    for (const auto& mark : marks) {
        if (highestIsAnEnd && &mark == &marks[1])
            continue;
        const QPointF at = pointFor(area, mark.point.Azimuth, mark.point.Elevation);
        painter.setPen(QPen(textColour, 1));
        painter.setBrush(Qt::white);
        painter.drawEllipse(at, 3, 3);
        const QString clock = pass_view_text::localClock(mark.point.Time, m_state.timeOffset, m_state.timeLabel);
        label(painter, QRectF(rect()), at, QString::fromLatin1(mark.name) + u' ' + clock);
    }
}

// The Sun a filled disc with rays, the Moon a crescent, each named beside it; a
// body below the horizon is not drawn.
void PassSkyPlot::drawBodies(QPainter& painter, const QRectF& area) const
{
    // The elevation test is needed because pointFor would otherwise clamp a body that has set onto
    // the horizon ring.
    if (m_state.sun && m_state.sun->el >= 0) {
        const QPointF at = pointFor(area, m_state.sun->az, m_state.sun->el);
        painter.setPen(QPen(textColour, 1));
        painter.setBrush(sunColour);
        painter.drawEllipse(at, 6, 6);
        painter.setPen(QPen(sunColour.darker(130), 1.5));
        // Eight rays, 45 degrees apart, start at 8 pixels to leave a gap around the disc of radius
        // 6.
        for (int ray = 0; ray < 8; ++ray) {
            const double angle = ray * 45 * degToRad;
            const QPointF direction(std::cos(angle), std::sin(angle));
            painter.drawLine(at + direction * 8, at + direction * 11);
        }
        painter.setPen(textColour);
        label(painter, QRectF(rect()), at + QPointF(6, 0), tr("Sun"));
    }
    if (m_state.moon && m_state.moon->el >= 0) {
        const QPointF at = pointFor(area, m_state.moon->az, m_state.moon->el);
        QPainterPath disc;
        disc.addEllipse(at, 7, 7);
        QPainterPath bite;
        // The second circle cuts away the upper right and leaves a crescent. The shape is fixed
        // and does not show the phase.
        bite.addEllipse(at + QPointF(4, -2), 6, 6);
        painter.setPen(QPen(textColour, 1));
        painter.setBrush(moonColour);
        painter.drawPath(disc.subtracted(bite));
        painter.setPen(textColour);
        label(painter, QRectF(rect()), at + QPointF(6, 0), tr("Moon"));
    }
}

void PassSkyPlot::drawLive(QPainter& painter, const QRectF& area) const
{
    // There is no elevation test here: an antenna below the horizon still shows, on the outer
    // ring.
    if (m_state.antenna) {
        const QPointF at = pointFor(area, m_state.antenna->az, m_state.antenna->el);
        painter.setPen(QPen(antennaColour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, 6, 6);
        painter.drawLine(at - QPointF(9, 0), at + QPointF(9, 0));
        painter.drawLine(at - QPointF(0, 9), at + QPointF(0, 9));
    }
    // A body followed is drawn as the body.
    if (m_state.target == TrackingTarget::ParentSatellite && m_state.satellite && m_state.satellite->el >= 0) {
        painter.setPen(QPen(textColour, 1));
        painter.setBrush(satelliteColour);
        painter.drawEllipse(pointFor(area, m_state.satellite->az, m_state.satellite->el), 5, 5);
    }
}

} // namespace azelin

/*
 * Paints a round map of the sky from one PassViewState, with the zenith in the middle. showState()
 * stores the state and asks for a repaint, and paintEvent() draws from it layer by layer, with
 * pointFor() turning directions into points. marks() serves both drawMarks() and layout(), which
 * gathers the markers' boxes and finds places for the labels. The conditions for showing a body or
 * the satellite stand in layout() as well as in the drawing methods and have to match, or labels
 * would keep clear of things not drawn.
 */
#include "app/PassSkyPlot.h"

#include "app/PassViewText.h"
#include "app/SkyLabels.h"
#include "app/SkyObstacles.h"
#include "plan/PassObstacles.h"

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

// The markers' radii: what a label keeps clear of.
constexpr double markRadius = 3;
// Reaches to the tips of the rays, which drawBodies() draws with this same value round a disc of
// radius 6.
constexpr double sunRadius = 11;
constexpr double moonRadius = 7;
constexpr double satelliteRadius = 5;
constexpr double antennaRadius = 9;

QRectF around(QPointF at, double radius)
{
    return {at - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)};
}

} // namespace

PassSkyPlot::PassSkyPlot(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PassSkyPlot"));
    setMinimumSize(120, 120);
}

void PassSkyPlot::showState(const PassViewState& state)
{
    m_state = state;
    update();
}

QRectF PassSkyPlot::plotArea() const
{
    // The shorter side less a margin at both ends: a widget of 220 by 220 gives a square of 192.
    // The floor of 10 keeps the size positive in a tiny widget.
    const double side = std::max(10.0, std::min(width(), height()) - 2 * margin);
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

QPointF PassSkyPlot::pointFor(const QRectF& area, double azimuth, double elevation)
{
    // Distance from the centre falls evenly with elevation: with an area 192 wide, 30° up in the
    // east lies 96 × 60 / 90 = 64 to the right of the centre. Anything below the horizon is put on
    // the outer circle.
    const double radius = area.width() / 2 * (90 - std::clamp(elevation, 0.0, 90.0)) / 90;
    // Azimuth runs clockwise from north and screen y grows downwards, hence the sine for x and the
    // negative cosine for y.
    return area.center() + QPointF(radius * std::sin(azimuth * degToRad), -radius * std::cos(azimuth * degToRad));
}

void PassSkyPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const QRectF area = plotArea();
    // Later layers cover earlier ones, so the obstacles come before the track and the labels after
    // everything else.
    drawSky(painter, area);
    sky_obstacles::drawHorizon(painter, area, m_state.obstacles.horizon);
    sky_obstacles::drawKeepOut(painter, area, m_state.obstacles.keepOut);
    drawTrack(painter, area);
    drawMarks(painter, area);
    drawBodies(painter, area);
    drawLive(painter, area);
    drawLabels(painter);
}

void PassSkyPlot::drawSky(QPainter& painter, const QRectF& area) const
{
    painter.setPen(QPen(ringColour, 1));
    painter.setBrush(Qt::NoBrush);
    for (const double elevation : {0.0, 30.0, 60.0}) {
        const double radius = area.width() / 2 * (90 - elevation) / 90;
        painter.drawEllipse(area.center(), radius, radius);
    }
    painter.drawLine(pointFor(area, 0, 0), pointFor(area, 180, 0));
    painter.drawLine(pointFor(area, 90, 0), pointFor(area, 270, 0));
    painter.setPen(textColour);
    // A box round the origin, as wide as the margin, moved to a point half a margin outside the
    // circle, so that a letter stands in the margin without touching the sky.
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
    // Second by second where there are seconds, so that a zone's edge shows where the
    // track meets it; the hidden runs dimmed.
    std::vector<TrackPoint> line = plan::secondsUp(m_state.pass);
    // Without at least two such points the track's own points are drawn instead.
    if (line.size() < 2)
        line = track;
    std::vector<plan::SkyView> views;
    for (const TrackPoint& point : line)
        views.push_back(plan::viewOf(m_state.obstacles, point.Azimuth, point.Elevation));
    std::size_t runStart = 0;
    // Runs one step past the last point, so that the final run is drawn by the same code. With
    // views open, open, hidden, hidden, hidden, i = 2 draws points 0 to 2 as open and i = 5 draws
    // points 2 to 4 as hidden.
    for (std::size_t i = 1; i <= line.size(); ++i) {
        if (i < line.size() && views[i] == views[runStart])
            continue;
        // Each run ends where the next begins, so the track has no gaps.
        QPainterPath path(pointFor(area, line[runStart].Azimuth, line[runStart].Elevation));
        for (std::size_t k = runStart + 1; k < std::min(i + 1, line.size()); ++k)
            path.lineTo(pointFor(area, line[k].Azimuth, line[k].Elevation));
        painter.setPen(views[runStart] == plan::SkyView::Open
                           ? QPen(trackColour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                           : QPen(hiddenTrackColour, 2, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        runStart = i;
    }
    // A tick across the track each minute.
    painter.setPen(QPen(trackColour, 1.5));
    for (std::size_t i = 0; i < track.size(); ++i) {
        const QPointF at = pointFor(area, track[i].Azimuth, track[i].Elevation);
        const QPointF before = pointFor(area, track[i == 0 ? 0 : i - 1].Azimuth, track[i == 0 ? 0 : i - 1].Elevation);
        const QPointF after = pointFor(area, track[std::min(i + 1, track.size() - 1)].Azimuth, track[std::min(i + 1, track.size() - 1)].Elevation);
        const QPointF along = after - before;
        const double length = std::hypot(along.x(), along.y());
        // Neighbours on the same spot give no direction, and the division below needs a length
        // above zero.
        if (length <= 0)
            continue;
        // The track's direction turned by a right angle and brought to a length of 4: (3, 4) of
        // length 5 becomes (-3.2, 2.4).
        const QPointF across(-along.y() / length * 4, along.x() / length * 4);
        painter.drawLine(at - across, at + across);
    }
}

std::vector<PassSkyPlot::Mark> PassSkyPlot::marks(const QRectF& area) const
{
    const std::vector<TrackPoint>& track = m_state.pass.Track;
    if (track.empty())
        return {};
    const auto highest = std::max_element(track.begin(), track.end(), [](const TrackPoint& a, const TrackPoint& b) { return a.Elevation < b.Elevation; });
    const struct {
        const TrackPoint& point;
        const char* name;
    } named[] = {{track.front(), "AOS"}, {*highest, "Max"}, {track.back(), "LOS"}};
    // A pass found already up has its highest point at its start: one mark there.
    const bool highestIsAnEnd = highest == track.begin() || highest == track.end() - 1;
    std::vector<Mark> shown;
    for (const auto& mark : named) {
        // Compares addresses to pick out the Max entry, which works because the loop variable is a
        // reference into the array.
        if (highestIsAnEnd && &mark == &named[1])
            continue;
        const QString clock = pass_view_text::localClock(mark.point.Time, m_state.timeOffset, m_state.timeLabel);
        shown.push_back({pointFor(area, mark.point.Azimuth, mark.point.Elevation), QString::fromLatin1(mark.name) + u' ' + clock});
    }
    return shown;
}

void PassSkyPlot::drawMarks(QPainter& painter, const QRectF& area) const
{
    painter.setPen(QPen(textColour, 1));
    painter.setBrush(Qt::white);
    for (const Mark& mark : marks(area))
        painter.drawEllipse(mark.at, markRadius, markRadius);
}

// Every marker first, then the labels in order of weight: the pass's marks, then the
// bodies; each where it covers nothing placed before it.
PassSkyPlot::Layout PassSkyPlot::layout() const
{
    const QRectF area = plotArea();
    Layout sky;
    std::vector<LabelWish> wishes;
    std::vector<QString> texts;
    // Fills both lists together, so that place i belongs to text i further down.
    const auto wish = [&](QPointF at, double radius, const QString& text) {
        wishes.push_back({at, radius, fontMetrics().boundingRect(text).size().toSizeF()});
        texts.push_back(text);
    };
    for (const Mark& mark : marks(area)) {
        sky.markers.push_back(around(mark.at, markRadius));
        wish(mark.at, markRadius, mark.text);
    }
    if (m_state.sun && m_state.sun->el >= 0) {
        const QPointF at = pointFor(area, m_state.sun->az, m_state.sun->el);
        sky.markers.push_back(around(at, sunRadius));
        wish(at, sunRadius, tr("Sun"));
    }
    if (m_state.moon && m_state.moon->el >= 0) {
        const QPointF at = pointFor(area, m_state.moon->az, m_state.moon->el);
        sky.markers.push_back(around(at, moonRadius));
        wish(at, moonRadius, tr("Moon"));
    }
    // The antenna and the satellite get no label, but their boxes go in before placeLabels() is
    // called so that labels can avoid them. The antenna has no test for the horizon: below it, the
    // mark sits on the outer circle.
    if (m_state.antenna)
        sky.markers.push_back(around(pointFor(area, m_state.antenna->az, m_state.antenna->el), antennaRadius));
    if (m_state.target == TrackingTarget::ParentSatellite && m_state.satellite && m_state.satellite->el >= 0)
        sky.markers.push_back(around(pointFor(area, m_state.satellite->az, m_state.satellite->el), satelliteRadius));
    const std::vector<QRectF> places = placeLabels(wishes, sky.markers, QRectF(rect()));
    for (std::size_t i = 0; i < places.size(); ++i)
        sky.labels.push_back({texts[i], places[i]});
    return sky;
}

void PassSkyPlot::drawLabels(QPainter& painter) const
{
    painter.setPen(textColour);
    // Worked out afresh from the stored state at each paint; the texts were measured in the
    // widget's font, which the painter starts with too.
    for (const Label& label : layout().labels)
        painter.drawText(label.place, Qt::AlignLeft | Qt::AlignTop, label.text);
}

// The Sun a filled disc with rays, the Moon a crescent; a body below the horizon is
// not drawn.
void PassSkyPlot::drawBodies(QPainter& painter, const QRectF& area) const
{
    if (m_state.sun && m_state.sun->el >= 0) {
        const QPointF at = pointFor(area, m_state.sun->az, m_state.sun->el);
        painter.setPen(QPen(textColour, 1));
        painter.setBrush(sunColour);
        painter.drawEllipse(at, 6, 6);
        painter.setPen(QPen(sunColour.darker(130), 1.5));
        for (int ray = 0; ray < 8; ++ray) {
            // Eight rays 45° apart, from 8 to 11 away from the centre, leaving a gap round the
            // disc.
            const double angle = ray * 45 * degToRad;
            const QPointF direction(std::cos(angle), std::sin(angle));
            painter.drawLine(at + direction * 8, at + direction * sunRadius);
        }
    }
    if (m_state.moon && m_state.moon->el >= 0) {
        const QPointF at = pointFor(area, m_state.moon->az, m_state.moon->el);
        QPainterPath disc;
        disc.addEllipse(at, 7, 7);
        QPainterPath bite;
        // A circle of radius 6 set to the upper right is cut from the disc of radius 7, which
        // leaves the crescent at the lower left. The shape is fixed and does not follow the Moon's
        // phase.
        bite.addEllipse(at + QPointF(4, -2), 6, 6);
        painter.setPen(QPen(textColour, 1));
        painter.setBrush(moonColour);
        painter.drawPath(disc.subtracted(bite));
    }
}

void PassSkyPlot::drawLive(QPainter& painter, const QRectF& area) const
{
    if (m_state.antenna) {
        const QPointF at = pointFor(area, m_state.antenna->az, m_state.antenna->el);
        painter.setPen(QPen(antennaColour, 2));
        painter.setBrush(Qt::NoBrush);
        // A ring wider than the satellite's dot of radius 5, which is drawn after it, so the dot
        // shows inside the ring when the antenna is on target.
        painter.drawEllipse(at, 6, 6);
        painter.drawLine(at - QPointF(antennaRadius, 0), at + QPointF(antennaRadius, 0));
        painter.drawLine(at - QPointF(0, antennaRadius), at + QPointF(0, antennaRadius));
    }
    // A body followed is drawn as the body.
    if (m_state.target == TrackingTarget::ParentSatellite && m_state.satellite && m_state.satellite->el >= 0) {
        painter.setPen(QPen(textColour, 1));
        painter.setBrush(satelliteColour);
        painter.drawEllipse(pointFor(area, m_state.satellite->az, m_state.satellite->el), satelliteRadius, satelliteRadius);
    }
}

} // namespace azelin

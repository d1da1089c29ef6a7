#include "app/SkyObstacles.h"

#include "app/PassSkyPlot.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace azelin::sky_obstacles {

namespace {

// Fine enough that a zone's side stands upright at the plot's size.
constexpr double stepDegrees = 0.25;

// The degrees a zone's sector spans clockwise: 0-360 the whole circle.
int spanOf(const plan::Zone& zone)
{
    if (zone.from <= zone.to)
        return zone.to - zone.from;
    return zone.to + 360 - zone.from;
}

// The elevation the horizon hides below at an azimuth.
double skylineAt(const plan::Zones& horizon, double azimuth)
{
    double below = 0;
    for (const plan::Zone& zone : horizon)
        if (plan::contains(zone, azimuth, 0))
            below = std::max(below, double(zone.below));
    return below;
}

} // namespace

void drawHorizon(QPainter& painter, const QRectF& area, const plan::Zones& horizon)
{
    if (horizon.empty())
        return;
    QPolygonF skyline;
    for (double az = 0; az < 360; az += stepDegrees)
        skyline << PassSkyPlot::pointFor(area, az, skylineAt(horizon, az));
    QPainterPath rim;
    rim.addEllipse(area);
    QPainterPath sky;
    sky.addPolygon(skyline);
    sky.closeSubpath();
    QColor fill = horizonColour;
    fill.setAlpha(110);
    painter.setPen(QPen(horizonColour, 1));
    painter.setBrush(fill);
    painter.drawPath(rim.subtracted(sky));
}

void drawKeepOut(QPainter& painter, const QRectF& area, const plan::Zones& keepOut)
{
    for (const plan::Zone& zone : keepOut) {
        const int span = spanOf(zone);
        QPolygonF sector;
        for (double along = 0; along <= span; along += stepDegrees)
            sector << PassSkyPlot::pointFor(area, zone.from + along, 0);
        for (double along = span; along >= 0; along -= stepDegrees)
            sector << PassSkyPlot::pointFor(area, zone.from + along, zone.below);
        QColor tint = keepOutColour;
        tint.setAlpha(35);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawPolygon(sector);
        painter.setPen(QPen(keepOutColour, 1));
        painter.setBrush(QBrush(keepOutColour, Qt::BDiagPattern));
        painter.drawPolygon(sector);
    }
}

} // namespace azelin::sky_obstacles

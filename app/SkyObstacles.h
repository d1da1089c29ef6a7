#pragma once

#include "plan/Zones.h"

#include <QColor>
#include <QRectF>

class QPainter;

// The station's obstacles drawn on the sky plot: the horizon as a filled skyline
// between the plot's rim and the elevation it hides below, and each keep-out zone as
// a hatched sector from the rim up to its elevation.
namespace azelin::sky_obstacles {

inline const QColor horizonColour{150, 120, 80};
inline const QColor keepOutColour{210, 40, 40};

void drawHorizon(QPainter& painter, const QRectF& area, const plan::Zones& horizon);
void drawKeepOut(QPainter& painter, const QRectF& area, const plan::Zones& keepOut);

} // namespace azelin::sky_obstacles

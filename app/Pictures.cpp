#include "app/Pictures.h"

#include <QPainter>
#include <QPolygon>
#include <QTransform>

namespace azelin {

namespace {

constexpr int arrowSize = 25;

// The arrow pointing right; the other directions are turns of it about the centre.
QPolygon rightArrow()
{
    return QPolygon({{4, 10}, {12, 10}, {12, 5}, {20, 12}, {12, 19}, {12, 14}, {4, 14}});
}

qreal turnDegrees(ArrowDirection direction)
{
    switch (direction) {
    case ArrowDirection::Right: return 0;
    case ArrowDirection::Down: return 90;
    case ArrowDirection::Left: return 180;
    case ArrowDirection::Up: return 270;
    }
    return 0;
}

} // namespace

QPixmap arrowPicture(ArrowDirection direction)
{
    QPixmap picture(arrowSize, arrowSize);
    picture.fill(Qt::white);
    const qreal centre = (arrowSize - 1) / 2.0;
    const QTransform turn = QTransform().translate(centre, centre).rotate(turnDegrees(direction)).translate(-centre, -centre);
    const QPolygon arrow = turn.map(rightArrow());

    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::gray);
    painter.drawPolygon(arrow.translated(1, 1));
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
    return picture;
}

QPixmap markerPicture(const QColor& colour)
{
    QPixmap picture(6, 12);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.drawLine(0, 0, 5, 0);
    return picture;
}

} // namespace azelin

#include "app/SkyLabels.h"

#include <algorithm>
#include <limits>

namespace azelin {

namespace {

// Up and to the right first, as a label has always stood, then the other corners,
// then the sides.
constexpr QPointF directions[] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}};
constexpr double gaps[] = {2, 8, 16, 28, 44};

// The label's rectangle whose side (or corner) toward the anchor lies `offset` away.
QRectF placed(QPointF anchor, QPointF offset, QSizeF size)
{
    const QPointF at = anchor + offset;
    const double left = offset.x() > 0 ? at.x() : offset.x() < 0 ? at.x() - size.width() : at.x() - size.width() / 2;
    const double top = offset.y() > 0 ? at.y() : offset.y() < 0 ? at.y() - size.height() : at.y() - size.height() / 2;
    return {QPointF(left, top), size};
}

QRectF within(QRectF box, const QRectF& bounds)
{
    box.moveLeft(std::clamp(box.left(), bounds.left(), std::max(bounds.left(), bounds.right() - box.width())));
    box.moveTop(std::clamp(box.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - box.height())));
    return box;
}

double covered(const QRectF& box, const std::vector<QRectF>& taken)
{
    double area = 0;
    for (const QRectF& other : taken) {
        const QRectF common = box.intersected(other);
        if (!common.isEmpty())
            area += common.width() * common.height();
    }
    return area;
}

} // namespace

std::vector<QRectF> placeLabels(const std::vector<LabelWish>& wishes, std::vector<QRectF> markers, const QRectF& bounds)
{
    std::vector<QRectF> labels;
    for (const LabelWish& wish : wishes) {
        QRectF best;
        double bestCover = std::numeric_limits<double>::infinity();
        for (const double gap : gaps) {
            for (const QPointF direction : directions) {
                const double reach = wish.clearance + gap;
                const QRectF box = within(placed(wish.anchor, direction * reach, wish.size), bounds);
                const double cover = covered(box, markers);
                if (cover < bestCover) {
                    best = box;
                    bestCover = cover;
                }
                if (cover == 0)
                    break;
            }
            if (bestCover == 0)
                break;
        }
        labels.push_back(best);
        markers.push_back(best);
    }
    return labels;
}

} // namespace azelin

#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace azelin {

// A label to be put near its anchor, no nearer than `clearance` (the marker's own
// radius there).
struct LabelWish {
    QPointF anchor;
    double clearance = 0;
    QSizeF size;
};

// Places each label, in order, at the first of the places around its anchor, nearest
// first, where it covers neither a marker nor a label placed before it and stays
// within `bounds`; where every place covers something, at the one that covers least.
std::vector<QRectF> placeLabels(const std::vector<LabelWish>& wishes, std::vector<QRectF> markers, const QRectF& bounds);

} // namespace azelin

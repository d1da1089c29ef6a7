#pragma once

#include <QColor>
#include <QPixmap>

namespace azelin {

enum class ArrowDirection { Left, Right, Up, Down };

// A black arrow with a grey shadow on a white ground, 25 x 25 pixels.
QPixmap arrowPicture(ArrowDirection direction);

// An indicator bar 6 x 12 pixels in the given colour under a silver top row.
QPixmap markerPicture(const QColor& colour);

} // namespace azelin

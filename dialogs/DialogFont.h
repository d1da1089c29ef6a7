#pragma once

#include <QFont>
#include <QString>

namespace azelin {

// A font of the Japanese Windows desktop by its Japanese family name and pixel
// height, falling back to its Latin name and then to a Japanese font that is
// installed here, so the Japanese texts never fall back to boxes.
QFont japaneseFont(const QString& family, int pixelSize);

} // namespace azelin

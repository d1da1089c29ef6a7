#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace azelin {

// Forms are laid out as their designs give them: every control by object name at
// a fixed place in its parent.
template <typename Widget>
Widget* placed(Widget* widget, const char* name, QRect place)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

template <typename Widget>
Widget* place(QWidget* parent, const char* name, QRect place)
{
    return placed(new Widget(parent), name, place);
}

} // namespace azelin

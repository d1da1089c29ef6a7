#include "app/TSpeedButton.h"

#include <QButtonGroup>

namespace azelin {

TSpeedButton::TSpeedButton(QWidget* parent)
    : QToolButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QAbstractButton::clicked, this, &TSpeedButton::RunOnClick);
}

void TSpeedButton::RunOnClick()
{
    // A handler may attach another one to this button while it runs; the copy keeps
    // the running one alive until it returns.
    const TNotifyEvent handler = m_onClick;
    if (handler)
        handler(this);
}

void groupSpeedButtons(QObject* owner, std::initializer_list<TSpeedButton*> buttons)
{
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (TSpeedButton* button : buttons)
        group->addButton(button);
}

} // namespace azelin

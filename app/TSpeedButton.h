#pragma once

#include <QToolButton>

#include <functional>
#include <initializer_list>

namespace azelin {

// A flat button that stays down. Buttons of one group form a radio set: at most one
// is down, clicking one leaves it down and releases the others, and clicking the
// one already down leaves it down and still runs its click handler. A hidden
// partner in the set releases the visible button when it is set down.
//
// The click handler is a value that can be swapped while the program runs; a key
// can run the current handler directly with the button as sender.
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TSpeedButton* sender)>;

    explicit TSpeedButton(QWidget* parent);

    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    bool Down() const { return isChecked(); }
    void SetDown(bool down) { setChecked(down); }

    void SetOnClick(TNotifyEvent handler) { m_onClick = std::move(handler); }
    // Runs the handler attached now, as a click would, without touching the down state.
    void RunOnClick();

private:
    int m_tag = 0;
    TNotifyEvent m_onClick;
};

// Makes the buttons one radio set (a group index in the form's terms).
void groupSpeedButtons(QObject* owner, std::initializer_list<TSpeedButton*> buttons);

} // namespace azelin

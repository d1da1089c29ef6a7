#pragma once

#include "orbit/SunMoon.h"
#include "plan/SkyCalibration.h"
#include "platform/UserMessages.h"
#include "rotator/RotatorPosition.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace azelin {

// The antenna's offsets measured on the Sun or the Moon. The window stays open
// beside the main window, whose direction buttons peak the antenna on the body's
// noise; "Measure" then reads the rotator's position, works out both offsets from
// the body's direction at that moment and shows them beside the ones in force;
// "Save" alone writes them. A body below 10° or a rotator that does not answer is
// refused with a box.
class TSkyCalibration : public QDialog {
    Q_OBJECT
public:
    // What the dialog needs of the program: a position read through the tracking
    // loop (answered through positionRead), the body's direction now, the settings.
    struct Access {
        std::function<void()> readPosition;
        std::function<std::optional<plan::SkyDirection>(Body)> bodyNow;
        QString settingsFile;
    };

    TSkyCalibration(Access access, UserMessages& messages, QWidget* parent);

    // The loop's answer to readPosition: nothing when the rotator did not answer.
    void positionRead(const std::optional<RotatorPosition>& position);

    QRadioButton* rbtSun = nullptr;
    QRadioButton* rbtMoon = nullptr;
    QLabel* lblComment = nullptr;
    QLabel* lblBody = nullptr;
    QLabel* lblResult = nullptr;
    QPushButton* btnMeasure = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

signals:
    // The new offsets are in the settings file: the rotator's link takes them once reopened.
    void saved();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateControls();
    Body chosenBody() const;
    void ShowBody();
    void btnMeasureClick();
    void btnSaveClick();
    void ShowResult();

    Access m_access;
    UserMessages& m_messages;
    QTimer* m_bodyTimer = nullptr;
    bool m_waiting = false; // a measurement waits for the rotator's position
    plan::MountOffsets m_old;
    std::optional<plan::MountOffsets> m_new;
};

} // namespace azelin

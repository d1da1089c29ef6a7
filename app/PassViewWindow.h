#pragma once

#include "app/PassViewState.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace azelin {

class PassSkyPlot;
class RotatorDial;

// The window "Pass view": the coming pass on the sky and on the rotator's scales,
// with the plan's mode, the countdown, the slew and any hold or swing. It keeps
// its place and size in the settings file.
class PassViewWindow : public QWidget {
    Q_OBJECT
public:
    PassViewWindow(const QString& settingsFile, QWidget* owner);

    void showState(const PassViewState& state);

    PassSkyPlot* skyPlot = nullptr;
    RotatorDial* dial = nullptr;
    QLabel* lblTarget = nullptr; // what tracking follows
    QLabel* lblPlanMode = nullptr;
    QLabel* lblPointing = nullptr; // the largest error the plan foresees, and the mode's why
    QLabel* lblObstacles = nullptr; // the time behind the horizon and in keep-out zones
    QLabel* lblCountdown = nullptr;
    QLabel* lblDuration = nullptr;
    QLabel* lblSlew = nullptr;
    QLabel* lblWarnings = nullptr;
    QLabel* lblControllerPass = nullptr; // who holds the pass, when the controller does

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void CreateControls();
    void RestorePlace();
    void SavePlace();

    QString m_settingsFile;
};

} // namespace azelin

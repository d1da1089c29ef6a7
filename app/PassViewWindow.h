#pragma once

#include "app/PassViewState.h"

#include <QString>

#include <optional>
#include <QWidget>

class QLabel;
class QPushButton;

namespace azelin {

class PassErrorPlot;
class PassSkyPlot;
class RotatorDial;

// The window "Pass view": the coming pass on the sky and on the rotator's scales,
// with the plan's mode, the countdown, the slew and any hold or swing; the error of
// the pass in hand and the last one over time, with what the rotator's watch found;
// and the speeds measured, with an offer to take them where they differ from the
// set ones. It keeps its place and size in the settings file.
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
    PassErrorPlot* errorPlot = nullptr;
    QLabel* lblWatch = nullptr;  // the alarms of the pass in hand
    QLabel* lblSpeeds = nullptr; // measured beside set
    QPushButton* btnUseSpeeds = nullptr;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void CreateControls();
    void RestorePlace();
    void SavePlace();
    void showWatch(const PassViewState& state);
    void btnUseSpeedsClick();

    QString m_settingsFile;
    // The speeds measured, as offered: an axis not measured keeps its setting.
    std::optional<double> m_offeredAz;
    std::optional<double> m_offeredEl;
    plan::RotatorSpeeds m_offeredAgainst; // the set speeds the offer was made beside
    std::optional<plan::RotatorSpeeds> m_takenWith; // taken while these were set
};

} // namespace azelin

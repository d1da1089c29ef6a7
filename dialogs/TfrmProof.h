#pragma once

#include "dialogs/ProofSpeedStep.h"

#include <QDialog>
#include <QFrame>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace azelin {

// A step panel of the wizard; the wizard tells its panels from its other controls by
// this class.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);
    void setOuterBevel(bool raised);
};

// The calibration wizard: four steps that lead the operator through the trimmer
// adjustments of the controller (azimuth offset and full scale, elevation offset
// and full scale), which send nothing to the controller, and a fifth that turns
// the rotator a known angle, times it from its read-backs and offers the speeds
// for the settings, where the plan times its go-tos by them.
class TfrmProof : public QDialog {
    Q_OBJECT
public:
    // A controller reply for the value boxes, asked at every tick; none when the
    // function is empty or gives nothing, and the boxes then keep their content.
    using ReplySource = std::function<std::optional<QString>()>;

    // What the speed step needs: the rotator to turn, and the settings file the
    // speeds it measured go to. Without it the step measures nothing.
    struct SpeedAccess {
        ProofRotator rotator;
        QString settingsFile;
    };

    explicit TfrmProof(QWidget* parent = nullptr, ReplySource reply = {}, std::optional<SpeedAccess> speed = std::nullopt);

    // What the speed step shows beside its figures.
    enum class SpeedState { NoRotator, Measuring, Measured, Unreadable, LineFailed, NoMotion, ZoneInTheWay, NotSaved, Saved };
    static constexpr SpeedState speedStates[] = {SpeedState::NoRotator, SpeedState::Measuring, SpeedState::Measured,
        SpeedState::Unreadable, SpeedState::LineFailed, SpeedState::NoMotion, SpeedState::ZoneInTheWay, SpeedState::NotSaved,
        SpeedState::Saved};
    static QString speedStateText(SpeedState state);

    // Whether the speeds were written to the settings while the wizard was open.
    bool speedsSaved() const { return m_speedsSaved; }

    QLabel* lblStep = nullptr;
    QLabel* lblComment = nullptr;
    QPushButton* btnGoBack = nullptr;
    QPushButton* btnGoForward = nullptr;
    QPushButton* btnExit = nullptr;
    TPanel* pnlStep1 = nullptr;
    TPanel* pnlStep2 = nullptr;
    TPanel* pnlStep3 = nullptr;
    TPanel* pnlStep4 = nullptr;
    TPanel* pnlStep5 = nullptr;
    QLabel* lblA = nullptr;
    QLabel* lblB = nullptr;
    QLabel* lblC = nullptr;
    QLabel* lblD = nullptr;
    QLabel* lblE = nullptr;
    QLabel* lblF = nullptr;
    QLineEdit* txtA = nullptr;
    QLineEdit* txtB = nullptr;
    QLineEdit* txtC = nullptr;
    QLineEdit* txtD = nullptr;
    QLineEdit* txtE = nullptr;
    QLineEdit* txtF = nullptr;
    QLabel* lblAzSpeed = nullptr;
    QLabel* lblElSpeed = nullptr;
    QLabel* lblSpeedState = nullptr;
    QLineEdit* txtAzSpeed = nullptr;
    QLineEdit* txtElSpeed = nullptr;
    QPushButton* btnMeasure = nullptr;
    QPushButton* btnUseSpeeds = nullptr;
    QTimer* Timer1 = nullptr;

    void done(int result) override;

private:
    void BuildForm();
    void FormCreate();
    void btnGoForwardClick();
    void btnExitClick();
    void Timer1Timer();

    static void FitPanel(TPanel* source, TPanel* target);
    static void FitLabel(const QLabel* source, QLabel* target);
    static void FitEdit(const QLineEdit* source, QLineEdit* target);
    void PlaceButtonsBelowComments();
    void ShowPanel(TPanel* panel);
    void ShowStep(int step, TPanel* panel);
    void ShowStep1();
    void ShowStep2();
    void ShowStep3();
    void ShowStep4();
    void ShowStep5();
    void BuildSpeedPanel();
    void btnMeasureClick();
    void btnUseSpeedsClick();
    void SpeedsMeasured(const MeasuredSpeeds& speeds);
    void SpeedNotMeasured(ProofSpeedStep::Failure failure);

    ReplySource m_reply;
    ProofSpeedStep* m_speedStep = nullptr; // none without a rotator
    QString m_settingsFile;
    std::optional<MeasuredSpeeds> m_measured;
    bool m_speedsSaved = false;
};

} // namespace azelin

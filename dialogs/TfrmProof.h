#pragma once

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
// and full scale). It sends nothing to the controller.
class TfrmProof : public QDialog {
    Q_OBJECT
public:
    // A controller reply for the value boxes, asked at every tick; none when the
    // function is empty or gives nothing, and the boxes then keep their content.
    using ReplySource = std::function<std::optional<QString>()>;

    explicit TfrmProof(QWidget* parent = nullptr, ReplySource reply = {});

    QLabel* lblStep = nullptr;
    QLabel* lblComment = nullptr;
    QPushButton* btnGoBack = nullptr;
    QPushButton* btnGoForward = nullptr;
    QPushButton* btnExit = nullptr;
    TPanel* pnlStep1 = nullptr;
    TPanel* pnlStep2 = nullptr;
    TPanel* pnlStep3 = nullptr;
    TPanel* pnlStep4 = nullptr;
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

    ReplySource m_reply;
};

} // namespace azelin

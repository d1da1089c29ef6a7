#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace azelin {

// The controls of the Options dialog and their places; the behaviour is TOptions'.
class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsForm(QWidget* parent);

    QTabWidget* PageControl1 = nullptr;

    // Tab "Application".
    QComboBox* cmbApp = nullptr;
    QLineEdit* edtInifile = nullptr;
    QPushButton* btnFile1 = nullptr;
    QLineEdit* edtElements = nullptr;
    QPushButton* btnFile2 = nullptr;
    QLineEdit* edtRegKey = nullptr;

    // Tab "Com port".
    QComboBox* cmbPort = nullptr;
    QComboBox* cmbBaudRate = nullptr;
    QComboBox* cmbDataBits = nullptr;
    QComboBox* cmbParityBits = nullptr;
    QComboBox* cmbStopBits = nullptr;
    QComboBox* cmbFlowControl = nullptr;
    // How the controller is reached: "serial" or "rotctld" at the host and port.
    QComboBox* cmbLink = nullptr;
    QLineEdit* edtRotctldHost = nullptr;
    QLineEdit* edtRotctldPort = nullptr;
    // Limits in place of those rotctld reports, minimum and maximum azimuth and
    // elevation; empty: the daemon's.
    QLineEdit* edtRotctldMinAz = nullptr;
    QLineEdit* edtRotctldMaxAz = nullptr;
    QLineEdit* edtRotctldMinEl = nullptr;
    QLineEdit* edtRotctldMaxEl = nullptr;
    // Each pass handed to the controller as a timed table; the serial link only.
    QCheckBox* cbxPassInController = nullptr;

    // Tab "GS232".
    QGroupBox* grpAzimuth = nullptr;
    QRadioButton* rbtAz450 = nullptr;
    QRadioButton* rbtAz360 = nullptr;
    QLineEdit* edtOffset = nullptr;
    QLineEdit* edtElOffset = nullptr;
    QComboBox* cmbSpeed = nullptr;
    QGroupBox* grpElevation = nullptr;
    QRadioButton* rbtEl180 = nullptr;
    QRadioButton* rbtEl90 = nullptr;
    QGroupBox* grpParking = nullptr;
    QLineEdit* edtParkingAz = nullptr;
    QLineEdit* edtParkingEl = nullptr;
    // How a pass across north is driven: by the ranges (overlap for 450°, else flip
    // for 180°), or, with both ranges, whichever of the two points better.
    QComboBox* cmbGsMode = nullptr;
    QLineEdit* edtDeadBand = nullptr;
    QLineEdit* edtReconnectSeconds = nullptr;
    QPushButton* btnGetPosition = nullptr;
    QCheckBox* cbxGoParking = nullptr;

    // Tab "Station": the station's obstacles as "A1-A2:E" zones.
    QLineEdit* edtKeepOut = nullptr;
    QLineEdit* edtHorizon = nullptr;

    // One OK and one Cancel button on each tab, by tab index.
    static constexpr int tabCount = 4;
    QPushButton* btnOk[tabCount] = {};
    QPushButton* btnCancel[tabCount] = {};

private:
    QWidget* addTab(const char* name, const QString& caption);
    void BuildApplicationTab();
    void BuildComPortTab();
    void BuildGs232Tab();
    void BuildStationTab();
    void AddButtons(QWidget* tab, int index);
};

} // namespace azelin

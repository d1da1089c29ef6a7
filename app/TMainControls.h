#pragma once

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QObject;
class QPushButton;
class QTimer;

namespace azelin {

class TSpeedButton;

// The controls of the main window, named as the form names them (each is also the
// widget's object name). Created by CreateControls and owned by the form.
struct TMainControls {
    QFrame* Panel1 = nullptr;
    QLabel* lblYMD = nullptr;
    QGroupBox* grpSatellite = nullptr;
    QLabel* lblSatelliteAz = nullptr;
    QLabel* lblSatelliteEl = nullptr;
    QGroupBox* grpAntenna = nullptr;
    QLabel* lblAntennaAz = nullptr;
    QLabel* lblAntennaEl = nullptr;
    QGroupBox* grpRotator = nullptr;
    QLabel* lblRotatorAz = nullptr;
    QLabel* lblRotatorEl = nullptr;
    QLabel* ImgOverlap = nullptr;
    QLabel* ImgFlipMode = nullptr;
    QLabel* lblAOSAz = nullptr;
    QLabel* ImgGreen = nullptr;
    QLabel* ImgRed = nullptr;
    TSpeedButton* btnTracking = nullptr;
    TSpeedButton* btnStopTracking = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    TSpeedButton* bbLeft = nullptr;
    TSpeedButton* bbDown = nullptr;
    TSpeedButton* bbUp = nullptr;
    TSpeedButton* bbRight = nullptr;
    TSpeedButton* bbOff = nullptr;
    QPushButton* btnTest = nullptr;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* mnuGS232 = nullptr;
    QAction* mnuHelp = nullptr;
    QAction* mnuVersion = nullptr;
    QObject* ActionList1 = nullptr;
    QAction* actExit = nullptr;
    QAction* actGotoParking = nullptr;
    QAction* actOptions = nullptr;
    QAction* actAboutBox = nullptr;
    QAction* actProof = nullptr;
    QAction* actPassView = nullptr;
    // GS232 > Point at: what tracking follows, one checked at a time.
    QMenu* mnuPointAt = nullptr;
    QAction* actPointAtSatellite = nullptr;
    QAction* actPointAtSun = nullptr;
    QAction* actPointAtMoon = nullptr;
    QAction* actSkyCalibration = nullptr; // the offsets measured on the Sun or the Moon

    // Builds the form as designed: places, sizes, captions, pictures and the
    // states the designer gives. Connects nothing.
    void CreateControls(QMainWindow& form);
};

} // namespace azelin

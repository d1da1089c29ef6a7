#pragma once

#include "app/TMainControls.h"
#include "app/TSpeedButton.h"
#include "orbit/DateTime.h"
#include "platform/UserMessages.h"
#include "settings/TXMLIniFile.h"
#include "tracking/RotatorWatch.h"
#include "tracking/TickMessages.h"
#include "tracking/TrackingEvents.h"

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QLabel;

namespace azelin {

class TrackingLoop;

class PassViewWindow;
class TSkyCalibration;
class TOptions;

// The main window: restores and saves its own place in the settings file, carries
// the tracking display and the manual controls, and offers the menu commands.
//
// The tracking loop is its own object (tracking/TrackingLoop.h); the window shows
// what it tells and puts it into words. Behaviour is split by subject: this file's
// .cpp holds creation, activation, closing and Exit; TMainTracking.cpp the tracking
// display; TMainManual.cpp the manual control; TMainDialogs.cpp the commands that
// open dialogs; TMainPassView.cpp the Pass view.
class TMain : public QMainWindow, public TMainControls {
    Q_OBJECT
public:
    // settingsFile: full path of the settings file; messages: where errors are shown.
    TMain(const QString& settingsFile, UserMessages& messages, QWidget* parent = nullptr);
    ~TMain() override;

    // The tracking loop, owned by the window as its Qt parent.
    TrackingLoop* const Loop;

    // The About box and the Options dialog, created once right after the window
    // and kept for the run (TMainDialogs.cpp).
    void CreateDialogs();

    // For unattended stations: tracking goes on by itself, between two ticks as a
    // click would, whenever a tick has predicted a new pass; a start that fails is
    // told on the summary line and tried again, with no box.
    void SetTrackWhenPredicted(bool on);

    bool isDebug = false;

    // Why the window's place could not be saved as it closed, if it could not: the
    // settings file cannot be written, which the program's end must not hide.
    const std::optional<QString>& closeSaveFailure() const { return m_closeSaveFailure; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // How far the window is on its way out. A close that arrives while a handler of
    // ours runs (behind a box it opened, say) waits until that handler has returned.
    enum class Closing { No, Pending, Running, Done };

    // Runs a handler through the standard error report, and carries out a close
    // that arrived while it ran once no handler is running any more.
    void reported(const std::function<void()>& handler);
    void ConnectHandlers();
    bool closeRequested() const { return m_closing != Closing::No; }
    static void CloseModalWindows();

    void FormCreate();
    void FormActivate();
    void StartUpWithoutActivation();
    void FormClose();
    void actExitExecute();
    void btnTestClick();
    void RestorePosition();
    void SavePosition();

    // Tracking display (TMainTracking.cpp): what the loop tells, in the window.
    void ConnectLoop();
    void TrackingStart();
    void TrackingStop();
    void btnTrackingClick(TSpeedButton* sender);
    void ShowParentReading(const TickReading& reading);
    void ShowRotatorReading(const TickReading& reading);
    void ShowPrediction(const PassPrediction& prediction);
    void ShowTracking(bool on);
    void ShowStartFailure(const StartFailure& failure);
    void ShowTickFault(TickPart part, const QString& text);
    void ShowSummaryLine();
    QString RotatorSilenceLine() const;
    static void setText(QLabel* label, const QString& text);

    // Manual control (TMainManual.cpp).
    void bbGroupeDownClick(TSpeedButton* sender);
    void bbGroupUpClick(TSpeedButton* sender);
    void FormKeyDown(QKeyEvent* event);
    void actGotoParkingExecute();
    TSpeedButton::TNotifyEvent DirectionHandler(void (TMain::*handler)(TSpeedButton*));
    // Whether the turn of a direction button could carry the antenna into a keep-out
    // zone before the next read-back tells where it is.
    bool TurnReachesZone(const TSpeedButton* button) const;
    void GuardTurn(const TickReading& reading);
    // The settings' zones that are none, told once.
    void ShowZoneErrors();
    void ShowStationNote(const QString& text);
    void ShowWatchAlarm(const WatchAlarm& alarm);

    // Dialogs (TMainDialogs.cpp).
    bool CheckFirstStartOptions();
    bool ExecuteOptions();
    void actOptionsExecute();
    void actAboutBoxExecute();
    void actProofExecute();

    // What tracking follows, and the calibration on the Sun or the Moon (TMainTarget.cpp).
    void ConnectTarget();
    void ShowTarget(TrackingTarget target);
    QString TargetSummary(const PassPrediction& prediction) const;
    QString SatelliteSummary(const PassPrediction& prediction) const;
    void ShowOnSummaryLine(const QString& text);
    // Elements older than this are told on the summary line.
    static constexpr double kElementsAgeToTellDays = 30;
    void actSkyCalibrationExecute();

    // Pass view (TMainPassView.cpp).
    void actPassViewExecute();
    void UpdatePassView();

    // The loop's: everything the window tells the user passes there.
    TickMessages& m_messages;

    bool Init = false;
    // Settings object of the operation in progress; reset at the end of each one.
    std::unique_ptr<TXMLIniFile> XMlIni;
    QString XmlIniFile;

    QString m_passSummary; // the summary line of the pass, shown again once a fault is over
    // Who holds the pass when the controller does, or that it could not: shown on the
    // summary line in its place until tracking goes on again.
    QString m_controllerNote;
    bool m_overlapRed = false;
    bool m_flipRed = false;
    bool m_waitingToStart = false; // the summary line tells a start that is tried again
    // What keeps the antenna out of the station's zones has to say (a zone of the
    // settings that is none, a turn stopped short of one): shown on the summary line in
    // the pass summary's place until tracking goes on.
    QString m_stationNote;
    QStringList m_zoneErrorsTold;   // each told once, until the settings change
    TSpeedButton* m_turning = nullptr; // the direction button whose turn runs

    int m_handlersRunning = 0;
    bool m_startingUp = false;  // the start-up (and any box or dialog it opened) is in progress
    bool m_activated = false;
    Closing m_closing = Closing::No;
    std::optional<QString> m_closeSaveFailure;

    // Owned by the window as their Qt parent.
    TOptions* Options = nullptr;
    PassViewWindow* PassView = nullptr; // created when first opened
    TSkyCalibration* SkyCalibration = nullptr; // created when first opened
};

} // namespace azelin

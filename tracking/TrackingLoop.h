#pragma once

#include "plan/PassPreview.h"
#include "rotator/ManualMove.h"
#include "rotator/RotatorFailure.h"
#include "rotator/RotatorClient.h"
#include "rotator/RotatorSettings.h"
#include "tracking/PassWatch.h"
#include "tracking/TableSession.h"
#include "tracking/TargetFeed.h"
#include "tracking/TrackedPlan.h"
#include "tracking/TickMessages.h"
#include "tracking/TrackingEvents.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace azelin {

class RotatorLease;
class TOrbit;

// The tracking loop: follows the parent program through its registry values,
// predicts each new pass and, while automatic tracking is on, turns the rotator
// towards the satellite on every tick. It coordinates three parts it owns: the
// target feed (the parent's values, the prediction, the Sun and the Moon), the
// rotator's client (the worker on a thread of its own: the loop asks and is
// answered, and never waits for the controller) and the timed table's session. It
// is the rotator's only client: the window's manual moves and parking, the Options
// dialog's position and the wizard's speed step all go through it. It reopens a lost
// line and plans each pass before its first command. It shows nothing itself: it
// tells what happens through its signals, and its boxes go through `messages()`.
//
// TrackingLoop.cpp holds the start, the stop, the switching of tracking, the plan and
// the preview; TrackingTick.cpp one tick, in its order; TrackingBody.cpp the change of
// target and a body rising or setting; TrackingRotator.cpp the rotator's answers, the
// operator's commands and the wizard's lease; TrackingReconnect.cpp the reopening of
// a lost line; TrackingTable.cpp what the table's session asks of the rotator.
class TrackingLoop : public QObject, private TableSession::Actions {
    Q_OBJECT
public:
    // Runs an event of the loop's own timers and of the rotator's answers; the window
    // passes its own, which holds a close back while the event (and any box it
    // opened) is in progress.
    using EventRunner = std::function<void(const std::function<void()>&)>;

    // settingsFile: full path of the settings file; boxes: where failures are shown.
    TrackingLoop(const QString& settingsFile, UserMessages& boxes, QObject* parent = nullptr);
    ~TrackingLoop() override;

    void setEventRunner(EventRunner runner) { m_runEvent = std::move(runner); }
    // Every message of the loop and of whoever shows its failures passes here.
    TickMessages& messages() { return m_messages; }

    // For unattended stations: tracking goes on by itself whenever a tick has
    // predicted a pass, and again once the rotator answers after a fault.
    void SetTrackWhenPredicted(bool on) { m_trackWhenPredicted = on; }
    // For unattended stations too: a start that fails (the parent program or the
    // controller not there yet) is told without a box and tried again every few
    // seconds until it succeeds, and no fault of the rotator shows a box: each goes
    // to the summary line and the trace, since nobody is there to press it.
    void SetRetryFailedStart(bool on);
    bool retriesFailedStart() const { return m_retryFailedStart; }

    // Reads the settings, opens the parent's key and the rotator's link; the loop
    // runs once the link has answered (`loopStarted`) or tells why not (`startFailed`).
    void TrackingStart();
    void TrackingStop();
    void SetTracking(bool on, TrackingReason why = TrackingReason::Operator);
    // The button: tracking on or off; on a loop whose start failed the start is
    // tried again first, and tracking goes on only if it succeeds.
    void ToggleTracking();
    // A turn by hand from the direction buttons.
    void manual(ManualMove move);
    // Sends the antenna where the settings say it parks now.
    void park();
    // The settings changed (new Options, a calibration saved, speeds measured): the
    // loop stops if it runs, the link is closed without parking, and the loop starts
    // again, opening the link afresh with the settings as they stand now.
    void reopenWithSettings();
    // The rotator, held by the calibration wizard's speed step: the loop stands
    // still until the lease is given back, and starts again then.
    std::unique_ptr<RotatorLease> lease();
    // The close steps: the rotator link is closed (parking first when the settings
    // ask for it), its thread ends within a bound, and the owned objects are freed.
    void CloseTrackingObjects();
    // From now on nothing more runs: the program is ending.
    void setEnding();

    bool Tracking() const { return AutoTracking; }
    bool started() const { return m_loopStarted; }
    // The ticks run.
    bool ticking() const;
    // The interval is 0: the timer never fires, so the loop never ticks.
    bool neverTicks() const;
    // The rotator's link is open, as its last answer said.
    bool linkOpen() const { return m_rotator->linkOpen(); }
    // The rotator's thread has ended: the close steps ran.
    bool rotatorClosed() const;
    bool reconnecting() const { return m_reconnectDeadline.has_value(); }
    // The reconnect time ran out on an unattended station, which never gives up on
    // its rotator: the line is tried again every `retrySeconds()`.
    bool stillTrying() const { return m_stillTrying; }
    int retrySeconds() const;
    // Since when (the PC's local time) the rotator has not answered: its first query
    // left unanswered by silence or a failing line, or its line lost; nothing while
    // it answers. A reply that is not a position is an answer.
    std::optional<QDateTime> unansweredSince() const { return m_unansweredSince; }
    const TOrbit* orbit() const { return m_feed->orbit(); }
    // UT of the parent's values the last tick read.
    TDateTime tickTime() const { return m_feed->tickTime(); }
    // The satellite's direction as last read; nothing while no satellite is selected.
    std::optional<plan::Direction> satellite() const { return m_feed->satellite(); }
    // The satellite's name as last read (before any "[").
    const QString& satelliteName() const { return m_feed->satelliteName(); }
    // The rotator's position as last read; nothing when that query failed.
    std::optional<RotatorPosition> lastPosition() const;
    // What the rotator will be told through the pass: while tracking the plan in
    // force, otherwise the one tracking would follow if it went on now. Worked out
    // off the window's thread: until it is, the one shown before (previewChanged
    // tells when it comes).
    plan::PassPreview preview() const;
    // Whether preview() is worked out from what it is asked for now.
    bool previewCurrent() const;
    // Who holds the pass being tracked, as last told.
    const ControllerPass& controllerPass() const { return m_table.shown(); }
    // The watch over the pass being tracked: its error trace, the last pass's, the
    // speeds measured and where the passes are recorded.
    const PassWatch& passWatch() const { return *m_watch; }
    // The rotator's settings as read where the loop last started.
    const RotatorSettings& rotatorSettings() const { return m_rotatorSettings; }
    // Milliseconds between ticks, and so between the rotator's read-backs; 0: none.
    int tickMs() const;

    // TrackingBody.cpp: what tracking follows. The parent's satellite, or the Sun or
    // the Moon on the parent's clock, planned as a satellite's pass is. An unattended
    // station (SetTrackWhenPredicted) follows the parent whatever is asked here. A
    // change of target switches tracking off.
    void setTarget(TrackingTarget target);
    TrackingTarget target() const { return m_feed->target(); }
    // The pass tracking follows: the parent's satellite's or the body's.
    const Pass& followedPass() const { return m_feed->followedPass(); }
    // The target's direction as last read (whole degrees); nothing while none is known.
    std::optional<plan::Direction> followed() const { return m_feed->followed(); }
    // Where a body stood at the last tick's time; nothing before the first tick.
    std::optional<plan::SkyDirection> bodyDirection(Body body) const { return m_feed->bodyDirection(body); }
    // Asks the rotator for its position alone; `positionRead` answers.
    void readPosition();
    // The same, answered to `answer` alone; nothing when the link is closed or the
    // rotator did not answer.
    void readPosition(std::function<void(const std::optional<RotatorPosition>&)> answer);

signals:
    // The parent's values of a tick, as far as it got, at once.
    void parentRead(const azelin::TickReading& reading);
    // A whole tick's reading, the rotator's position included once the rotator has
    // answered: the parent's values in it may be a tick older than the last told.
    void readingTaken(const azelin::TickReading& reading);
    void passPredicted(const azelin::PassPrediction& prediction);
    void trackingChanged(bool on, azelin::TrackingReason why);
    void passPlanned(const azelin::PassJoin& join);
    // A preview asked for is worked out, or the driver's plan came: preview() has it.
    void previewChanged();
    // A tick's step failed: `text` is what was shown (or would have been, had the
    // fault not lasted or the station been unattended).
    void tickFault(azelin::TickPart part, const QString& text);
    // A tick went through without a fault.
    void tickClean();
    void reconnectingChanged(bool on);
    void startFailed(const azelin::StartFailure& failure);
    // The loop started: the registry key and the link are open, tracking is off.
    void loopStarted();
    // For the window to word and show, through messages().
    void rotatorFailed(const azelin::RotatorFailure& failure);
    void parentFileFailed(azelin::ParentFileFailure failure, const QString& fileName, const QString& satellite);
    void targetChanged(azelin::TrackingTarget target);
    // The answer to readPosition: nothing when the rotator did not answer.
    void positionRead(const std::optional<azelin::RotatorPosition>& position);
    // The pass went to the controller's table, is played or was taken back.
    void controllerPassChanged(const azelin::ControllerPass& pass);
    // What the watch found the rotator doing, as it was found: a stall or a wrong
    // turn has stopped it and ended the pass's tracking, a short range's end has the
    // pass planned again within it, a jump has it taken up from where it stands.
    void watchAlarm(const azelin::WatchAlarm& alarm);
    // The pass record could not be written; tracking goes on.
    void passRecordLost(const QString& path, const QString& reason);

private:
    friend class RotatorLease;

    void runEvent(const std::function<void()>& handler);
    void ReadTrackingSettings();
    void TellSettingsOutOfRange(const QStringList& notes);
    bool failStart(const StartFailure& failure);
    void EnableTimer1();
    void PlanTrackedPass();
    void closeLink();
    void linkStarted();
    // An answer of the rotator, run as the loop's events are; none once the program ends.
    template <typename Done>
    RotatorClient::Answer<Done> inEvent(std::function<void(const Done&)> handle);

    // TrackingTick.cpp
    void Timer1Timer();
    void TrackingDo();
    void PredictPass();
    void AskRotatorForTick();
    void NoPosition();
    void TrackPredictedPass();
    struct PendingTick;
    void OnTickAnswered(const PendingTick& pending, const TickDone& done);
    void ApplyTickAnswer(const TickDone& done);

    // TrackingBody.cpp
    void FollowBody();
    void TellPrediction(const PassPrediction& prediction);

    // TrackingRotator.cpp
    void OnStartOpened(const OpenDone& done);
    void OnPlanned(const PlanDone& done);
    // What the operator asked, the loop's own stop (`stopping`) or tracking's stop.
    enum class Command { Operator, LoopsStop, TrackingsStop };
    void OnCommandDone(const RotatorOutcome& done, Command command);
    void TellFailures(const RotatorOutcome& done);
    RotatorClient::Answer<RotatorOutcome> operatorsCommand();

    // TrackingReconnect.cpp: a lost line is reopened every second for a while (and,
    // on an unattended station, more slowly for good after that), with no boxes, and
    // tracking goes on once it is back.
    enum class LineFault { None, Silent, Lost };
    void OnRotatorFailure(const RotatorFailure& failure);
    void NoteUnanswered();
    bool BeginReconnect();
    void ReconnectTick();
    void OnReopened(const OpenDone& done);
    void EndReconnect();

    // TrackingWatch.cpp: each tick's read-back watched against what the rotator was
    // told, and what an alarm does to tracking.
    void WatchTick(const TickDone& result);
    void OnWatchAlarm(const WatchAlarm& alarm);
    void EndWatchedPass(TrackingReason why);
    PassRecordStart recordStart(const Pass& pass) const;

    // TrackingTable.cpp: what the table's session asks of the rotator.
    void loadTable(const TableSession::Load& load) override;
    void startTable(std::int64_t atMs) override;
    void clearTable() override;
    void showControllerPass(const ControllerPass& pass) override;

    TickMessages m_messages;
    EventRunner m_runEvent;
    QString XmlIniFile;

    // What tracking follows: the parent's values, the prediction, the Sun and the Moon.
    const std::unique_ptr<TargetFeed> m_feed;
    bool AutoTracking = false;
    // The rotator, on its own thread; the loop alone asks it.
    RotatorClient* m_rotator = nullptr;
    // Drives the loop; its interval is the setting /Main/Interval.
    QTimer* Timer1 = nullptr;

    TickReading m_reading;
    bool m_loopStarted = false;
    bool m_ending = false;
    bool m_tickRunning = false; // a tick (and any box it opened) is in progress
    std::optional<RotatorPosition> m_position; // as last read; nothing when that query failed
    bool m_trackWhenPredicted = false;
    bool m_retryFailedStart = false;
    bool m_passPredicted = false; // a tick predicted a pass that tracking can follow
    RotatorSettings m_rotatorSettings; // as read where the loop last started
    QStringList m_toldSettings;        // the settings out of range told so far


    // What the rotator's answers have told of its link.
    std::uint64_t m_starts = 0;        // starts that opened the link
    std::uint64_t m_startOpening = 0;  // the start whose open is on its way; 0 none
    bool m_trackOnStart = false;     // the button asked for tracking while the start was on its way
    // A tick's step on its way to the rotator: what the tick read, and whether its
    // first half (the parent's values and the prediction) went through without a fault.
    struct PendingTick {
        TickReading reading;
        bool clean = true;
    };
    std::shared_ptr<PendingTick> m_tickAsked; // by the tick in progress
    QPointer<RotatorLease> m_lease;

    // The plan of the pass being tracked and the previews.
    TrackedPlan m_plan;
    PreviewPlanner* m_previewPlanner = nullptr;
    TrackedPlan::Shown shownPreview() const;

    QTimer* m_startRetry = nullptr; // tries a failed start again, for an unattended station
    bool m_quietStart = false;      // the start in progress tells its failures without boxes
    std::optional<StartFailure> m_linkFailure;

    int m_silentQueries = 0;
    LineFault m_lineFault = LineFault::None;
    std::optional<QDeadlineTimer> m_reconnectDeadline;
    std::uint64_t m_reopens = 0;      // the reconnect's opens
    bool m_reopening = false;         // one on its way
    bool m_resumeTracking = false;
    bool m_stillTrying = false;
    std::optional<QDateTime> m_unansweredSince;
    QTimer* m_reconnectTimer = nullptr;

    // The controller's timed table.
    TableSession m_table{*this};
    // The watch over the pass being tracked, and its record.
    PassWatch* m_watch = nullptr;
};

// The rotator lent to the calibration wizard's speed step: positions read over and
// over while it is held, in the rotator's own degrees, and go-tos sent as asked.
// Giving it back starts the loop again.
class RotatorLease : public QObject {
    Q_OBJECT
public:
    ~RotatorLease() override;

    // The rotator's own degrees as last read; nothing when that read failed.
    std::optional<plan::Direction> position() const { return m_position; }
    // False when the link is not open.
    bool goTo(plan::Direction rotator);
    void stop();
    // The link is closed when the lease is given back, so that the loop's start
    // opens it with the settings as they stand then (speeds the wizard saved).
    void reopenOnReturn() { m_reopen = true; }

private:
    friend class TrackingLoop;
    explicit RotatorLease(TrackingLoop& loop);
    void askPosition();
    void positionRead(const PositionDone& done);

    TrackingLoop& m_loop;
    std::optional<plan::Direction> m_position;
    bool m_reopen = false;
};

} // namespace azelin

#pragma once

#include "plan/PassPreview.h"
#include "rotator/ManualMove.h"
#include "rotator/RotatorFailure.h"
#include "rotator/RotatorRequest.h"
#include "rotator/RotatorSettings.h"
#include "tracking/ParentClock.h"
#include "tracking/TickMessages.h"
#include "tracking/TrackingEvents.h"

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

class RegistryReader;
class RotatorLease;
class RotatorThread;
class TOrbit;

// The tracking loop: follows the parent program through its registry values,
// predicts each new pass and, while automatic tracking is on, turns the rotator
// towards the satellite on every tick. It owns the registry reader, the orbit
// calculator and the rotator, which runs on a thread of its own: the loop asks and
// is answered, and never waits for the controller. It is the rotator's only client:
// the window's manual moves and parking, the Options dialog's position and the
// wizard's speed step all go through it. It reopens a lost line and plans each pass
// before its first command. It shows nothing itself: it tells what happens through
// its signals, and its boxes go through `messages()`.
//
// TrackingLoop.cpp holds the start, the stop and the switching of tracking;
// TrackingTick.cpp one tick; TrackingRotator.cpp what the rotator answers and the
// operator's commands; TrackingReconnect.cpp the reopening of a lost line.
class TrackingLoop : public QObject {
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
    // Closes the link without parking, so that the next start opens it afresh with
    // the settings as they stand then.
    void closeLink();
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
    bool linkOpen() const { return m_linkOpen; }
    // The rotator's thread has ended: the close steps ran.
    bool rotatorClosed() const;
    bool reconnecting() const { return m_reconnectDeadline.has_value(); }
    const TOrbit* orbit() const { return Orbit.get(); }
    // UT of the parent's values the last tick read.
    TDateTime tickTime() const { return m_tickTime; }
    // The satellite's direction as last read; nothing while no satellite is selected.
    std::optional<plan::Direction> satellite() const;
    // The satellite's name as last read (before any "[").
    const QString& satelliteName() const { return Sat; }
    // The rotator's position as last read; nothing when that query failed.
    std::optional<RotatorPosition> lastPosition() const;
    // What the rotator will be told through the pass: while tracking the plan in
    // force, otherwise the one tracking would follow if it went on now.
    plan::PassPreview preview() const;
    // Who holds the pass being tracked, as last told.
    const ControllerPass& controllerPass() const { return m_controllerPass; }

    // TrackingBody.cpp: what tracking follows. The parent's satellite, or the Sun or
    // the Moon on the parent's clock, planned as a satellite's pass is. An unattended
    // station (SetTrackWhenPredicted) follows the parent whatever is asked here. A
    // change of target switches tracking off.
    void setTarget(TrackingTarget target);
    TrackingTarget target() const { return m_target; }
    // The pass tracking follows: the parent's satellite's or the body's.
    const Pass& followedPass() const;
    // The target's direction as last read (whole degrees); nothing while none is known.
    std::optional<plan::Direction> followed() const;
    // Where a body stood at the last tick's time; nothing before the first tick.
    std::optional<plan::SkyDirection> bodyDirection(Body body) const;
    // Asks the rotator for its position alone; `positionRead` answers.
    void readPosition();

signals:
    // The parent's values of a tick, as far as it got, at once.
    void parentRead(const azelin::TickReading& reading);
    // A whole tick's reading, the rotator's position included once the rotator has
    // answered: the parent's values in it may be a tick older than the last told.
    void readingTaken(const azelin::TickReading& reading);
    void passPredicted(const azelin::PassPrediction& prediction);
    void trackingChanged(bool on, azelin::TrackingReason why);
    void passPlanned(const azelin::PassJoin& join);
    // A tick's step failed: `text` is what was shown (or would have been, had the
    // fault not lasted or the station been unattended).
    void tickFault(azelin::TickStep step, const QString& text);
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

private:
    friend class RotatorLease;

    void runEvent(const std::function<void()>& handler);
    void ReadTrackingSettings();
    void TellSettingsOutOfRange(const QStringList& notes);
    bool failStart(const StartFailure& failure);
    void EnableTimer1();
    void PlanTrackedPass();
    void linkStarted();
    std::uint64_t post(RotatorRequest request);

    // TrackingTick.cpp
    void Timer1Timer();
    void TrackingDo();
    void PredictPass(TDateTime DT);
    void RotatorStep();
    void NoPosition();
    void TrackPredictedPass();
    void OnStepDone(const RotatorResult& result);
    void ApplyStep(const RotatorResult& result);
    QString readParentValue(const char* name) const;

    // TrackingBody.cpp
    void ReadBodies(TDateTime DT);
    void FollowBody(TDateTime DT);
    plan::Direction followedDirection() const;
    bool targetUp() const;
    void TellPrediction(const PassPrediction& prediction);

    // TrackingRotator.cpp
    void OnRotatorDone(const RotatorResult& result);
    void OnStartOpened(const RotatorResult& result);
    void OnCommandDone(const RotatorResult& result);

    // TrackingReconnect.cpp: a lost line is reopened every second for a while, with
    // no boxes, and tracking goes on once it is back.
    enum class LineFault { None, Silent, Lost };
    void OnRotatorFailure(const RotatorFailure& failure);
    bool BeginReconnect();
    void ReconnectTick();
    void OnReopened(const RotatorResult& result);
    void EndReconnect();

    // TrackingTable.cpp: the pass handed to the controller as one timed table.
    void OnTableOpened(const RotatorResult& result);
    void LoadTable(const RotatorRequest& plan);
    void OnTableDone(const RotatorResult& result);
    void HoldStep(RotatorRequest& step);
    void CheckTable(const RotatorResult& result);
    void TakeTableBack(ControllerPass::Reason why);
    void ClearTable();
    void TellControllerPass(const ControllerPass& pass);

    TickMessages m_messages;
    EventRunner m_runEvent;
    QString XmlIniFile;

    std::unique_ptr<RegistryReader> Reg;
    QString RegKey;
    QString ParentInifile;
    QString OrbitalFile;
    QString ParentApp;
    std::int32_t EpochRev = 0;
    std::int32_t EpochRev_P = 0;
    bool AutoTracking = false;
    QString Sat;
    QString Sat_P;
    std::int32_t SatelliteAz = 0;
    std::int32_t SatelliteEl = 0;
    std::unique_ptr<TOrbit> Orbit;
    // The rotator, on its own thread; the loop alone posts to it.
    RotatorThread* m_rotator = nullptr;
    // Drives the loop; its interval is the setting /Main/Interval.
    QTimer* Timer1 = nullptr;

    TickReading m_reading;
    bool m_loopStarted = false;
    bool m_ending = false;
    bool m_tickRunning = false; // a tick (and any box it opened) is in progress
    TDateTime m_tickTime = 0;   // UT of the parent's values the last tick read
    std::optional<RotatorPosition> m_position; // as last read; nothing when that query failed
    bool m_trackWhenPredicted = false;
    bool m_retryFailedStart = false;
    bool m_passPredicted = false; // a tick predicted a pass that tracking can follow
    PassJoin m_plannedJoin;       // how the pass being tracked was joined
    mutable std::optional<plan::PassPreview> m_planPreview; // of the plan in force, once asked for
    std::uint64_t m_planPosted = 0;             // the plan of the pass being tracked, until the driver made it
    std::optional<plan::PassPlan> m_planInForce; // as the driver made it
    RotatorSettings m_rotatorSettings; // as read where the loop last started
    QStringList m_toldSettings;        // the settings out of range told so far

    TrackingTarget m_target = TrackingTarget::ParentSatellite;
    std::optional<Pass> m_bodyPass;     // the followed body's, once found
    TDateTime m_bodyPassFrom = 0;       // the parent's time it was found from
    bool m_bodyPassUp = false;          // the body was up then
    plan::Direction m_bodyDir;          // the followed body's direction at the last tick, whole degrees
    std::optional<plan::SkyDirection> m_sun;  // at the last tick's time
    std::optional<plan::SkyDirection> m_moon;
    std::optional<PassPrediction> m_satellitePrediction; // told again when the parent's satellite is followed again
    std::uint64_t m_positionAsked = 0;    // readPosition's query, until answered

    // What the rotator's answers have told of its link.
    bool m_linkOpen = false;
    plan::TGsMode m_drivenMode = plan::TGsMode::gsNone; // the mode the open link drives passes in
    std::uint64_t m_closePosted = 0; // answers to requests before it tell of a link since closed
    std::uint64_t m_startOpen = 0;   // the start's open, until answered
    std::uint64_t m_stopOfStopping = 0; // the stop the loop's own stop sent: its failure is only logged
    bool m_trackOnStart = false;     // the button asked for tracking while the start was on its way
    // A tick's step on its way to the rotator: what the tick read, and whether its
    // first half (the parent's values and the prediction) went through without a fault.
    struct PendingStep {
        std::uint64_t id = 0;
        TickReading reading;
        bool clean = true;
    };
    std::deque<PendingStep> m_pendingSteps;
    QPointer<RotatorLease> m_lease;

    // With tracking off, the preview of what switching it on would do, and what it was
    // worked out from: the pointing plan runs the rotator through the whole pass, so it
    // is worked out again only when one of those changes, not on every tick.
    struct PreviewInputs {
        std::uint64_t passAndSettings = 0; // counts new passes and settings read
        plan::TGsMode mode = plan::TGsMode::gsNone;
        PassJoin join;
        friend bool operator==(const PreviewInputs& a, const PreviewInputs& b)
        {
            const auto sameJoin = [](const std::optional<TrackPoint>& x, const std::optional<TrackPoint>& y) {
                return x.has_value() == y.has_value()
                    && (!x || (x->Time == y->Time && x->Azimuth == y->Azimuth && x->Elevation == y->Elevation));
            };
            return a.passAndSettings == b.passAndSettings && a.mode == b.mode && a.join.readBack == b.join.readBack
                && sameJoin(a.join.joined, b.join.joined);
        }
    };
    std::uint64_t m_passAndSettings = 0;
    mutable std::optional<std::pair<PreviewInputs, plan::PassPreview>> m_offPreview;

    QTimer* m_startRetry = nullptr; // tries a failed start again, for an unattended station
    bool m_quietStart = false;      // the start in progress tells its failures without boxes
    std::optional<StartFailure> m_linkFailure;

    int m_silentQueries = 0;
    LineFault m_lineFault = LineFault::None;
    std::optional<QDeadlineTimer> m_reconnectDeadline;
    std::uint64_t m_reopen = 0; // the reconnect's open, until answered
    bool m_resumeTracking = false;
    QTimer* m_reconnectTimer = nullptr;

    // The controller's timed table.
    ParentClock m_parentClock;
    bool m_keepsTables = false;       // learnt at the link's last open
    bool m_tableStored = false;       // the open found a table stored, perhaps playing: no stop for it
    bool m_toldNotKept = false;       // a controller without the table is told once
    std::uint64_t m_tableLoad = 0;    // the load on its way
    std::optional<plan::TimedTable> m_table; // the table the controller holds for the pass
    bool m_tableStartPosted = false;
    int m_tableOffTicks = 0;          // ticks in a row with the pair in force off the parent's clock
    bool m_streamRest = false;        // taken back: the rest of the pass is streamed
    ControllerPass m_controllerPass;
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
    void positionRead(const RotatorResult& result);

    TrackingLoop& m_loop;
    std::optional<plan::Direction> m_position;
    bool m_reopen = false;
};

} // namespace azelin

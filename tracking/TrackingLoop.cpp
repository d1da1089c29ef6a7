#include "tracking/TrackingLoop.h"

#include "platform/RegistryHive.h"
#include "platform/StandardErrorReport.h"
#include "platform/Trace.h"
#include "settings/SettingRanges.h"
#include "settings/SettingsAccess.h"
#include "tracking/PassJoin.h"

#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

namespace azelin {

namespace {

// How often an unattended station tries a start that failed (the parent program
// not running yet, the controller not plugged in).
constexpr int startRetryMs = 3000;
// How long the close waits for the rotator's thread: parking, its wait and the
// farewell, behind whatever request is still on the line.
constexpr int closeBoundMs = 8000;

} // namespace

TrackingLoop::TrackingLoop(const QString& settingsFile, UserMessages& boxes, QObject* parent)
    : QObject(parent)
    , m_messages(boxes)
    , XmlIniFile(settingsFile)
    , m_feed(std::make_unique<TargetFeed>(registryFolderBeside(settingsFile)))
{
    qRegisterMetaType<TickReading>();
    qRegisterMetaType<PassPrediction>();
    qRegisterMetaType<StartFailure>();
    qRegisterMetaType<PassJoin>();
    qRegisterMetaType<TrackingTarget>();
    qRegisterMetaType<ControllerPass>();
    m_messages.setOnTickFault([this](TickPart part, const QString& text) { emit tickFault(part, text); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { runEvent([this] { Timer1Timer(); }); });

    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setObjectName(QStringLiteral("ReconnectTimer"));
    m_reconnectTimer->setInterval(1000);
    connect(m_reconnectTimer, &QTimer::timeout, this, [this] { runEvent([this] { ReconnectTick(); }); });

    m_startRetry = new QTimer(this);
    m_startRetry->setObjectName(QStringLiteral("StartRetryTimer"));
    m_startRetry->setSingleShot(true);
    m_startRetry->setInterval(startRetryMs);
    connect(m_startRetry, &QTimer::timeout, this, [this] { runEvent([this] { TrackingStart(); }); });

    m_previewPlanner = new PreviewPlanner(this);
    connect(m_previewPlanner, &PreviewPlanner::workedOut, this, [this](std::uint64_t number, const plan::PassPreview& preview) {
        if (m_plan.workedOut(number, preview))
            emit previewChanged();
    });

    m_rotator = new RotatorClient(this);
    m_watch = new PassWatch(settingsFile, this);
    connect(m_watch, &PassWatch::recordLost, this, &TrackingLoop::passRecordLost);
}

TrackingLoop::~TrackingLoop() = default;

void TrackingLoop::runEvent(const std::function<void()>& handler)
{
    if (m_runEvent)
        m_runEvent(handler);
    else
        runReported(m_messages, handler);
}

void TrackingLoop::SetRetryFailedStart(bool on)
{
    m_retryFailedStart = on;
    m_messages.setUnattended(on);
}

void TrackingLoop::setEnding()
{
    m_ending = true;
    m_messages.setEnding();
    m_startRetry->stop();
}

template <typename Done>
RotatorClient::Answer<Done> TrackingLoop::inEvent(std::function<void(const Done&)> handle)
{
    return [this, handle = std::move(handle)](const Done& done) {
        if (!m_ending)
            runEvent([&] { handle(done); });
    };
}

template RotatorClient::Answer<RotatorOutcome> TrackingLoop::inEvent(std::function<void(const RotatorOutcome&)>);
template RotatorClient::Answer<OpenDone> TrackingLoop::inEvent(std::function<void(const OpenDone&)>);
template RotatorClient::Answer<TickDone> TrackingLoop::inEvent(std::function<void(const TickDone&)>);
template RotatorClient::Answer<PlanDone> TrackingLoop::inEvent(std::function<void(const PlanDone&)>);
template RotatorClient::Answer<TableDone> TrackingLoop::inEvent(std::function<void(const TableDone&)>);
template RotatorClient::Answer<PositionDone> TrackingLoop::inEvent(std::function<void(const PositionDone&)>);

bool TrackingLoop::rotatorClosed() const
{
    return m_rotator->finished();
}

bool TrackingLoop::ticking() const
{
    return Timer1->isActive();
}

bool TrackingLoop::neverTicks() const
{
    return Timer1->interval() == 0;
}

int TrackingLoop::tickMs() const
{
    return Timer1->interval();
}

// A line that is gone must not keep the close from ending the rotator's thread; the
// failed park (or farewell) is logged, since nobody is left to read a box.
void TrackingLoop::CloseTrackingObjects()
{
    m_startRetry->stop();
    Timer1->stop();
    m_reconnectTimer->stop();
    if (!m_rotator->finished()) {
        // A settings file that no longer reads closes the link without parking.
        requests::Close close{std::nullopt, true};
        runLogged("Reading where to park", [&] { close.parking = readParkingSettings(XmlIniFile); });
        if (close.parking && parkingZone(*close.parking, m_rotatorSettings)) {
            traceText(QStringLiteral("Not parked: the parking position is in a keep-out zone"));
            close.parking->go = false;
        }
        m_rotator->finish(close, closeBoundMs);
    }
    m_feed->close();
}

// On an unattended station a start that fails shows no box and is tried again
// every few seconds: the parent program or the controller may simply not be there
// yet. The link's open is the rotator's to answer; the loop runs from its answer.
void TrackingLoop::TrackingStart()
{
    trace("TrackingStart");
    m_startRetry->stop();
    m_loopStarted = false;
    m_startOpening = 0;
    ReadTrackingSettings();
    if (const std::optional<StartFailure> failure = m_feed->open()) {
        failStart(*failure);
        return;
    }
    // A close that came behind a box above ends the program; no line is opened for it.
    if (m_ending)
        return;
    m_linkFailure.reset();
    if (linkOpen()) {
        linkStarted();
        return;
    }
    m_quietStart = m_retryFailedStart;
    const std::uint64_t start = m_startOpening = ++m_starts;
    m_rotator->open(m_rotatorSettings, false, inEvent<OpenDone>([this, start](const OpenDone& done) {
        if (start != m_startOpening)
            return;
        m_startOpening = 0;
        OnStartOpened(done);
    }));
}

void TrackingLoop::linkStarted()
{
    SetTracking(false, TrackingReason::LoopStarted);
    m_loopStarted = true;
    emit loopStarted();
    if (neverTicks())
        traceText(QStringLiteral("The loop does not tick: /Main/Interval is 0"));
    // The first position at once, not one interval later.
    EnableTimer1();
    if (Timer1->isActive())
        QTimer::singleShot(0, this, [this] { runEvent([this] { Timer1Timer(); }); });
    if (std::exchange(m_trackOnStart, false))
        SetTracking(true, TrackingReason::Operator);
}

bool TrackingLoop::failStart(const StartFailure& failure)
{
    if (std::exchange(m_trackOnStart, false))
        emit trackingChanged(false, TrackingReason::Operator);
    emit startFailed(failure);
    // Without a box nobody hears of it but the summary line, so the trace keeps it too;
    // with boxes the trace holds only the handlers, as always.
    if (m_retryFailedStart && !m_ending) {
        traceText(QStringLiteral("The loop did not start; trying again"));
        m_startRetry->start();
    }
    return false;
}

void TrackingLoop::ReadTrackingSettings()
{
    namespace main_keys = settings::main_window;
    TXMLIniFile XMlIni(XmlIniFile);
    TellSettingsOutOfRange(settings::outOfRangeNotes(XMlIni));
    // Qt takes 0 ms as "as often as possible"; here 0 means the timer never fires.
    Timer1->setInterval(settings::read(XMlIni, main_keys::Interval));
    m_feed->readSettings(XMlIni);
    m_rotatorSettings = readRotatorSettings(XmlIniFile);
    m_table.configure({m_rotatorSettings.passInController, m_rotatorSettings.plan.deadBand, m_rotatorSettings.serial.baudRate});
    m_watch->configure(m_rotatorSettings, settings::read(XMlIni, settings::pass_record::Keep));
    m_plan.inputsChanged();
}

// Each is read as its key's default, and told once a run: with a box to the operator,
// in the trace on a station nobody watches.
void TrackingLoop::TellSettingsOutOfRange(const QStringList& notes)
{
    for (const QString& note : notes) {
        if (m_toldSettings.contains(note))
            continue;
        m_toldSettings << note;
        if (m_retryFailedStart)
            traceText(QStringLiteral("Settings: ") + note);
        else
            m_messages.show(MessageIcon::Error, note);
    }
}

void TrackingLoop::EnableTimer1()
{
    if (Timer1->interval() > 0)
        Timer1->start();
    else
        Timer1->stop();
}

void TrackingLoop::SetTracking(bool on, TrackingReason why)
{
    trace("SetTracking");
    if (on && !m_feed->targetUp()) {
        on = false;
        why = TrackingReason::BelowHorizon;
    }
    AutoTracking = on;
    // A table the open found is neither stopped nor cleared before tracking decides
    // on it: the stop would end a pass the controller may be holding.
    const bool keepTable = why == TrackingReason::LoopStarted && m_table.foundStored();
    if (on) {
        PlanTrackedPass();
        EnableTimer1();
    } else {
        EndWatchedPass(why);
        if (!keepTable)
            m_table.clear(AutoTracking, linkOpen());
    }
    if (!on && linkOpen() && !keepTable) {
        const Command command = why == TrackingReason::LoopStopped ? Command::LoopsStop : Command::TrackingsStop;
        m_rotator->stop(inEvent<RotatorOutcome>([this, command](const RotatorOutcome& done) { OnCommandDone(done, command); }));
    }
    emit trackingChanged(on, why);
}

// The rotator's path is planned for the whole pass before its first command, as
// joinPass says. Without a predicted pass every command follows on from the
// rotator's position.
void TrackingLoop::PlanTrackedPass()
{
    std::optional<plan::Direction> readBack;
    if (m_position)
        readBack = m_position->rotator;
    requests::Plan request;
    request.pass = followedPass();
    request.readBack = readBack;
    PassJoin join{std::nullopt, readBack};
    if (!request.pass.Aos) {
        request.how = requests::PlanHow::OnFromRotator;
    } else {
        join = joinPass(tickTime(), m_feed->followedDirection(), readBack);
        // A pass that is over keeps the fixed rule until the next one is predicted.
        request.how = trackToFollow(request.pass, join).empty() ? requests::PlanHow::FixedRule : requests::PlanHow::Pointing;
        request.joined = join.joined;
        request.readBack = join.joined ? readBack : std::nullopt;
    }
    request.withinRange = m_watch->withinRange();
    const std::uint64_t planned = m_plan.planned(join);
    // The pass is watched from its plan on: what the rotator was told is judged by it.
    std::optional<PassRecordStart> watched;
    if (request.how == requests::PlanHow::Pointing)
        watched = recordStart(request.pass);
    m_rotator->plan(request, inEvent<PlanDone>([this, planned, watched](const PlanDone& done) {
        if (done.plan && m_plan.made(planned, *done.plan))
            emit previewChanged();
        if (done.plan && watched && AutoTracking) {
            PassRecordStart start = *watched;
            start.forecast = done.plan->forecast;
            m_watch->planned(start);
        }
        TellFailures(done);
    }));
    if (request.how == requests::PlanHow::Pointing)
        m_table.planned(request.pass, request.joined, tickTime(), m_feed->clock(), linkOpen());
    emit passPlanned(join);
}

// The timer goes off even when stopping the rotator fails, so a dead line never
// keeps the loop running after the window closed.
void TrackingLoop::TrackingStop()
{
    trace("TrackingStop");
    m_startRetry->stop();
    m_startOpening = 0;
    m_trackOnStart = false;
    const auto stopTimer = qScopeGuard([this] { Timer1->stop(); });
    if (reconnecting())
        EndReconnect();
    SetTracking(false, TrackingReason::LoopStopped);
}

// The way in cannot depend on the old line: with the line gone, stopping the rotator
// fails, and so does the farewell of its close. Both are logged and the link counts
// as closed either way.
void TrackingLoop::reopenWithSettings()
{
    const bool runs = Timer1->isActive() || AutoTracking || m_startOpening != 0 || reconnecting() || m_startRetry->isActive();
    if (runs)
        runLogged("Stopping the rotator", [this] { TrackingStop(); });
    closeLink();
    TrackingStart();
}

void TrackingLoop::ToggleTracking()
{
    if (reconnecting()) {
        m_resumeTracking = !m_resumeTracking;
        traceText(m_resumeTracking ? QStringLiteral("Tracking goes on once the line is back")
                                   : QStringLiteral("Tracking stays off once the line is back"));
        return;
    }
    if (!AutoTracking && !m_loopStarted) {
        if (m_startOpening == 0)
            TrackingStart();
        if (!m_loopStarted) {
            // Tracking goes on once the start's open is answered, if it opens.
            m_trackOnStart = m_startOpening != 0;
            if (!m_trackOnStart)
                emit trackingChanged(false, TrackingReason::Operator);
            return;
        }
    }
    SetTracking(!AutoTracking, TrackingReason::Operator);
}

std::optional<RotatorPosition> TrackingLoop::lastPosition() const
{
    return m_position;
}

plan::PassPreview TrackingLoop::preview() const
{
    return shownPreview().preview;
}

bool TrackingLoop::previewCurrent() const
{
    return shownPreview().current;
}

TrackedPlan::Shown TrackingLoop::shownPreview() const
{
    if (!orbit())
        return {{}, true};
    // A rotator whose limits cannot take the set mode is driven in normal mode, and
    // the preview shows what that costs.
    plan::PreviewSettings settings = m_rotatorSettings.plan;
    if (linkOpen())
        settings.mode = m_watch->withinRange().value_or(m_rotator->drivenMode());
    std::optional<plan::Direction> rotator;
    if (m_position)
        rotator = m_position->rotator;
    return m_plan.preview(followedPass(), settings, AutoTracking, joinPass(tickTime(), m_feed->followedDirection(), rotator),
                          *m_previewPlanner);
}

} // namespace azelin

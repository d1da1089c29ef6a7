#include "tracking/TrackingLoop.h"

#include "orbit/TOrbit.h"
#include "parent/TOrbitFiles.h"
#include "platform/RegistryHive.h"
#include "platform/RegistryReader.h"
#include "platform/StandardErrorReport.h"
#include "platform/Trace.h"
#include "rotator/RotatorWorker.h"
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
{
    qRegisterMetaType<TickReading>();
    qRegisterMetaType<PassPrediction>();
    qRegisterMetaType<StartFailure>();
    qRegisterMetaType<PassJoin>();
    qRegisterMetaType<TrackingTarget>();
    qRegisterMetaType<ControllerPass>();
    m_messages.setOnTickFault([this](TickStep step, const QString& text) { emit tickFault(step, text); });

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

    Reg = std::make_unique<RegistryReader>(registryFolderBeside(XmlIniFile), RegistryRoot::CurrentUser);
    Orbit = std::make_unique<TOrbit>();
    m_rotator = new RotatorThread(this);
    connect(m_rotator, &RotatorThread::done, this,
            [this](const RotatorResult& result) { runEvent([this, result] { OnRotatorDone(result); }); });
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

std::uint64_t TrackingLoop::post(RotatorRequest request)
{
    if (request.kind == RotatorRequest::Kind::Close)
        m_linkOpen = false;
    const std::uint64_t id = m_rotator->post(request);
    if (request.kind == RotatorRequest::Kind::Close)
        m_closePosted = id;
    return id;
}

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

// A line that is gone must not keep the close from ending the rotator's thread; the
// failed park (or farewell) is logged, since nobody is left to read a box.
void TrackingLoop::CloseTrackingObjects()
{
    m_startRetry->stop();
    Timer1->stop();
    m_reconnectTimer->stop();
    if (!m_rotator->finished()) {
        // A settings file that no longer reads closes the link without parking.
        RotatorRequest close{RotatorRequest::Kind::Close};
        close.clearTable = true;
        runLogged("Reading where to park", [&] { close.parking = readParkingSettings(XmlIniFile); });
        m_linkOpen = false;
        m_rotator->finish(close, closeBoundMs);
    }
    Reg.reset();
    Orbit.reset();
}

// On an unattended station a start that fails shows no box and is tried again
// every few seconds: the parent program or the controller may simply not be there
// yet. The link's open is the rotator's to answer; the loop runs from its answer.
void TrackingLoop::TrackingStart()
{
    trace("TrackingStart");
    m_startRetry->stop();
    m_loopStarted = false;
    m_startOpen = 0;
    ReadTrackingSettings();
    if (const auto failure = SetObsPoint(*Orbit, ParentApp, ParentInifile)) {
        failStart({StartFailure::Kind::ObserverUnreadable, failure, ParentInifile});
        return;
    }
    Reg->closeKey();
    Reg->setRootKey(RegistryRoot::CurrentUser);
    if (!Reg->openKeyReadOnly(RegKey)) {
        failStart({StartFailure::Kind::RegistryKeyMissing, std::nullopt, RegKey});
        return;
    }
    // A close that came behind a box above ends the program; no line is opened for it.
    if (m_ending)
        return;
    m_linkFailure.reset();
    if (m_linkOpen) {
        linkStarted();
        return;
    }
    m_quietStart = m_retryFailedStart;
    RotatorRequest open{RotatorRequest::Kind::Open};
    open.settings = m_rotatorSettings;
    m_startOpen = post(open);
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
    namespace app_keys = settings::app;
    TXMLIniFile XMlIni(XmlIniFile);
    TellSettingsOutOfRange(settings::outOfRangeNotes(XMlIni));
    // Qt takes 0 ms as "as often as possible"; here 0 means the timer never fires.
    Timer1->setInterval(settings::read(XMlIni, main_keys::Interval));
    ParentApp = settings::read(XMlIni, app_keys::App);
    ParentInifile = settings::read(XMlIni, app_keys::Inifile);
    OrbitalFile = settings::read(XMlIni, app_keys::Elements);
    RegKey = settings::read(XMlIni, app_keys::RegKey);
    m_rotatorSettings = readRotatorSettings(XmlIniFile);
    ++m_passAndSettings;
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
    if (on && !targetUp()) {
        on = false;
        why = TrackingReason::BelowHorizon;
    }
    AutoTracking = on;
    // A table the open found is neither stopped nor cleared before tracking decides
    // on it: the stop would end a pass the controller may be holding.
    const bool keepTable = why == TrackingReason::LoopStarted && m_tableStored;
    if (on) {
        PlanTrackedPass();
        EnableTimer1();
    } else if (!keepTable) {
        ClearTable();
    }
    if (!on && m_linkOpen && !keepTable) {
        const std::uint64_t stop = post(RotatorRequest{RotatorRequest::Kind::Stop});
        if (why == TrackingReason::LoopStopped)
            m_stopOfStopping = stop;
    }
    emit trackingChanged(on, why);
}

// The rotator's path is planned for the whole pass before its first command, as
// joinPass says. Without a predicted pass every command follows on from the
// rotator's position.
void TrackingLoop::PlanTrackedPass()
{
    m_planPreview.reset();
    m_planInForce.reset();
    std::optional<plan::Direction> readBack;
    if (m_position)
        readBack = m_position->rotator;
    RotatorRequest request{RotatorRequest::Kind::Plan};
    request.pass = followedPass();
    request.readBack = readBack;
    if (!request.pass.Aos) {
        m_plannedJoin = PassJoin{std::nullopt, readBack};
        request.how = RotatorRequest::PlanHow::FollowOn;
    } else {
        m_plannedJoin = joinPass(m_tickTime, followedDirection(), readBack);
        // A pass that is over keeps the fixed rule until the next one is predicted.
        request.how = trackToFollow(request.pass, m_plannedJoin).empty() ? RotatorRequest::PlanHow::FixedRule
                                                                          : RotatorRequest::PlanHow::Pointing;
        request.joined = m_plannedJoin.joined;
        request.readBack = m_plannedJoin.joined ? readBack : std::nullopt;
    }
    m_planPosted = post(request);
    if (request.how == RotatorRequest::PlanHow::Pointing)
        LoadTable(request);
    emit passPlanned(m_plannedJoin);
}

// The timer goes off even when stopping the rotator fails, so a dead line never
// keeps the loop running after the window closed.
void TrackingLoop::TrackingStop()
{
    trace("TrackingStop");
    m_startRetry->stop();
    m_startOpen = 0;
    m_trackOnStart = false;
    const auto stopTimer = qScopeGuard([this] { Timer1->stop(); });
    if (reconnecting())
        EndReconnect();
    SetTracking(false, TrackingReason::LoopStopped);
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
        if (m_startOpen == 0)
            TrackingStart();
        if (!m_loopStarted) {
            // Tracking goes on once the start's open is answered, if it opens.
            m_trackOnStart = m_startOpen != 0;
            if (!m_trackOnStart)
                emit trackingChanged(false, TrackingReason::Operator);
            return;
        }
    }
    SetTracking(!AutoTracking, TrackingReason::Operator);
}

std::optional<plan::Direction> TrackingLoop::satellite() const
{
    if (Sat.isEmpty())
        return std::nullopt;
    return plan::Direction{SatelliteAz, SatelliteEl};
}

std::optional<RotatorPosition> TrackingLoop::lastPosition() const
{
    return m_position;
}

plan::PassPreview TrackingLoop::preview() const
{
    if (!Orbit)
        return {};
    // A rotator whose limits cannot take the set mode is driven in normal mode, and
    // the preview shows what that costs.
    plan::PreviewSettings settings = m_rotatorSettings.plan;
    if (m_linkOpen)
        settings.mode = m_drivenMode;
    const Pass& pass = followedPass();
    // The plan in force stays as it was made until tracking goes on again: its
    // preview is the driver's own plan, not the pass planned a second time, and it is
    // worked out once, not on every tick. Until the driver's plan is there, it is
    // worked out as the driver works it out.
    if (AutoTracking) {
        if (m_planInForce) {
            if (!m_planPreview)
                m_planPreview = plan::previewPlanned(pass, *m_planInForce, settings, m_plannedJoin.readBack, m_plannedJoin.joined);
            return *m_planPreview;
        }
        return plan::previewPass(pass, settings, m_plannedJoin.readBack, m_plannedJoin.joined);
    }
    std::optional<plan::Direction> rotator;
    if (m_position)
        rotator = m_position->rotator;
    const PreviewInputs inputs{m_passAndSettings, settings.mode, joinPass(m_tickTime, followedDirection(), rotator)};
    if (!m_offPreview || !(m_offPreview->first == inputs))
        m_offPreview.emplace(inputs, plan::previewPass(pass, settings, inputs.join.readBack, inputs.join.joined));
    return m_offPreview->second;
}

} // namespace azelin

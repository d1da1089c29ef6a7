#include "tracking/TrackingLoop.h"

#include "orbit/TOrbit.h"
#include "orbit/TimeConversions.h"
#include "parent/ObserverIni.h"
#include "parent/ParentPrograms.h"
#include "parent/ParentValues.h"
#include "parent/TOrbitFiles.h"
#include "platform/RegistryReader.h"
#include "platform/StandardErrorReport.h"
#include "platform/Trace.h"
#include "rotator/ControllerKind.h"
#include "rotator/EComPort.h"

#include <QLocale>
#include <QScopeGuard>

// One tick of the loop, in two halves: the parent's values and a new pass when the
// satellite or its orbit number changed, at once; then the rotator's position and,
// while tracking, the go-to, when the rotator has answered the tick's step.

namespace azelin {

// A message box opened by a tick runs its own event loop, in which the timer keeps
// firing; those ticks are skipped until the box is closed. The tick's errors are
// reported here, while the tick still counts as running, so that a fault that
// lasts is told once.
void TrackingLoop::Timer1Timer()
{
    if (m_tickRunning || m_ending || !Orbit)
        return;
    m_tickRunning = true;
    m_messages.beginTick();
    const std::size_t stepsBefore = m_pendingSteps.size();
    runReported(m_messages, [this] { TrackingDo(); });
    const bool stepPosted = m_pendingSteps.size() > stepsBefore;
    const bool clean = m_messages.endTick();
    emit parentRead(m_reading);
    if (stepPosted) {
        m_pendingSteps.back().clean = clean;
    } else {
        // The tick ended before the rotator, or asked nothing of it: told as it is.
        emit readingTaken(m_reading);
        if (clean)
            emit tickClean();
    }
    m_tickRunning = false;
    TrackPredictedPass();
}

// Only a pass with elements and an AOS is followed: without them there is no plan
// that keeps the antenna clear of its stop. It waits for a tick that read the
// rotator's position, on which the plan goes on from where the rotator stands.
void TrackingLoop::TrackPredictedPass()
{
    if (AutoTracking)
        m_passPredicted = false;
    if (!m_trackWhenPredicted || !m_passPredicted || !m_loopStarted || !m_position || reconnecting() || m_ending)
        return;
    m_passPredicted = false;
    trace("TrackPredictedPass");
    SetTracking(true, TrackingReason::PassPredicted);
}

QString TrackingLoop::readParentValue(const char* name) const
{
    return Reg->readString(QString::fromLatin1(name));
}

void TrackingLoop::TrackingDo()
{
    namespace names = parent::value_names;
    trace("TrackingDo");
    m_reading = TickReading{};
    m_messages.enterStep(TickStep::ParentValues);
    const QLocale locale = QLocale::system();
    Sat = parent::satelliteName(readParentValue(names::Satellite));
    EpochRev = parent::publishesRevolution(ParentApp) ? parent::parentInteger(readParentValue(names::Revolution)) : 0;
    const TDateTime DT = MJDToDateTime(parent::parentMjd(readParentValue(names::MJD), locale));
    m_tickTime = DT;
    m_parentClock.observe(steadyMs(), DT);
    m_reading.time = DT;
    m_reading.satellite = Sat;
    SatelliteAz = parent::parentAzimuth(readParentValue(names::Azimuth), locale);
    SatelliteEl = parent::parentElevation(readParentValue(names::Elevation), locale);
    m_reading.satelliteDir = plan::Direction{SatelliteAz, SatelliteEl};
    ReadBodies(DT);

    // The revolution number turns at the ascending node, which can pass while the
    // satellite is up: that pass goes on to its LOS command (at elevation 0), and
    // the next is predicted once the satellite is below the horizon.
    m_messages.enterStep(TickStep::Prediction);
    if (Sat != Sat_P || (EpochRev != EpochRev_P && SatelliteEl < 0))
        PredictPass(DT);
    FollowBody(DT);

    RotatorStep();
}

void TrackingLoop::PredictPass(TDateTime DT)
{
    Sat_P = Sat;
    EpochRev_P = EpochRev;
    if (AutoTracking && m_target == TrackingTarget::ParentSatellite)
        SetTracking(false, TrackingReason::NewPass);
    const auto failure = SetOrbitaEle(*Orbit, OrbitalFile, Sat);
    if (failure)
        emit parentFileFailed(*failure, OrbitalFile, Sat);
    Orbit->CalcAosLos(DT);
    ++m_passAndSettings;
    m_passPredicted = !failure && Orbit->PassFound().Aos.has_value();
    const Pass& found = Orbit->PassFound();
    TellPrediction(PassPrediction{TrackingTarget::ParentSatellite, Sat, !failure, Orbit->AosAz(), Orbit->MaxAz(),
                                  Orbit->MaxEl(), Orbit->LosAz(), m_passPredicted, std::nullopt, found.Aos.has_value(),
                                  found.Los.has_value(), failure ? 0 : DT - Orbit->KeplerEle().Epoch});
}

// The rotator is asked for its position and, while tracking, given the satellite's
// direction; the tick goes on when it answers. A step still waiting for the rotator
// is replaced by this one.
void TrackingLoop::RotatorStep()
{
    m_reading.rotatorAsked = true;
    if (!m_linkOpen) {
        m_messages.enterStep(TickStep::Rotator);
        NoPosition();
        return;
    }
    RotatorRequest step{RotatorRequest::Kind::Step};
    step.satellite = followedDirection();
    step.at = m_tickTime;
    step.tracking = AutoTracking;
    HoldStep(step);
    m_pendingSteps.push_back({post(step), m_reading, true});
}

// Without a position the antenna is not followed; an unattended station takes the
// pass up again once the rotator answers.
void TrackingLoop::NoPosition()
{
    m_position.reset();
    if (!AutoTracking)
        return;
    SetTracking(false, TrackingReason::NoPosition);
    const Pass& pass = Orbit->PassFound();
    if (m_trackWhenPredicted && pass.Aos && (!pass.Los || *pass.Los > m_tickTime))
        m_passPredicted = true;
}

// The second half of a tick. Steps the rotator never took (a newer one replaced
// them) are gone without an answer, and so is one answered while a box of another
// tick is up: ticks go by without running then.
void TrackingLoop::OnStepDone(const RotatorResult& result)
{
    while (!m_pendingSteps.empty() && m_pendingSteps.front().id < result.id)
        m_pendingSteps.pop_front();
    if (m_pendingSteps.empty() || m_pendingSteps.front().id != result.id || m_ending)
        return;
    if (m_tickRunning) {
        m_pendingSteps.pop_front();
        return;
    }
    const PendingStep pending = m_pendingSteps.front();
    m_pendingSteps.pop_front();
    m_reading = pending.reading;
    m_tickRunning = true;
    m_messages.beginTick(TickStep::Rotator);
    runReported(m_messages, [&] { ApplyStep(result); });
    const bool clean = m_messages.endTick() && pending.clean;
    m_tickRunning = false;
    emit readingTaken(m_reading);
    if (clean)
        emit tickClean();
    TrackPredictedPass();
}

void TrackingLoop::ApplyStep(const RotatorResult& result)
{
    if (result.expired) {
        m_reading.rotatorAsked = false;
        return;
    }
    m_lineFault = LineFault::None;
    for (const RotatorFailure& failure : result.failures)
        OnRotatorFailure(failure);
    m_position = result.position;
    if (m_position) {
        m_silentQueries = 0;
        m_reading.position = m_position;
    } else {
        // With reconnecting on, a line that failed or fell silent is waited out:
        // tracking goes on once it is back.
        if (m_lineFault != LineFault::None) {
            if (m_lineFault == LineFault::Lost
                || m_silentQueries >= controllerKind(m_rotatorSettings.link).silentQueriesThatLoseTheLine)
                BeginReconnect();
            return;
        }
        NoPosition();
    }
    if (result.error && !BeginReconnect())
        throw EComPort(*result.error);
    CheckTable(result);
    if (result.passOver && AutoTracking)
        SetTracking(false, TrackingReason::PassOver);
}

} // namespace azelin

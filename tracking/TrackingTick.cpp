#include "tracking/TrackingLoop.h"

#include "orbit/TOrbit.h"
#include "platform/StandardErrorReport.h"
#include "platform/Trace.h"
#include "rotator/ControllerKind.h"
#include "rotator/EComPort.h"

#include <QTimer>
#include <QScopeGuard>

#include <algorithm>

// One tick of the loop, in two halves: the parent's values and a new pass when the
// satellite or its orbit number changed, at once; then the rotator's position and,
// while tracking, the go-to, when the rotator has answered the tick's step.

namespace azelin {

namespace {

bool silentIn(const std::vector<RotatorFailure>& failures)
{
    return std::any_of(failures.begin(), failures.end(), [](const RotatorFailure& failure) {
        return failure.kind == RotatorFailure::Kind::Silent || failure.kind == RotatorFailure::Kind::LineLost;
    });
}

} // namespace

// A message box opened by a tick runs its own event loop, in which the timer keeps
// firing; those ticks are skipped until the box is closed. The tick's errors are
// reported here, while the tick still counts as running, so that a fault that
// lasts is told once.
void TrackingLoop::Timer1Timer()
{
    if (m_tickRunning || m_ending || !orbit())
        return;
    m_tickRunning = true;
    m_messages.beginTick();
    m_tickAsked.reset();
    runReported(m_messages, [this] { TrackingDo(); });
    const bool clean = m_messages.endTick();
    emit parentRead(m_reading);
    if (m_tickAsked) {
        std::exchange(m_tickAsked, nullptr)->clean = clean;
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

void TrackingLoop::TrackingDo()
{
    trace("TrackingDo");
    m_reading = TickReading{};
    m_messages.enterPart(TickPart::ParentValues);
    m_feed->read(steadyMs(), m_reading);
    m_messages.enterPart(TickPart::Prediction);
    if (m_feed->namesNewPass())
        PredictPass();
    FollowBody();
    AskRotatorForTick();
}

void TrackingLoop::PredictPass()
{
    if (AutoTracking && target() == TrackingTarget::ParentSatellite)
        SetTracking(false, TrackingReason::NewPass);
    std::optional<ParentFileFailure> failure;
    const PassPrediction prediction = m_feed->predictSatellitePass(failure);
    if (failure)
        emit parentFileFailed(*failure, m_feed->elementsFile(), m_feed->satelliteName());
    m_plan.inputsChanged();
    m_passPredicted = prediction.followable;
    TellPrediction(prediction);
}

// The rotator is asked for its position and, while tracking, given the satellite's
// direction; the tick goes on when it answers. A step still waiting for the rotator
// is replaced by this one.
void TrackingLoop::AskRotatorForTick()
{
    m_reading.rotatorAsked = true;
    if (!linkOpen()) {
        m_messages.enterPart(TickPart::Rotator);
        NoPosition();
        return;
    }
    const requests::Tick step{m_feed->followedDirection(), tickTime(), AutoTracking, m_table.holdsGoTos()};
    m_table.tick(steadyMs(), Timer1->interval(), m_feed->clock());
    auto pending = std::make_shared<PendingTick>(PendingTick{m_reading, true});
    m_tickAsked = pending;
    m_rotator->tick(step, inEvent<TickDone>([this, pending](const TickDone& done) { OnTickAnswered(*pending, done); }));
}

// Without a position the antenna is not followed; an unattended station takes the
// pass up again once the rotator answers.
void TrackingLoop::NoPosition()
{
    m_position.reset();
    if (!linkOpen())
        NoteUnanswered();
    if (!AutoTracking)
        return;
    SetTracking(false, TrackingReason::NoPosition);
    const Pass& pass = orbit()->PassFound();
    if (m_trackWhenPredicted && pass.Aos && (!pass.Los || *pass.Los > tickTime()))
        m_passPredicted = true;
}

// The second half of a tick. A step the rotator never took (a newer one replaced
// it) is gone, and so is one answered while a box of another tick is up: ticks go by
// without running then.
void TrackingLoop::OnTickAnswered(const PendingTick& pending, const TickDone& result)
{
    if (result.replaced || m_tickRunning)
        return;
    m_reading = pending.reading;
    m_tickRunning = true;
    m_messages.beginTick(TickPart::Rotator);
    runReported(m_messages, [&] { ApplyTickAnswer(result); });
    const bool clean = m_messages.endTick() && pending.clean;
    m_tickRunning = false;
    emit readingTaken(m_reading);
    if (clean)
        emit tickClean();
    TrackPredictedPass();
}

void TrackingLoop::ApplyTickAnswer(const TickDone& result)
{
    // The rotator's thread did not come to the step in time: no reading came, and
    // the window shows none, as for a query that failed.
    if (result.expired)
        return;
    m_lineFault = LineFault::None;
    for (const RotatorFailure& failure : result.failures)
        OnRotatorFailure(failure);
    m_position = result.position;
    WatchTick(result);
    // A reply that is not a position is still an answer.
    const bool unanswered = !m_position && (result.error || m_lineFault != LineFault::None || silentIn(result.failures));
    if (unanswered)
        NoteUnanswered();
    else
        m_unansweredSince.reset();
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
    m_table.stepRead(result.position, result.tableState, result.tableReadMs, m_feed->clock(), AutoTracking);
    if (result.passOver && AutoTracking)
        SetTracking(false, TrackingReason::PassOver);
}

} // namespace azelin

#include "dialogs/ProofSpeedStep.h"

#include "tracking/TrackingLoop.h"

#include <QTimer>

namespace azelin {

namespace {

constexpr int pollMs = 100;
constexpr int unreadInARow = 3;
// A real rotator slows into its target and may stop a degree short of it: one that
// has not moved for this long has stopped.
constexpr double stoppedSeconds = 3;
// Longer than the slowest rotator (under a degree a second) takes for the angles.
constexpr double longestSeconds = 180;

} // namespace

ProofRotator proofRotatorOf(RotatorLease& lease)
{
    ProofRotator rotator;
    rotator.position = [&lease] { return lease.position(); };
    rotator.goTo = [&lease](plan::Direction target) { return lease.goTo(target); };
    rotator.stop = [&lease] { lease.stop(); };
    return rotator;
}

ProofSpeedStep::ProofSpeedStep(ProofRotator rotator, QObject* parent)
    : QObject(parent), m_rotator(std::move(rotator)), m_poll(new QTimer(this))
{
    m_poll->setObjectName(QStringLiteral("SpeedPollTimer"));
    m_poll->setInterval(pollMs);
    connect(m_poll, &QTimer::timeout, this, &ProofSpeedStep::poll);
}

bool ProofSpeedStep::running() const
{
    return m_poll->isActive();
}

void ProofSpeedStep::start()
{
    m_samples.clear();
    m_unread = 0;
    m_lastTurned = 0;
    const std::optional<plan::Direction> from = m_rotator.position();
    if (!from) {
        fail(Failure::Unreadable);
        return;
    }
    m_from = *from;
    const std::optional<plan::Direction> target = speedTestTarget(m_from, m_rotator.keepOut, m_rotator.scale);
    if (!target) {
        fail(Failure::ZoneInTheWay);
        return;
    }
    m_target = *target;
    if (!m_rotator.goTo(m_target)) {
        fail(Failure::LineFailed);
        return;
    }
    m_clock.start();
    m_samples.push_back({0, m_from});
    m_poll->start();
}

void ProofSpeedStep::cancel()
{
    if (!running())
        return;
    m_poll->stop();
    m_rotator.stop();
}

void ProofSpeedStep::poll()
{
    const std::optional<plan::Direction> at = m_rotator.position();
    const double seconds = double(m_clock.elapsed()) / 1000;
    if (!at) {
        if (++m_unread >= unreadInARow)
            fail(Failure::Unreadable);
        return;
    }
    m_unread = 0;
    if (*at != m_samples.back().rotator)
        m_lastTurned = seconds;
    m_samples.push_back({seconds, *at});
    if (*at == m_target || seconds - m_lastTurned >= stoppedSeconds || seconds >= longestSeconds)
        finish();
}

void ProofSpeedStep::finish()
{
    m_poll->stop();
    const std::optional<double> az = axisSpeed(m_samples, SpeedAxis::Azimuth, m_from, m_target);
    const std::optional<double> el = axisSpeed(m_samples, SpeedAxis::Elevation, m_from, m_target);
    if (!az || !el) {
        fail(Failure::NoMotion);
        return;
    }
    emit measured({*az, *el});
}

void ProofSpeedStep::fail(Failure failure)
{
    cancel();
    emit failed(failure);
}

} // namespace azelin

#pragma once

#include "dialogs/SpeedMeasurement.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QTimer;

namespace azelin {

class RotatorLease;

// The rotator as the wizard's speed step turns it, in the rotator's own degrees.
struct ProofRotator {
    std::function<std::optional<plan::Direction>()> position; // none when the query failed
    std::function<bool(plan::Direction)> goTo;                 // false when the line failed
    std::function<void()> stop;
    // Where the step may not turn the antenna, on the rotator's scale.
    plan::Zones keepOut;
    plan::RotatorScale scale;
};

// The rotator the loop lent for the step; the lease must outlive what is made of it.
ProofRotator proofRotatorOf(RotatorLease& lease);

// Degrees per second at the speed the controller is set to.
struct MeasuredSpeeds {
    double azimuth = 0;
    double elevation = 0;
};

// One run of the speed step: a go-to that turns both axes a known angle, then a
// read-back every tenth of a second until the rotator stands at the target or has
// stopped short of it; then the speeds, or why there are none.
class ProofSpeedStep : public QObject {
    Q_OBJECT
public:
    enum class Failure {
        Unreadable, // the position could not be read
        LineFailed, // the go-to could not be sent
        NoMotion,   // an axis did not turn far enough to be timed
        ZoneInTheWay, // every way the step could turn could enter a keep-out zone
    };

    ProofSpeedStep(ProofRotator rotator, QObject* parent);

    void start();
    // Stops the rotator when a run is under way.
    void cancel();
    bool running() const;

signals:
    void measured(azelin::MeasuredSpeeds speeds);
    void failed(azelin::ProofSpeedStep::Failure failure);

private:
    void poll();
    void finish();
    void fail(Failure failure);

    ProofRotator m_rotator;
    QTimer* m_poll = nullptr;
    QElapsedTimer m_clock;
    plan::Direction m_from;
    plan::Direction m_target;
    std::vector<SpeedSample> m_samples;
    int m_unread = 0;
    double m_lastTurned = 0; // seconds since the go-to at which the position last changed
};

} // namespace azelin

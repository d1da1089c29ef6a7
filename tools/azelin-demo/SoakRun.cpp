#include "tools/azelin-demo/SoakRun.h"

#include "app/TSpeedButton.h"
#include "app/TrackingDisplay.h"
#include "tools/azelin-demo/LoopReading.h"
#include "tools/azelin-demo/ProcessFigures.h"
#include "tracking/TrackingLoop.h"

#include <algorithm>
#include <cstdio>

namespace azelin::demo {

namespace {

// An operator makes ready a little before the satellite rises.
constexpr int readyElevation = -2;
// and, when tracking went off mid-pass, tries again after a moment, not at once.
constexpr double retrySeconds = 2.0;

} // namespace

SoakRun::SoakRun(TMain& window, CountedMessages& messages, double seconds, const PointingWatch* pointing, QObject* parent)
    : QObject(parent),
      m_window(window),
      m_messages(messages),
      m_seconds(seconds),
      m_pointing(pointing)
{
}

void SoakRun::start()
{
    m_clock.start();
    TrackingLoop* loop = m_window.Loop;
    connect(loop, &TrackingLoop::readingTaken, this, &SoakRun::onReading);
    connect(loop, &TrackingLoop::trackingChanged, this, &SoakRun::onTracking);
    connect(loop, &TrackingLoop::passPredicted, this, [this](const PassPrediction& pass) {
        if (pass.followable)
            m_prediction = pass.satellite + u' ' + passSummary(pass.aosAz, pass.maxAz, pass.maxEl, pass.losAz);
    });
    connect(loop, &TrackingLoop::reconnectingChanged, this, [this](bool on) { m_lineDown = on; });
    connect(loop, &TrackingLoop::tickFault, this,
            [this](TickPart, const QString& text) { m_lastFault = text; });
    connect(loop, &TrackingLoop::tickClean, this, [this] { m_lastFault.clear(); });
    connect(&m_watch, &QTimer::timeout, this, &SoakRun::onWatch);
    m_watch.start(100);
}

void SoakRun::onTracking(bool on, TrackingReason why)
{
    m_loopTracking = on;
    if (!on)
        m_offReason = why;
}

void SoakRun::onReading(const TickReading& reading)
{
    if (m_rssStart < 0) {
        m_rssStart = residentKilobytes();
        m_fdsStart = openFileDescriptors();
    }
    if (reading.satelliteDir) {
        const int satelliteEl = reading.satelliteDir->el;
        if (m_satelliteEl && satelliteEl != *m_satelliteEl)
            m_rising = satelliteEl > *m_satelliteEl;
        m_satelliteEl = satelliteEl;
    }
    // The loop's own state, not the last one watched: the tick that switched
    // tracking off (a new satellite selected, say) already shows what follows.
    if (!m_tracking || !m_loopTracking)
        return;
    if (const auto sample = sampleOf(reading, double(m_clock.elapsed()) / 1000)) {
        m_pass.samples.push_back(*sample);
        ++m_pass.ticks;
        m_pass.risen = m_pass.risen || sample->satelliteEl > 0;
    }
}

void SoakRun::onWatch()
{
    if (double(m_clock.elapsed()) / 1000 > m_seconds) {
        m_watch.stop();
        fold();
        printFigures();
        emit finished();
        return;
    }
    const bool tracking = m_loopTracking;
    const int satelliteEl = m_satelliteEl.value_or(0);
    if (m_tracking && !tracking)
        fold(); // each stretch of tracking is measured from its own catch-up
    if (m_reconnecting) {
        m_reconnecting = m_lineDown && !tracking;
        m_tracking = tracking;
        if (m_reconnecting || tracking)
            return;
        trackingWentOff(satelliteEl > 0);
    } else if (m_tracking && !tracking) {
        if (m_lineDown) {
            m_reconnecting = true;
            ++m_reconnects;
            return;
        }
        trackingWentOff(satelliteEl > 0);
    }
    if (tracking)
        return;
    const bool retryDue = double(m_clock.elapsed()) / 1000 - m_lastLossAt >= retrySeconds;
    // Ready for a rising satellite, and back on for one that is up.
    const bool due = m_satelliteEl && (satelliteEl > 0 || (satelliteEl >= readyElevation && m_rising));
    if (!m_prediction.isEmpty() && m_prediction != m_lastPassEnded && due && retryDue)
        switchOn(m_prediction);
}

void SoakRun::switchOn(const QString& prediction)
{
    if (m_pass.prediction != prediction) {
        fold();
        m_pass = {prediction, {}, 0, false};
    }
    m_window.btnTracking->click();
    m_tracking = m_loopTracking;
    std::printf("%.1f s: tracking on, %s\n", double(m_clock.elapsed()) / 1000, qPrintable(prediction));
    std::fflush(stdout);
}

void SoakRun::trackingWentOff(bool satelliteUp)
{
    m_tracking = false;
    if (!satelliteUp && m_pass.risen) {
        passEnded();
        return;
    }
    QString why = !m_lastFault.isEmpty()           ? m_lastFault
                  : !m_messages.last().isEmpty() ? QStringLiteral("last box: ") + m_messages.last()
                                                 : reasonName(m_offReason);
    if (!satelliteUp)
        why = QStringLiteral("before the satellite rose: ") + why;
    m_lastLossAt = double(m_clock.elapsed()) / 1000;
    ++m_losses[why.trimmed()];
    m_passesWithLoss.insert(m_pass.prediction);
    std::printf("%.1f s: tracking lost mid-pass: %s\n", m_lastLossAt, qPrintable(why.trimmed()));
    std::fflush(stdout);
}

void SoakRun::passEnded()
{
    std::printf("%.1f s: pass over, %d ticks\n", double(m_clock.elapsed()) / 1000, m_pass.ticks);
    std::fflush(stdout);
    fold();
    ++m_passesTracked;
    m_lastPassEnded = m_pass.prediction;
}

void SoakRun::fold()
{
    if (m_pass.samples.empty())
        return;
    const PassReport report = reportOf(m_pass.samples);
    m_pass.samples.clear();
    m_swings += report.fullTurnSwings;
    if (report.maxAzimuthError && report.maxElevationError) {
        if (*report.maxAzimuthError > m_maxAzimuthError) {
            m_maxAzimuthError = *report.maxAzimuthError;
            m_maxAzimuthErrorElevation = report.maxAzimuthErrorElevation;
            m_maxAzimuthErrorPass = m_pass.prediction;
        }
        m_maxElevationError = std::max(m_maxElevationError, *report.maxElevationError);
    } else {
        ++m_neverCaughtUp;
    }
}

void SoakRun::printFigures() const
{
    std::printf("Soak of %.0f s\n", m_seconds);
    std::printf("Passes tracked to their end: %d\n", m_passesTracked);
    std::printf("Line reconnects ridden out: %d\n", m_reconnects);
    std::printf("Passes that lost tracking: %lld\n", static_cast<long long>(m_passesWithLoss.size()));
    for (auto it = m_losses.cbegin(); it != m_losses.cend(); ++it)
        std::printf("  %d x %s\n", it.value(), qPrintable(it.key()));
    std::printf("Full-turn swings: %d\n", m_swings);
    std::printf("Largest pointing error after catch-up: azimuth %d° (satellite %d° high, pass %s), elevation %d°"
                " (stretches never caught up: %d)\n",
                m_maxAzimuthError, m_maxAzimuthErrorElevation, qPrintable(m_maxAzimuthErrorPass), m_maxElevationError,
                m_neverCaughtUp);
    if (m_pointing)
        if (const std::optional<MeasuredPointing> measured = m_pointing->measure())
            std::printf("%s", qPrintable(measuredLines(*measured, m_pointing->halfBeamDeg())));
    std::printf("Resident memory: %ld kB at the start, %ld kB at the end\n", m_rssStart, residentKilobytes());
    std::printf("Open file descriptors: %d at the start, %d at the end\n", m_fdsStart, openFileDescriptors());
    std::printf("Boxes shown: %d\n", m_messages.total());
    for (auto it = m_messages.shown().cbegin(); it != m_messages.shown().cend(); ++it)
        std::printf("  %d x %s\n", it.value(), qPrintable(it.key().trimmed()));
    std::fflush(stdout);
}

} // namespace azelin::demo

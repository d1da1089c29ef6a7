#pragma once

#include "plan/Direction.h"
#include "tests/app/TrackingRig.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// Whole passes played by parent-sim at 30× against the controller simulator, with
// the rotator turning 30× faster too, and what the window showed on every tick.

namespace azelin::test {

inline constexpr double kPassSpeed = 30;

inline QString mjdText(double mjd)
{
    return QString::number(mjd, 'f', 8);
}

inline std::optional<int> degrees(const QLabel* label)
{
    QString text = label->text();
    if (!text.endsWith(u'\u00B0'))
        return std::nullopt;
    text.chop(1);
    return text.toInt();
}

struct Sample {
    int satAz, satEl, antAz, antEl, rotAz, rotEl;
};

// One pass as the test plays it.
struct PassPlay {
    int gsMode = 1;
    QString satellite = kIss;
    double startMjd = 0;
    QStringList parentExtra;
    int deadBand = 0;
    QStringList simulatorExtra;
    int reconnectSeconds = 0;
    QString port; // empty: the simulator's device
};

class PassPlayRig : public TrackingRig {
protected:
    // The simulator, the settings, parent-sim from startMjd and the window, up to
    // the first prediction.
    void startPass(const PassPlay& play)
    {
        startSimulator(QStringList{"--max-az", play.gsMode == 1 ? "450" : "360", "--speed-scale", QString::number(kPassSpeed)}
            + play.simulatorExtra);
        RigSettings rig;
        rig.gsMode = play.gsMode;
        rig.deadBand = play.deadBand;
        rig.reconnectSeconds = play.reconnectSeconds;
        rig.port = play.port;
        writeSettings(rig);
        startParent(QStringList{"--satellite", play.satellite, "--start-mjd", mjdText(play.startMjd), "--speed",
                        QString::number(kPassSpeed), "--period", "100"}
            + play.parentExtra);
        openWindowAndWatch();
    }

    // A window (a new one, as after a restart) that records every tick.
    void openWindowAndWatch()
    {
        rotator.reset();
        openWindow();
        ASSERT_TRUE(waitFor([&] { return !window->lblAOSAz->text().isEmpty(); }, 5000));
        QObject::connect(window->Loop, &TrackingLoop::readingTaken, window.get(), [this](const TickReading& reading) {
            if (reading.rotatorAsked)
                rotator = reading.position ? std::optional(reading.position->rotator) : std::nullopt;
            if (!reading.satelliteDir || !reading.position)
                return;
            const plan::Direction satellite = *reading.satelliteDir;
            const RotatorPosition& at = *reading.position;
            samples.push_back({satellite.az, satellite.el, at.antenna.az, at.antenna.el, at.rotator.az, at.rotator.el});
        });
    }

    void switchTrackingOn()
    {
        window->btnTracking->click();
        ASSERT_TRUE(tracking());
    }

    std::optional<int> satelliteElevation() const { return degrees(window->lblSatelliteEl); }
    // The rotator's own reading at the last tick that asked for it; nothing when that
    // query failed or the link was closed.
    std::optional<int> rotatorAzimuth() const { return rotator ? std::optional(rotator->az) : std::nullopt; }
    std::optional<int> rotatorElevation() const { return rotator ? std::optional(rotator->el) : std::nullopt; }

    // Largest distance between satellite and antenna while the satellite is up,
    // counted from the first tick the antenna came within 3° of it.
    std::optional<int> pointingErrorAfterCatchUp() const
    {
        std::optional<int> worst;
        for (const Sample& s : samples) {
            if (s.satEl < 0)
                continue;
            const int error = std::max(plan::azimuthBetween(s.satAz, s.antAz), std::abs(s.satEl - s.antEl));
            if (!worst && error > 3)
                continue;
            worst = std::max(worst.value_or(0), error);
        }
        return worst;
    }

    // Swings in the rotator's readings while the satellite is up, by the planner's rule.
    int fullTurnSwings() const
    {
        int swings = 0;
        std::vector<plan::Direction> up;
        for (const Sample& s : samples) {
            if (s.satEl < 0) {
                swings += int(swingsIn(up).size());
                up.clear();
                continue;
            }
            up.push_back({s.rotAz, s.rotEl});
        }
        return swings + int(swingsIn(up).size());
    }

    std::vector<Sample> samples;
    std::optional<plan::Direction> rotator;
};

} // namespace azelin::test

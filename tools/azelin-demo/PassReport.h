#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace azelin::demo {

// What the main window showed after one tick, whole degrees.
struct TickSample {
    double seconds = 0; // since the demo began
    int satelliteAz = 0;
    int satelliteEl = 0;
    int antennaAz = 0;
    int antennaEl = 0;
    int rotatorAz = 0;
    int rotatorEl = 0;
};

struct PassReport {
    // Largest differences between satellite and antenna while the satellite was up,
    // counted from the first two ticks in a row at which the antenna was within
    // `catchUp` degrees on both axes; nothing when it never got there.
    std::optional<int> maxAzimuthError;
    int maxAzimuthErrorElevation = 0; // the satellite's elevation at that tick: near 90° an az-el mount lags by design
    std::optional<int> maxElevationError;
    // Consecutive rotator readings with the satellite up that the planner's rule calls
    // a swing (plan::isSwing): more than half a turn apart, or over the top.
    int fullTurnSwings = 0;
    int ticks = 0;
};

PassReport reportOf(const std::vector<TickSample>& samples, int catchUp = 3);

// One line per tick, comma separated, with a header line.
QString samplesCsv(const std::vector<TickSample>& samples);

} // namespace azelin::demo

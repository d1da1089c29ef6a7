#include "tools/azelin-demo/PassReport.h"

#include "plan/Direction.h"

#include <algorithm>
#include <cstdlib>

namespace azelin::demo {

PassReport reportOf(const std::vector<TickSample>& samples, int catchUp)
{
    PassReport report;
    report.ticks = static_cast<int>(samples.size());
    bool caughtUp = false;
    bool withinBefore = false; // at the tick before, with the satellite up
    for (size_t i = 0; i < samples.size(); ++i) {
        const TickSample& s = samples[i];
        const TickSample* before = i > 0 ? &samples[i - 1] : nullptr;
        if (before && before->satelliteEl >= 0 && s.satelliteEl >= 0
            && plan::isSwing({before->rotatorAz, before->rotatorEl}, {s.rotatorAz, s.rotatorEl}))
            ++report.fullTurnSwings;
        if (s.satelliteEl < 0) {
            withinBefore = false;
            continue;
        }
        const int az = plan::azimuthBetween(s.satelliteAz, s.antennaAz);
        const int el = std::abs(s.satelliteEl - s.antennaEl);
        // A single tick within reach is no catch-up: a slew passing the satellite by,
        // or an antenna standing at its stop just across it from the satellite and
        // about to turn the long way round, looks the same.
        const bool within = az <= catchUp && el <= catchUp;
        caughtUp = caughtUp || (within && withinBefore);
        withinBefore = within;
        if (!caughtUp)
            continue;
        if (az > report.maxAzimuthError.value_or(-1))
            report.maxAzimuthErrorElevation = s.satelliteEl;
        report.maxAzimuthError = std::max(report.maxAzimuthError.value_or(0), az);
        report.maxElevationError = std::max(report.maxElevationError.value_or(0), el);
    }
    return report;
}

QString samplesCsv(const std::vector<TickSample>& samples)
{
    QString out = QStringLiteral("seconds,satellite_az,satellite_el,antenna_az,antenna_el,rotator_az,rotator_el\n");
    for (const TickSample& s : samples)
        out += QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n")
                   .arg(s.seconds, 0, 'f', 2)
                   .arg(s.satelliteAz)
                   .arg(s.satelliteEl)
                   .arg(s.antennaAz)
                   .arg(s.antennaEl)
                   .arg(s.rotatorAz)
                   .arg(s.rotatorEl);
    return out;
}

} // namespace azelin::demo

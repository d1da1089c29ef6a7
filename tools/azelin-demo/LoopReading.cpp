#include "tools/azelin-demo/LoopReading.h"

namespace azelin::demo {

std::optional<TickSample> sampleOf(const TickReading& reading, double seconds)
{
    if (!reading.satelliteDir || !reading.position)
        return std::nullopt;
    const RotatorPosition& at = *reading.position;
    return TickSample{seconds,       reading.satelliteDir->az, reading.satelliteDir->el, at.antenna.az, at.antenna.el,
                      at.rotator.az, at.rotator.el};
}

QString reasonName(TrackingReason why)
{
    switch (why) {
    case TrackingReason::Operator: return QStringLiteral("switched off");
    case TrackingReason::PassPredicted: return QStringLiteral("pass predicted");
    case TrackingReason::NewPass: return QStringLiteral("a new pass was predicted");
    case TrackingReason::NoPosition: return QStringLiteral("no position from the rotator");
    case TrackingReason::PassOver: return QStringLiteral("the pass is over");
    case TrackingReason::LineLost: return QStringLiteral("the line was lost");
    case TrackingReason::LineBack: return QStringLiteral("the line is back");
    case TrackingReason::LoopStarted: return QStringLiteral("the loop started");
    case TrackingReason::LoopStopped: return QStringLiteral("the loop stopped");
    case TrackingReason::TargetChanged: return QStringLiteral("another target was chosen");
    case TrackingReason::BelowHorizon: return QStringLiteral("the body is below the horizon");
    case TrackingReason::RotatorStopped: return QStringLiteral("the rotator was stopped: it did not follow");
    }
    return {};
}

} // namespace azelin::demo

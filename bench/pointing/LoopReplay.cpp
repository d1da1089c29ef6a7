#include "bench/pointing/LoopReplay.h"

#include "plan/PassCommands.h"
#include "plan/PassPlan.h"
#include "plan/PassPointing.h"
#include "plan/PassPreview.h"

#include <algorithm>
#include <cmath>

namespace azelin::bench {

namespace {

constexpr double measuredFromElevation = 10;
constexpr int subSteps = 4; // error samples per tick
// Tracking goes on when the pass is predicted, well before AOS; the rotator starts
// from its parking position.
constexpr double leadInSeconds = 600;

int parentDegrees(double degrees)
{
    return int(std::lrint(degrees)); // half to even, as the loop rounds the parent's values
}

plan::SkyDirection satelliteAt(const ReplayPass& pass, TDateTime t)
{
    const LookAngles look = pass.propagator->lookAt(*pass.place, t);
    return {look.Azimuth, look.Elevation};
}

} // namespace

PassOutcome replayPass(const ReplayPass& replay, const ReplayConfig& config)
{
    const Pass& pass = replay.pass;
    PassOutcome outcome;
    plan::PassCommands commands;
    const bool crossing = plan::summaryCrossesNorth(pass.AosAz, pass.MaxAz, pass.LosAz, 0);
    commands.begin(config.mode, 0, 0, crossing);
    if (config.withLead) {
        plan::PreviewSettings settings;
        settings.mode = config.mode;
        settings.speeds = config.speeds;
        settings.halfBeamDeg = config.halfBeamDeg;
        const plan::PassPlan planned = plan::planPointing(pass, plan::passSetupOf(settings), std::nullopt, std::nullopt);
        commands.setPlan(planned);
        outcome.predictedErrorDeg = planned.forecast ? planned.forecast->largestErrorDeg : 0;
    } else {
        commands.setPlan(plan::planPass(pass.Track, 0, config.mode, crossing, std::nullopt));
    }

    plan::RotatorAngles rotator;
    std::optional<plan::Direction> target;
    std::optional<plan::Direction> lastSent;
    const TDateTime end = *pass.Los + 120 / kSecondsPerDay;
    for (TDateTime t = *pass.Aos - leadInSeconds / kSecondsPerDay; t < end; t += 1 / kSecondsPerDay) {
        const plan::SkyDirection satellite = satelliteAt(replay, t);
        const int az = parentDegrees(satellite.az);
        const int el = parentDegrees(satellite.el);
        const plan::Direction readBack = plan::antennaFromRotator({int(std::lround(rotator.az)), int(std::lround(rotator.el))}, 0);
        if (readBack.az != az || readBack.el != el) {
            const plan::CommandStep step = config.withLead ? commands.next(az, el, t) : commands.next(az, el);
            if (step.passOver)
                break;
            if (step.holding && satellite.el >= measuredFromElevation)
                outcome.held = true;
            if (step.send) {
                if (lastSent && satellite.el > 0 && plan::isSwing(*lastSent, *step.send))
                    ++outcome.swings;
                commands.sent(*step.send);
                outcome.laidOver = outcome.laidOver || step.send->el > 90;
                lastSent = step.send;
                target = step.send;
            }
        }
        for (int i = 0; i < subSteps; ++i) {
            if (target)
                rotator = plan::turnToward(rotator, *target, config.speeds, 1.0 / subSteps);
            const TDateTime at = t + (i + 1.0) / subSteps / kSecondsPerDay;
            const plan::SkyDirection sky = satelliteAt(replay, at);
            if (sky.el < measuredFromElevation)
                continue;
            outcome.measured = true;
            const double error = plan::greatCircleDegrees(plan::antennaPointing(rotator, 0), sky);
            outcome.largestErrorDeg = std::max(outcome.largestErrorDeg, error);
            if (error > config.halfBeamDeg)
                outcome.secondsBeyondHalfBeam += 1.0 / subSteps;
        }
    }
    return outcome;
}

} // namespace azelin::bench

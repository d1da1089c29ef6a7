#include "bench/pointing/LoopReplay.h"

#include "plan/PassCommands.h"
#include "plan/PassPlan.h"
#include "plan/PassPointing.h"
#include "plan/PassPreview.h"

#include <algorithm>
#include <chrono>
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
    const bool crossing = plan::summaryCrossesNorth(pass.AosAz, pass.MaxAz, endAzimuth(pass), 0);
    commands.begin(config.mode, 0, 0, crossing);
    plan::PreviewSettings settings;
    settings.mode = config.mode;
    settings.speeds = config.speeds;
    settings.halfBeamDeg = config.halfBeamDeg;
    const auto started = std::chrono::steady_clock::now();
    const plan::PassPlan planned = plan::planPointing(pass, plan::passSetupOf(settings), std::nullopt, std::nullopt);
    outcome.planMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    commands.setPlan(planned);
    outcome.exactDeg = planned.forecast ? planned.forecast->largestErrorDeg : 0;
    if (planned.path) {
        outcome.cells = planned.path->cellCount();
        outcome.overZenith = !planned.path->use().zenithCrossings.empty();
    }

    plan::RotatorAngles rotator;
    std::optional<plan::Direction> target;
    std::optional<plan::Direction> lastSent;
    const TDateTime end = *pass.Los + 120 / kSecondsPerDay;
    for (TDateTime t = *pass.Aos - leadInSeconds / kSecondsPerDay; t < end; t += 1 / kSecondsPerDay) {
        const plan::SkyDirection satellite = satelliteAt(replay, t);
        const int az = parentDegrees(satellite.az);
        const int el = parentDegrees(satellite.el);
        const plan::RotatorAngles readBack{std::round(rotator.az), std::round(rotator.el)};
        const bool atSatellite = plan::antennaFromRotator({int(readBack.az), int(readBack.el)}, 0) == plan::Direction{az, el};
        if (planned.path || !atSatellite) {
            const plan::CommandStep step = commands.next(az, el, t, readBack);
            if (step.passOver)
                break;
            if (step.send) {
                if (lastSent && satellite.el > 0 && plan::isSwing(*lastSent, *step.send))
                    ++outcome.swings;
                commands.sent(*step.send);
                outcome.laidOver = outcome.laidOver || step.send->el > 90;
                lastSent = step.send;
                target = step.send;
            }
        }
        // The score at the second's end, the plan's own: the rotator turned for the
        // whole second at once by the model the plan runs. Between seconds the
        // antenna is looked at too, four times a second, as it moves in a straight
        // line toward the go-to.
        const plan::RotatorAngles from = rotator;
        if (target)
            rotator = plan::turnToward(rotator, *target, config.speeds, 1);
        for (int i = 1; i <= subSteps; ++i) {
            const TDateTime at = t + double(i) / subSteps / kSecondsPerDay;
            const plan::SkyDirection sky = satelliteAt(replay, at);
            if (sky.el < measuredFromElevation)
                continue;
            const plan::RotatorAngles antenna = i == subSteps || !target ? rotator
                : plan::turnToward(from, *target, config.speeds, double(i) / subSteps);
            const double error = plan::greatCircleDegrees(plan::antennaPointing(antenna, 0), sky);
            outcome.largestBetweenDeg = std::max(outcome.largestBetweenDeg, error);
            if (i < subSteps)
                continue;
            outcome.measured = true;
            outcome.largestErrorDeg = std::max(outcome.largestErrorDeg, error);
            if (error > config.halfBeamDeg)
                outcome.secondsBeyondHalfBeam += 1;
        }
    }
    return outcome;
}

} // namespace azelin::bench

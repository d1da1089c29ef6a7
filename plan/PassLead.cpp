#include "plan/PassLead.h"

#include "plan/PassCommands.h"
#include "plan/TrackAt.h"

#include <algorithm>
#include <cmath>

namespace azelin::plan {

namespace {

constexpr double secondsPerDay = 86400;
constexpr double measuredFromElevation = 10;
constexpr int samplesPerTick = 4;
constexpr double scanStepSeconds = 2;

// Seconds the rotator needs to turn one axis of the antenna from `antenna` to
// `target`; the same for a rotator laid over, whose axes turn by as much.
double azimuthSeconds(SkyDirection antenna, SkyDirection target, const RotatorSpeeds& speeds)
{
    return std::abs(shorterWayRound(target.az - antenna.az)) / speeds.azimuth;
}

double elevationSeconds(SkyDirection antenna, SkyDirection target, const RotatorSpeeds& speeds)
{
    return std::abs(target.el - antenna.el) / speeds.elevation;
}

// Each axis leads by its own time: near the top of a high pass the azimuth has far
// to turn while the elevation hardly moves, and an elevation led as far as the
// azimuth would drop the antenna off the satellite.
//
// The lead of an axis is the furthest point of the track, within the cap, that the
// antenna cannot reach by the time the satellite is there: heading for it starts the
// turn as soon as waiting would leave the antenna behind, as it must before the
// azimuth races round near the top. Nothing ahead out of reach: no lead.
template <typename Reach>
double secondsAhead(const std::vector<TrackPoint>& seconds, std::size_t index, SkyDirection antenna,
                    const PointingSetup& setup, LeadRule rule, Reach reachSeconds)
{
    const double last = double(seconds.size() - 1 - index);
    double outOfReach = 0;
    for (double s = std::floor(std::min(rule.capSeconds, last)); s >= 1; s -= scanStepSeconds) {
        if (reachSeconds(antenna, trackAt(seconds, double(index) + s), setup.speeds) > s) {
            outOfReach = s;
            break;
        }
    }
    return rule.factor * outOfReach;
}

// Of two outcomes, whether `a` points better: the smaller largest error, then the
// fewer seconds off the beam. Figures within a tenth of a degree count as the same.
bool pointsBetter(const PointingForecast& a, const PointingForecast& b)
{
    if (std::abs(a.largestErrorDeg - b.largestErrorDeg) >= 0.1)
        return a.largestErrorDeg < b.largestErrorDeg;
    return a.secondsBeyondHalfBeam < b.secondsBeyondHalfBeam;
}

} // namespace

std::optional<Lead::Offset> Lead::at(TDateTime time) const
{
    const double index = std::round((time - start) * secondsPerDay);
    if (offsets.empty() || !(index >= 0))
        return std::nullopt;
    if (index >= double(offsets.size()))
        return std::nullopt;
    return offsets[std::size_t(index)];
}

LeadChoice runLead(const std::vector<TrackPoint>& seconds, const PassCommands& planned, RotatorAngles from,
                   const PointingSetup& setup, LeadRule rule)
{
    LeadChoice choice;
    if (seconds.empty())
        return choice;
    PassCommands commands = planned;
    choice.lead.start = seconds.front().Time;
    choice.lead.rule = rule;
    RotatorAngles rotator = from;
    std::optional<Direction> target;
    double previousAz = 0;
    double previousEl = 0;
    PointingForecast& forecast = choice.forecast;
    const double last = double(seconds.size() - 1);
    // The go-tos go on along the track, never back, and not past its end.
    const auto onward = [&](double ahead, double& previous, std::size_t i) {
        previous = std::min(std::max(ahead, previous - 1), last - double(i));
        return previous;
    };
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        const TrackPoint& now = seconds[i];
        const SkyDirection antenna = antennaPointing(rotator, setup.offset);
        const double azAhead = onward(rule.factor > 0 ? secondsAhead(seconds, i, antenna, setup, rule, azimuthSeconds) : 0, previousAz, i);
        const double elAhead = onward(rule.factor > 0 ? secondsAhead(seconds, i, antenna, setup, rule, elevationSeconds) : 0, previousEl, i);
        const Lead::Offset offset{shorterWayRound(trackAt(seconds, double(i) + azAhead).az - now.Azimuth),
            trackAt(seconds, double(i) + elAhead).el - now.Elevation};
        choice.lead.offsets.push_back(offset);
        choice.lead.ahead.push_back(azAhead);

        // As the loop takes the tick: the parent's whole degrees, the rotator's read-back.
        const Direction live{int(std::lrint(now.Azimuth)), int(std::lrint(now.Elevation))};
        const Direction readBack = antennaFromRotator({int(std::lround(rotator.az)), int(std::lround(rotator.el))}, setup.offset);
        if (readBack != live) {
            const CommandStep step = commands.nextLed(live.az, live.el, ledDirection(live, offset.az, offset.el));
            if (step.passOver)
                break;
            if (step.holding && now.Elevation >= measuredFromElevation)
                forecast.held = true;
            if (step.send) {
                commands.sent(*step.send);
                target = step.send;
            }
        }
        for (int sample = 1; sample <= samplesPerTick; ++sample) {
            if (target)
                rotator = turnToward(rotator, *target, setup.speeds, 1.0 / samplesPerTick);
            const SkyDirection sky = trackAt(seconds, double(i) + double(sample) / samplesPerTick);
            if (sky.el < measuredFromElevation)
                continue;
            const double error = greatCircleDegrees(antennaPointing(rotator, setup.offset), sky);
            forecast.largestErrorDeg = std::max(forecast.largestErrorDeg, error);
            if (error > setup.halfBeamDeg)
                forecast.secondsBeyondHalfBeam += 1.0 / samplesPerTick;
        }
    }
    return choice;
}

LeadChoice chooseLead(const std::vector<TrackPoint>& seconds, const PassCommands& commands, RotatorAngles from,
                      const PointingSetup& setup)
{
    static constexpr double factors[] = {0.2, 0.35, 0.5, 0.75, 1.0};
    static constexpr double caps[] = {30, 60};
    LeadChoice best = runLead(seconds, commands, from, setup, {});
    for (const double cap : caps) {
        for (const double factor : factors) {
            LeadChoice candidate = runLead(seconds, commands, from, setup, {factor, cap});
            if (pointsBetter(candidate.forecast, best.forecast))
                best = std::move(candidate);
        }
    }
    return best;
}

} // namespace azelin::plan

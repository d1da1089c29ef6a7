#include "plan/PassPointing.h"

#include "plan/PassCommands.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace azelin::plan {

namespace {

constexpr double halfSecond = 0.5 / kSecondsPerDay;

// The track every second from the join on; the whole of it without one.
std::vector<TrackPoint> secondsFrom(const Pass& pass, std::optional<TrackPoint> joined)
{
    if (!joined)
        return pass.Seconds;
    std::vector<TrackPoint> rest;
    std::copy_if(pass.Seconds.begin(), pass.Seconds.end(), std::back_inserter(rest),
        [&](const TrackPoint& point) { return point.Time >= joined->Time - halfSecond; });
    return rest;
}

// The pass as the plan judges its path: every second from the first the parent
// shows as up, where there are seconds. A pass rising or setting close to north
// turns its azimuth to and fro across it within the minute before the search's
// first step, and a path judged from the steps alone swings round there.
std::vector<TrackPoint> planTrack(const Pass& pass)
{
    const auto up = std::find_if(pass.Seconds.begin(), pass.Seconds.end(),
        [](const TrackPoint& point) { return std::lrint(point.Elevation) > 0; });
    if (up == pass.Seconds.end())
        return pass.Track;
    return {up, pass.Seconds.end()};
}

PassPlan planInMode(const Pass& pass, TGsMode mode, const PassSetup& setup, std::optional<TrackPoint> joined,
                    std::optional<Direction> readBack)
{
    const bool crossing = summaryCrossesNorth(pass.AosAz, pass.MaxAz, pass.LosAz, setup.offset);
    const std::vector<TrackPoint> whole = planTrack(pass);
    const std::vector<TrackPoint> track = joined ? restOfTrack(whole, *joined) : whole;
    PassPlan plan = planPass(track, setup.offset, mode, crossing, joined ? readBack : std::nullopt);
    const std::vector<TrackPoint> seconds = secondsFrom(pass, joined);
    if (track.empty() || seconds.empty())
        return plan;
    PassCommands commands;
    commands.begin(mode, setup.offset, setup.deadBand, crossing);
    commands.setPlan(plan);
    // Before AOS the antenna waits at the pass's first go-to.
    RotatorAngles from;
    if (joined && readBack)
        from = {double(readBack->az), double(readBack->el)};
    else if (plan.start)
        from = {double(plan.start->az), double(plan.start->el)};
    const LeadChoice choice = chooseLead(seconds, commands, from, setup.pointing);
    plan.lead = choice.lead;
    plan.forecast = choice.forecast;
    return plan;
}

// The forecast's largest error, to whole degrees by the one rule directions are taken by.
int largestErrorDegrees(const PassPlan& plan)
{
    return plan.forecast ? wholeDegrees(plan.forecast->largestErrorDeg).value_or(0) : 0;
}

} // namespace

PassPlan planPointing(const Pass& pass, const PassSetup& setup, std::optional<TrackPoint> joined,
                      std::optional<Direction> readBack)
{
    if (setup.mode != TGsMode::gsOverlapOrFlip)
        return planInMode(pass, setup.mode, setup, joined, readBack);
    const PassPlan overlap = planInMode(pass, TGsMode::gsOverlap, setup, std::nullopt, std::nullopt);
    const PassPlan flip = planInMode(pass, TGsMode::gsFlip, setup, std::nullopt, std::nullopt);
    TGsMode chosen = largestErrorDegrees(flip) < largestErrorDegrees(overlap) ? TGsMode::gsFlip : TGsMode::gsOverlap;
    if (joined && readBack && readBack->el > 90)
        chosen = TGsMode::gsFlip;
    else if (joined && readBack && readBack->az > 360)
        chosen = TGsMode::gsOverlap;
    const PassPlan& other = chosen == TGsMode::gsFlip ? overlap : flip;
    PassPlan plan = joined ? planInMode(pass, chosen, setup, joined, readBack) : (chosen == TGsMode::gsFlip ? flip : overlap);
    plan.drivenMode = chosen;
    plan.alternative = PassPlan::Alternative{chosen == TGsMode::gsFlip ? TGsMode::gsOverlap : TGsMode::gsFlip,
        other.forecast.value_or(PointingForecast{}), other.largestHoldError};
    return plan;
}

} // namespace azelin::plan

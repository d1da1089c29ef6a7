#include "plan/PassPointing.h"

#include <algorithm>
#include <cmath>

namespace azelin::plan {

namespace {

// A pass that the rotator cannot follow within this is left to the fixed rule: its
// programme would run over much of the sky for every second, and no path makes
// such a pass worth following.
constexpr double largestPlannedErrorDeg = 16;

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

std::optional<PassPlan> bestPlan(const Pass& pass, const PassSetup& setup)
{
    const auto scored = [](const TrackPoint& point) { return point.Elevation >= scoredFromElevation; };
    const auto first = std::find_if(pass.Seconds.begin(), pass.Seconds.end(), scored);
    if (first == pass.Seconds.end())
        return std::nullopt;
    const auto last = std::find_if(pass.Seconds.rbegin(), pass.Seconds.rend(), scored).base();
    PathProblem problem;
    problem.frame = frameOf(setup.mode);
    problem.speeds = setup.pointing.speeds;
    problem.offset = setup.offset;
    problem.goToStep = setup.goToStep;
    problem.largestErrorDeg = largestPlannedErrorDeg;
    for (auto point = first; point != last; ++point) {
        problem.sky.push_back({point->Azimuth, point->Elevation});
        problem.scored.push_back(scored(*point));
    }
    std::optional<BestPath> path = BestPath::solve(problem);
    if (!path)
        return std::nullopt;
    PassPlan plan;
    plan.rule = PassPlan::Rule::Best;
    plan.frame = problem.frame;
    plan.pathStart = first->Time;
    PointingForecast forecast{path->largestErrorDeg(), 0};
    for (int k = 0; k < path->seconds(); ++k)
        if (problem.scored[std::size_t(k)]
            && greatCircleDegrees(antennaPointing(path->position(k), setup.offset), problem.sky[std::size_t(k)]) > setup.pointing.halfBeamDeg)
            forecast.secondsBeyondHalfBeam += 1;
    plan.forecast = forecast;
    const RotatorAngles start = path->position(0);
    plan.start = Direction{int(std::lround(start.az)), int(std::lround(start.el))};
    plan.path = std::make_shared<const BestPath>(std::move(*path));
    return plan;
}

} // namespace

PassPlan planPointing(const Pass& pass, const PassSetup& setup, std::optional<TrackPoint> joined,
                      std::optional<Direction> readBack)
{
    if (std::optional<PassPlan> best = bestPlan(pass, setup))
        return *best;
    TGsMode mode = setup.mode;
    std::optional<TGsMode> driven;
    if (mode == TGsMode::gsOverlapOrFlip) {
        // Too low for pointing to count: laid over only where the rotator already is.
        mode = joined && readBack && readBack->el > 90 ? TGsMode::gsFlip : TGsMode::gsOverlap;
        driven = mode;
    }
    const bool crossing = summaryCrossesNorth(pass.AosAz, pass.MaxAz, endAzimuth(pass), setup.offset);
    const std::vector<TrackPoint> whole = planTrack(pass);
    const std::vector<TrackPoint> track = joined ? restOfTrack(whole, *joined) : whole;
    PassPlan plan = planPass(track, setup.offset, mode, crossing, joined ? readBack : std::nullopt);
    plan.drivenMode = driven;
    if (!track.empty())
        plan.forecast = PointingForecast{};
    return plan;
}

} // namespace azelin::plan

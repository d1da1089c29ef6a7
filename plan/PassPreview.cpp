#include "plan/PassPreview.h"

#include "plan/PassCommands.h"
#include "plan/PassPlan.h"
#include "plan/PassPointing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace azelin::plan {

namespace {

// The search's samples are finite degrees within a turn.
int degreesOf(double degrees)
{
    return wholeDegrees(degrees).value_or(0);
}

// Where the track crosses the rotator's stop: the step with the largest jump in
// rotator azimuth, which across the stop is almost a whole turn.
StopCrossing stopCrossingOf(const std::vector<TrackPoint>& track, int offset)
{
    StopCrossing where;
    int largest = -1;
    for (std::size_t i = 1; i < track.size(); ++i) {
        const int before = degreesOf(track[i - 1].Azimuth);
        const int after = degreesOf(track[i].Azimuth);
        const int jump = std::abs(rotatorAzimuth(after, offset) - rotatorAzimuth(before, offset));
        if (jump > largest) {
            largest = jump;
            where = {before % 360, after % 360};
        }
    }
    return where;
}

bool usesOverlap(const std::vector<PlannedCommand>& commands)
{
    return std::any_of(commands.begin(), commands.end(), [](const PlannedCommand& c) { return c.command.az >= 360; });
}

// An overlap rotator takes a pass across north in its overlap mode even where the
// plan keeps it below 360° and holds at the stop instead.
DriveMode driveModeOf(TGsMode mode, const std::vector<PlannedCommand>& commands, bool crossesStop)
{
    const bool laidOver = std::any_of(commands.begin(), commands.end(), [](const PlannedCommand& c) { return c.command.el > 90; });
    if (mode == TGsMode::gsOverlap && (crossesStop || usesOverlap(commands)))
        return DriveMode::Overlap;
    if (mode == TGsMode::gsFlip && laidOver)
        return DriveMode::Flip;
    return DriveMode::Normal;
}

PlanReason reasonFor(const PassPreview& preview, std::optional<StopCrossing> crossing)
{
    PlanReason reason;
    reason.crossing = crossing;
    if (preview.commands.empty()) {
        reason.kind = PlanReason::Kind::NothingLeft;
        return reason;
    }
    if (preview.mode == DriveMode::Normal && !preview.swings.empty()) {
        reason.kind = PlanReason::Kind::SwingsAtStop;
        return reason;
    }
    reason.kind = PlanReason::Kind::WithinRange;
    const int from = preview.mode == DriveMode::Overlap && usesOverlap(preview.commands) ? 360 : 0;
    reason.rotatorLow = 999;
    reason.rotatorHigh = -1;
    for (const PlannedCommand& c : preview.commands) {
        if (c.command.az < from)
            continue;
        reason.rotatorLow = std::min(reason.rotatorLow, c.command.az);
        reason.rotatorHigh = std::max(reason.rotatorHigh, c.command.az);
    }
    return reason;
}

// Grows the hold the pass is in, or starts one, for a step at an end of the range.
void noteHold(std::vector<Hold>& holds, bool& inHold, TDateTime time, int error)
{
    if (!inHold)
        holds.push_back({time, time, error});
    inHold = true;
    holds.back().to = time;
    holds.back().maxErrorDeg = std::max(holds.back().maxErrorDeg, error);
}

// Runs the track through the driver's own command steps, noting holds and swings.
// The go-tos listed: the track's minute steps, or the pass's seconds every
// `stepSeconds` from the first step of the track.
std::vector<TrackPoint> listedSteps(const Pass& pass, const std::vector<TrackPoint>& track, int stepSeconds)
{
    if (stepSeconds == 60 || pass.Seconds.empty())
        return track;
    std::vector<TrackPoint> steps;
    const TDateTime from = track.front().Time - 0.5 / kSecondsPerDay;
    int counted = 0;
    for (const TrackPoint& point : pass.Seconds) {
        if (point.Time < from)
            continue;
        if (counted++ % std::max(1, stepSeconds) == 0)
            steps.push_back(point);
    }
    return steps;
}

TGsMode runTrack(PassPreview& preview, bool crossing, const std::vector<TrackPoint>& track, const PreviewSettings& settings,
                 const PassPlan& plan)
{
    PassCommands steps;
    steps.begin(settings.mode, settings.offset, settings.deadBand, crossing);
    steps.setPlan(plan);
    bool inHold = false;
    for (const TrackPoint& point : track) {
        const int azimuth = degreesOf(point.Azimuth);
        const int elevation = degreesOf(point.Elevation);
        const CommandStep step = steps.next(azimuth, elevation, point.Time);
        if (step.passOver)
            break;
        if (step.holding)
            noteHold(preview.holds, inHold, point.Time, azimuthBetween(step.mapped.az, rotatorAzimuth(azimuth, settings.offset)));
        else
            inHold = false;
        if (!step.send)
            continue;
        if (!preview.commands.empty() && isSwing(preview.commands.back().command, *step.send))
            preview.swings.push_back({point.Time, std::max(elevation, 0)});
        preview.commands.push_back({point.Time, *step.send});
        steps.sent(*step.send);
    }
    return steps.mode();
}

} // namespace

namespace {

// The preview of `pass` with `plan` in force, or with nothing left to plan.
PassPreview previewWith(const Pass& pass, const PassPlan* plan, const PreviewSettings& settings,
                        std::optional<Direction> readBack, std::optional<TrackPoint> joined)
{
    PassPreview preview;
    if (!pass.Aos || pass.Track.empty())
        return preview;
    preview.hasPass = true;
    preview.aos = *pass.Aos;
    preview.los = pass.Track.back().Time;
    // The driver's own rule decides whether the pass crosses the stop, so that the
    // preview tells what the driver will do.
    const bool crossing = summaryCrossesNorth(pass.AosAz, pass.MaxAz, endAzimuth(pass), settings.offset);
    const std::vector<TrackPoint> track = joined ? restOfTrack(pass.Track, *joined) : pass.Track;
    TGsMode driven = settings.mode;
    if (!track.empty() && plan) {
        if (plan->forecast) {
            preview.predictedMaxErrorDeg = plan->forecast->largestErrorDeg;
            preview.secondsBeyondHalfBeam = plan->forecast->secondsBeyondHalfBeam;
        }
        driven = runTrack(preview, crossing, listedSteps(pass, track, settings.stepSeconds), settings, *plan);
    }
    preview.mode = driveModeOf(driven, preview.commands, crossing);
    if (!track.empty() && plan && plan->path) {
        const PathUse use = plan->path->use();
        for (const int second : use.zenithCrossings)
            preview.zenithCrossings.push_back(plan->pathStart + second / kSecondsPerDay);
        preview.usesOverlap = use.overlap;
        preview.mode = use.laidOver ? DriveMode::Flip : use.overlap ? DriveMode::Overlap : DriveMode::Normal;
    }
    preview.reason = reasonFor(preview, crossing ? std::optional(stopCrossingOf(pass.Track, settings.offset)) : std::nullopt);
    if (!preview.commands.empty()) {
        const Direction first = preview.commands.front().command;
        // Timed at the rotator's own speeds, as the plan times its lead.
        const Direction from = readBack.value_or(first);
        preview.slewSeconds = secondsToReach({double(from.az), double(from.el)}, first, settings.speeds);
    }
    return preview;
}

} // namespace

PassPreview previewPass(const Pass& pass, const PreviewSettings& settings, std::optional<Direction> readBack,
                        std::optional<TrackPoint> joined)
{
    if (!pass.Aos || pass.Track.empty())
        return {};
    const bool nothingLeft = joined && restOfTrack(pass.Track, *joined).empty();
    if (nothingLeft)
        return previewWith(pass, nullptr, settings, readBack, joined);
    const PassPlan plan = planPointing(pass, passSetupOf(settings), joined, joined ? readBack : std::nullopt);
    return previewWith(pass, &plan, settings, readBack, joined);
}

PassPreview previewPlanned(const Pass& pass, const PassPlan& plan, const PreviewSettings& settings,
                           std::optional<Direction> readBack, std::optional<TrackPoint> joined)
{
    return previewWith(pass, &plan, settings, readBack, joined);
}

PassSetup passSetupOf(const PreviewSettings& settings)
{
    PassSetup setup;
    setup.mode = settings.mode;
    setup.offset = settings.offset;
    setup.deadBand = settings.deadBand;
    setup.goToStep = settings.goToStep;
    setup.pointing = {settings.speeds, settings.offset, settings.halfBeamDeg};
    return setup;
}

bool reachesAosInTime(const PassPreview& preview, TDateTime now)
{
    return now + preview.slewSeconds / kSecondsPerDay <= preview.aos;
}

} // namespace azelin::plan

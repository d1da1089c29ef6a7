#include "rotator/PassPreview.h"

#include "rotator/PassCommands.h"
#include "rotator/PassPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace azelin::gs232 {

namespace {

constexpr double secondsPerDay = 86400;

int wholeDegrees(double degrees)
{
    return static_cast<int>(std::lround(degrees));
}

int azimuthBetween(int a, int b)
{
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

// The two track azimuths either side of north, if the track crosses it.
std::optional<std::pair<int, int>> northCrossing(const std::vector<TrackPoint>& track)
{
    for (std::size_t i = 1; i < track.size(); ++i) {
        const int before = wholeDegrees(track[i - 1].Azimuth) % 360;
        const int after = wholeDegrees(track[i].Azimuth) % 360;
        if (std::abs(after - before) > 180)
            return std::pair{before, after};
    }
    return std::nullopt;
}

bool usesOverlap(const std::vector<PlannedCommand>& commands)
{
    return std::any_of(commands.begin(), commands.end(), [](const PlannedCommand& c) { return c.command.az >= 360; });
}

// An overlap rotator takes a pass across north in its overlap mode even where the
// plan keeps it below 360° and holds at the stop instead.
DriveMode driveModeOf(TGsMode mode, const std::vector<PlannedCommand>& commands, bool crossesNorth)
{
    const bool laidOver = std::any_of(commands.begin(), commands.end(), [](const PlannedCommand& c) { return c.command.el > 90; });
    if (mode == TGsMode::gsOverlap && (crossesNorth || usesOverlap(commands)))
        return DriveMode::Overlap;
    if (mode == TGsMode::gsFlip && laidOver)
        return DriveMode::Flip;
    return DriveMode::Normal;
}

QString rangeText(const std::vector<PlannedCommand>& commands, int from)
{
    int low = 999;
    int high = -1;
    for (const PlannedCommand& c : commands) {
        if (c.command.az < from)
            continue;
        low = std::min(low, c.command.az);
        high = std::max(high, c.command.az);
    }
    return QStringLiteral("rotator %1°–%2°").arg(low).arg(high);
}

QString reasonFor(const PassPreview& preview, const std::vector<TrackPoint>& track)
{
    const auto crossing = northCrossing(track);
    const QString where = crossing ? QStringLiteral("crosses north between %1° and %2°").arg(crossing->first).arg(crossing->second)
                                   : QStringLiteral("stays clear of north");
    if (preview.commands.empty())
        return where + QStringLiteral(": nothing left to track");
    QString how;
    switch (preview.mode) {
    case DriveMode::Normal:
        how = preview.swings.empty() ? rangeText(preview.commands, 0) : QStringLiteral("swings round at the stop");
        break;
    case DriveMode::Overlap:
        how = rangeText(preview.commands, usesOverlap(preview.commands) ? 360 : 0);
        break;
    case DriveMode::Flip:
        how = QStringLiteral("laid over, ") + rangeText(preview.commands, 0);
        break;
    }
    return where + QStringLiteral(": ") + driveModeName(preview.mode) + QStringLiteral(", ") + how;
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
void runTrack(PassPreview& preview, const Pass& pass, const std::vector<TrackPoint>& track, const PreviewSettings& settings,
              std::optional<Direction> planFrom)
{
    const bool crossing = summaryCrossesNorth(pass.AosAz, pass.MaxAz, pass.LosAz, settings.offset);
    PassCommands steps;
    steps.begin(settings.mode, settings.offset, settings.deadBand, crossing);
    steps.setPlan(planPass(track, settings.offset, settings.mode, crossing, planFrom));
    bool inHold = false;
    for (const TrackPoint& point : track) {
        const int azimuth = wholeDegrees(point.Azimuth);
        const int elevation = wholeDegrees(point.Elevation);
        const CommandStep step = steps.next(azimuth, elevation);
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
}

} // namespace

PassPreview previewPass(const Pass& pass, const PreviewSettings& settings, std::optional<Direction> readBack,
                        std::optional<TrackPoint> joined)
{
    PassPreview preview;
    if (!pass.Aos || pass.Track.empty())
        return preview;
    preview.hasPass = true;
    preview.aos = *pass.Aos;
    preview.los = pass.Track.back().Time;
    const std::vector<TrackPoint> track = joined ? restOfTrack(pass.Track, *joined) : pass.Track;
    if (!track.empty())
        runTrack(preview, pass, track, settings, joined ? readBack : std::nullopt);
    preview.mode = driveModeOf(settings.mode, preview.commands, northCrossing(pass.Track).has_value());
    preview.reason = reasonFor(preview, pass.Track);
    if (!preview.commands.empty()) {
        const Direction first = preview.commands.front().command;
        preview.slewSeconds = slewSeconds(readBack.value_or(first), first, settings.rotateSpeed);
    }
    return preview;
}

double slewSeconds(Direction from, Direction to, int rotateSpeed)
{
    const double azimuthRate = azimuthDegreesPerSecond[std::clamp(rotateSpeed, 0, 3)];
    return std::max(std::abs(to.az - from.az) / azimuthRate, std::abs(to.el - from.el) / elevationDegreesPerSecond);
}

bool reachesAosInTime(const PassPreview& preview, TDateTime now)
{
    return now + preview.slewSeconds / secondsPerDay <= preview.aos;
}

QString driveModeName(DriveMode mode)
{
    switch (mode) {
    case DriveMode::Normal: return QStringLiteral("normal");
    case DriveMode::Overlap: return QStringLiteral("overlap");
    case DriveMode::Flip: return QStringLiteral("flip");
    }
    return {};
}

} // namespace azelin::gs232

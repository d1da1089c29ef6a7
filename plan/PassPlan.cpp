#include "plan/PassPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace azelin::plan {

namespace {

constexpr double holdCountsFromElevation = 10;
constexpr int shiftsTried = 2; // whole turns either way

int rotatorAzimuthOf(const TrackPoint& point, int offset)
{
    return rotatorDirectionOf(point, offset).az;
}

Direction todaysCommand(const TrackPoint& point, int offset, bool crossing, TGsMode mode)
{
    return mapForPass(rotatorDirectionOf(point, offset), crossing, mode);
}

Direction flipCommand(const TrackPoint& point, int offset, bool flipped)
{
    return mapForPass(rotatorDirectionOf(point, offset), flipped, TGsMode::gsFlip);
}

// Whether commands for the track, one after the other and from the rotator's
// position, ever swing.
template <typename Command>
bool swings(const std::vector<TrackPoint>& track, std::optional<Direction> readBack, Command command)
{
    std::optional<Direction> previous = readBack;
    for (const TrackPoint& point : track) {
        const Direction next = command(point);
        if (previous && isSwing(*previous, next))
            return true;
        previous = next;
    }
    return false;
}

int distance(Direction a, Direction b)
{
    return std::abs(a.az - b.az) + std::abs(a.el - b.el);
}

// The track's rotator azimuths as one path without steps over half a turn.
std::vector<int> unwrappedPath(const std::vector<TrackPoint>& track, int offset)
{
    std::vector<int> path;
    for (const TrackPoint& point : track) {
        const int azimuth = rotatorAzimuthOf(point, offset);
        if (path.empty()) {
            path.push_back(azimuth);
            continue;
        }
        int step = (azimuth - path.back()) % 360;
        if (step > 180)
            step -= 360;
        else if (step <= -180)
            step += 360;
        path.push_back(path.back() + step);
    }
    return path;
}

int outsideRange(int azimuth)
{
    return azimuth < 0 ? -azimuth : std::max(0, azimuth - overlapRangeEnd);
}

struct Shift {
    int turns = 0;
    int largestHoldError = 0;
};

int largestHoldError(const std::vector<TrackPoint>& track, const std::vector<int>& path, int shift)
{
    int largest = 0;
    for (std::size_t i = 0; i < track.size(); ++i)
        if (track[i].Elevation >= holdCountsFromElevation)
            largest = std::max(largest, outsideRange(path[i] + shift));
    return largest;
}

// Of the whole-turn shifts of the path, the one that costs the least pointing while
// the antenna holds; on a tie, the one that starts nearest `preferred`. With the
// rotator standing where it is and the satellite up, a start more than half a turn
// away would itself be a swing, so such shifts are left out where another is there.
PassPlan overlapPlan(const std::vector<TrackPoint>& track, int offset, int preferred, bool startsFromReadBack)
{
    const std::vector<int> path = unwrappedPath(track, offset);
    std::optional<Shift> best;
    int bestStartDistance = 0;
    bool bestStartsNear = false;
    for (int turns = -shiftsTried; turns <= shiftsTried; ++turns) {
        const int shift = 360 * turns;
        const int start = std::clamp(path.front() + shift, 0, overlapRangeEnd);
        const int startDistance = std::abs(start - preferred);
        const bool startsNear = !startsFromReadBack || startDistance <= 180;
        const Shift candidate{turns, largestHoldError(track, path, shift)};
        const bool better = !best || (startsNear && !bestStartsNear)
            || (startsNear == bestStartsNear
                && (candidate.largestHoldError < best->largestHoldError
                    || (candidate.largestHoldError == best->largestHoldError && startDistance < bestStartDistance)));
        if (better) {
            best = candidate;
            bestStartDistance = startDistance;
            bestStartsNear = startsNear;
        }
    }
    PassPlan plan;
    plan.rule = PassPlan::Rule::Continuous;
    plan.reference = path.front() + 360 * best->turns;
    plan.largestHoldError = best->largestHoldError;
    return plan;
}

// Laid over or not, whichever takes the rest of the pass without a swing; where
// both do, the one nearest the rotator's position, else the fixed rule's choice.
PassPlan flipPlan(const std::vector<TrackPoint>& track, int offset, bool todaysCrossing, std::optional<Direction> readBack)
{
    PassPlan plan;
    plan.rule = PassPlan::Rule::Continuous;
    const auto swingsWhen = [&](bool flipped) {
        return swings(track, readBack, [&](const TrackPoint& point) { return flipCommand(point, offset, flipped); });
    };
    const bool normalSwings = swingsWhen(false);
    const bool flippedSwings = swingsWhen(true);
    if (normalSwings != flippedSwings) {
        plan.flipped = normalSwings;
    } else if (!normalSwings && readBack) {
        plan.flipped = distance(*readBack, flipCommand(track.front(), offset, true))
            < distance(*readBack, flipCommand(track.front(), offset, false));
    } else {
        plan.flipped = todaysCrossing;
    }
    return plan;
}

PassPlan chosenPlan(const std::vector<TrackPoint>& track, int offset, TGsMode mode, bool todaysCrossing,
                    std::optional<Direction> readBack)
{
    PassPlan today;
    today.zeroPathOrbit = todaysCrossing;
    if (mode == TGsMode::gsNone || track.empty())
        return today;
    const bool todaySwings
        = swings(track, readBack, [&](const TrackPoint& point) { return todaysCommand(point, offset, todaysCrossing, mode); });
    if (!todaySwings)
        return today;
    if (mode == TGsMode::gsFlip)
        return flipPlan(track, offset, todaysCrossing, readBack);
    const int preferred = readBack ? readBack->az : todaysCommand(track.front(), offset, todaysCrossing, mode).az;
    return overlapPlan(track, offset, preferred, readBack.has_value());
}

} // namespace

PassPlan planPass(const std::vector<TrackPoint>& track, int offset, TGsMode mode, bool todaysCrossing,
                  std::optional<Direction> readBack)
{
    PassPlan plan = chosenPlan(track, offset, mode, todaysCrossing, readBack);
    if (!track.empty()) {
        int reference = plan.reference;
        plan.start = commandFor(plan, mode, rotatorDirectionOf(track.front(), offset), reference);
    }
    return plan;
}

// The rest starts where the parent showed the satellite as tracking went on: the
// loop's first command goes out from there, and the ones before the next sample
// must be judged with the rest, or a pass joined just short of a turn of the fixed
// rule (90° on an overlap rotator) looks as if that rule took it without a swing.
// A pass predicted with the satellite up starts a search step after the
// prediction, so the same holds for a join before the first sample.
std::vector<TrackPoint> restOfTrack(const std::vector<TrackPoint>& track, const TrackPoint& joined)
{
    const auto next = std::find_if(track.begin(), track.end(), [&](const TrackPoint& point) { return point.Time > joined.Time; });
    if (next == track.end())
        return {};
    std::vector<TrackPoint> rest{joined};
    rest.insert(rest.end(), next, track.end());
    return rest;
}

Direction rotatorDirectionOf(const TrackPoint& point, int offset)
{
    // The search's samples are finite degrees within a turn.
    return {rotatorAzimuth(wholeDegrees(point.Azimuth).value_or(0), offset), std::max(0, wholeDegrees(point.Elevation).value_or(0))};
}

PassPlan planWithoutTrack(TGsMode mode, Direction readBack)
{
    PassPlan plan;
    plan.rule = PassPlan::Rule::FollowOn;
    plan.reference = readBack.az;
    if (mode == TGsMode::gsOverlapOrFlip) {
        // Without a track the rotator's position tells which of the two it is in.
        mode = readBack.el > 90 ? TGsMode::gsFlip : TGsMode::gsOverlap;
        plan.drivenMode = mode;
    }
    plan.flipped = mode == TGsMode::gsFlip && readBack.el > 90;
    return plan;
}

Direction followOnWithin(RotatorFrame frame, Direction rotator, Direction last)
{
    std::optional<Direction> nearest;
    const auto consider = [&](Direction candidate) {
        for (int az = candidate.az - 360; az <= frame.maxAz; az += 360) {
            const Direction d{az, candidate.el};
            if (az < 0 || d.el < 0 || d.el > frame.maxEl)
                continue;
            if (!nearest || distance(d, last) < distance(*nearest, last))
                nearest = d;
        }
    };
    consider(rotator);
    if (frame.maxEl > 90)
        consider({rotator.az + 180, 180 - rotator.el});
    // Where following would swing, the azimuth holds and the elevation follows.
    const Direction held{last.az, last.el > 90 ? 180 - rotator.el : rotator.el};
    return !nearest || isSwing(last, *nearest) ? held : *nearest;
}

Direction commandFor(const PassPlan& plan, TGsMode mode, Direction rotator, int& reference)
{
    if (plan.rule == PassPlan::Rule::Today)
        return mapForPass(rotator, plan.zeroPathOrbit, mode);
    switch (mode) {
    case TGsMode::gsOverlap:
        if (plan.rule == PassPlan::Rule::FollowOn) {
            const int overlapped = rotator.az + 360;
            if (overlapped <= overlapRangeEnd && std::abs(overlapped - reference) < std::abs(rotator.az - reference))
                rotator.az = overlapped;
            reference = rotator.az;
            return rotator;
        } else {
            const int turns = static_cast<int>(std::lround((reference - rotator.az) / 360.0));
            reference = rotator.az + 360 * turns;
            return {std::clamp(reference, 0, overlapRangeEnd), rotator.el};
        }
    case TGsMode::gsFlip:
        return mapForPass(rotator, plan.flipped, mode);
    case TGsMode::gsNone:
    case TGsMode::gsOverlapOrFlip: // the plan has chosen one of the two
        break;
    }
    return rotator;
}

} // namespace azelin::plan

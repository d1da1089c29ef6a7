#include "plan/TimedTable.h"

#include "plan/TrackAt.h"

#include <algorithm>
#include <cmath>

namespace azelin::plan {

namespace {

// Floating-point noise below a millisecond does not move an instant to the next second.
constexpr double noiseSeconds = 1e-3;

TDateTime nextWholeSecond(TDateTime at)
{
    return std::ceil(at * kSecondsPerDay - noiseSeconds) / kSecondsPerDay;
}

// The satellite's direction at `at`, between the track's seconds, in the parent's
// whole degrees; the ends of the track hold beyond it.
Direction directionAt(const std::vector<TrackPoint>& seconds, TDateTime at)
{
    const SkyDirection sky = trackAt(seconds, (at - seconds.front().Time) * kSecondsPerDay);
    return {wholeDegrees(sky.az).value_or(0) % 360, wholeDegrees(sky.el).value_or(0)};
}

// The first whole second from `from` on with the satellite up to the parent's whole
// degree, and the first after it with the satellite down again (the LOS go-to), or
// the track's end.
std::optional<std::pair<TDateTime, TDateTime>> upSpan(const std::vector<TrackPoint>& seconds, TDateTime from)
{
    const TDateTime end = seconds.back().Time;
    std::optional<TDateTime> up;
    for (TDateTime at = nextWholeSecond(from); at <= end + noiseSeconds / kSecondsPerDay; at += 1 / kSecondsPerDay) {
        const int el = directionAt(seconds, at).el;
        if (!up && el > 0)
            up = at;
        else if (up && el <= 0)
            return std::pair{*up, at};
    }
    if (!up)
        return std::nullopt;
    return std::pair{*up, nextWholeSecond(end - 0.5 / kSecondsPerDay)};
}

} // namespace

TDateTime TimedTable::timeOf(int number) const
{
    return first + double(std::max(number, 1) - 1) * stepSeconds / kSecondsPerDay;
}

int TimedTable::pairAt(TDateTime at) const
{
    const double steps = std::floor((at - first) * kSecondsPerDay / stepSeconds + noiseSeconds);
    return int(std::clamp(steps + 1, 1.0, double(pairs.size())));
}

int TimedTable::pairsWithin(double seconds) const
{
    return std::max(1, int(std::lround(seconds / stepSeconds)));
}

int tableStepFor(double seconds, int maxPairs)
{
    if (maxPairs < 2)
        return 1;
    return std::max(1, int(std::ceil(seconds / (maxPairs - 1) - 1e-9)));
}

std::optional<TimedTable> timedTableOf(const Pass& pass, PassCommands commands, std::optional<TDateTime> from, int maxPairs)
{
    if (pass.Seconds.size() < 2 || maxPairs < 1)
        return std::nullopt;
    const std::optional<std::pair<TDateTime, TDateTime>> span = upSpan(pass.Seconds, from.value_or(pass.Seconds.front().Time));
    if (!span)
        return std::nullopt;
    TimedTable table;
    table.first = span->first;
    const double seconds = std::round((span->second - span->first) * kSecondsPerDay);
    table.stepSeconds = tableStepFor(seconds, maxPairs);
    std::optional<Direction> last;
    for (int k = 0; int(table.pairs.size()) < maxPairs; ++k) {
        const TDateTime at = table.first + double(k) * table.stepSeconds / kSecondsPerDay;
        const Direction live = directionAt(pass.Seconds, at);
        const CommandStep step = commands.next(live.az, live.el, at);
        if (step.passOver)
            break;
        if (step.send) {
            commands.sent(*step.send);
            last = step.send;
        }
        // The first step of a pass always sends; the same direction again keeps the last.
        table.pairs.push_back(last.value_or(step.mapped));
        if (at >= span->second - noiseSeconds / kSecondsPerDay)
            break;
    }
    if (table.pairs.empty())
        return std::nullopt;
    return table;
}

std::optional<TimedTable> timedTableAfterSlew(const Pass& pass, const PassCommands& commands, std::optional<TDateTime> from,
                                              int maxPairs, Direction rotator, const RotatorSpeeds& speeds,
                                              TDateTime turnsFrom, double spareSeconds)
{
    // Each later start moves the first pair on along the pass, which a rotator
    // outruns: a few rounds settle it.
    constexpr int rounds = 8;
    std::optional<TimedTable> table = timedTableOf(pass, commands, from, maxPairs);
    for (int round = 0; table && round < rounds; ++round) {
        const double slew = secondsToReach({double(rotator.az), double(rotator.el)}, table->pairs.front(), speeds);
        const TDateTime ready = turnsFrom + (slew + spareSeconds) / kSecondsPerDay;
        if (ready <= table->first + noiseSeconds / kSecondsPerDay)
            return table;
        table = timedTableOf(pass, commands, ready, maxPairs);
    }
    return table;
}

bool onTablePath(const TimedTable& table, int inForce, Direction rotator, int margin, int lagPairs)
{
    const int last = std::clamp(inForce, 1, int(table.pairs.size()));
    for (int k = std::max(1, last - lagPairs); k <= last; ++k) {
        const Direction pair = table.pairs[std::size_t(k - 1)];
        if (std::abs(pair.az - rotator.az) <= margin && std::abs(pair.el - rotator.el) <= margin)
            return true;
    }
    return false;
}

std::optional<TimedTable> playedTable(const TimedTable& table, int inForce, int stored, Direction rotator, TDateTime now,
                                      double lateSeconds, int margin, int lagPairs)
{
    const int ours = int(table.pairs.size());
    // Two pairs fewer at most: the ends of a pass are found to the second.
    if (ours == 0 || stored < ours - 2 || stored < 1)
        return std::nullopt;
    TimedTable played;
    played.stepSeconds = table.stepSeconds;
    played.first = table.last() - double(stored - 1) * table.stepSeconds / kSecondsPerDay;
    const int shift = stored - ours;
    for (int k = 0; k < stored; ++k)
        played.pairs.push_back(table.pairs[std::size_t(std::clamp(k - shift, 0, ours - 1))]);
    if (std::abs(inForce - played.pairAt(now)) > played.pairsWithin(lateSeconds) || !onTablePath(played, inForce, rotator, margin, lagPairs))
        return std::nullopt;
    return played;
}

} // namespace azelin::plan

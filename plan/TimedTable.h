#pragma once

#include "orbit/PassSearch.h"
#include "plan/Direction.h"
#include "plan/PassCommands.h"
#include "plan/RotatorMotion.h"

#include <optional>
#include <vector>

// A pass as one timed table for a controller that steps through it by itself: the
// go-tos the pass's commands give at whole seconds of the parent's clock, so that
// the table and the go-tos streamed tick by tick cannot differ.
namespace azelin::plan {

struct TimedTable {
    TDateTime first = 0; // UT, a whole second: pair 1's instant
    int stepSeconds = 1; // pair k is for first + (k - 1) × stepSeconds
    std::vector<Direction> pairs; // rotator directions, as the go-tos would be sent

    // The instant pair `number` (from 1) is for.
    TDateTime timeOf(int number) const;
    // The pair a controller started at pair 2's instant has in force at `at`: 1
    // before that instant, the last after the end.
    int pairAt(TDateTime at) const;
    TDateTime last() const { return timeOf(int(pairs.size())); }
    // The pairs `seconds` of the parent's clock span, one at least: how far the pair
    // in force may be off the clock when its reading can be that late.
    int pairsWithin(double seconds) const;
};

// The smallest whole number of seconds a step can be for `seconds` of pass to fit in
// `maxPairs` pairs, the first and the last included.
int tableStepFor(double seconds, int maxPairs);

// The table of `pass` for `commands` (begun and planned for it, nothing sent yet),
// from the first whole second the satellite is up (or, given `from`, the first
// whole second at or after it) to the go-to at LOS. The satellite's direction at
// each instant is the track's, between its seconds, in whole degrees as the parent
// gives it; where the dead-band leaves a go-to out, the pair repeats the one before.
// Nothing when no second of the pass is left.
std::optional<TimedTable> timedTableOf(const Pass& pass, PassCommands commands, std::optional<TDateTime> from, int maxPairs);

// The table of `pass` as timedTableOf gives it from `from` on, begun late enough that
// a rotator turning from `rotator` (its own degrees) at `speeds` from `turnsFrom`
// (UT; the controller turns to the first pair once it has the table) stands at the
// first pair `spareSeconds` before that pair's instant. A rotator that starts far from
// the pass would otherwise be left behind as soon as the stepping begins. Speeds are
// in degrees per second of the pass's clock.
std::optional<TimedTable> timedTableAfterSlew(const Pass& pass, const PassCommands& commands, std::optional<TDateTime> from,
                                              int maxPairs, Direction rotator, const RotatorSpeeds& speeds,
                                              TDateTime turnsFrom, double spareSeconds);

// Whether a rotator at `rotator` (its own degrees) follows `table` with pair
// `inForce` commanded: within `margin` degrees of that pair or of one of the
// `lagPairs` before it, as a rotator on its way along the path lags behind it.
bool onTablePath(const TimedTable& table, int inForce, Direction rotator, int margin, int lagPairs);

// The table a controller reports pair `inForce` of `stored` from, with the rotator
// at `rotator`, at the parent's time `now`, if it plays `table`: the same pass to its
// LOS. A pass predicted once the satellite was up begins later than the one the
// controller got before AOS, so the two are lined up at their ends: the result is
// `table` numbered as the controller's, its pairs before `table`'s first repeating
// that first. Nothing unless the pair in force is within `pairsWithin(lateSeconds)`
// of what the clock says and the rotator follows the path there.
std::optional<TimedTable> playedTable(const TimedTable& table, int inForce, int stored, Direction rotator, TDateTime now,
                                      double lateSeconds, int margin, int lagPairs);

} // namespace azelin::plan

#pragma once

#include "plan/Direction.h"
#include "plan/RotatorMotion.h"

#include <limits>
#include <vector>

// The rotator's positions as the best path's programme counts them: cells of half
// a go-to's step (half a degree for whole-degree go-tos), over the rotator's own
// frame, the elevation running on through 90 where the rotator lays the antenna
// over. A rotator that starts at a go-to and turns each axis by at most its speed
// toward the go-to in force only ever stands on these cells when its speed is a
// whole number of cells a second, and from cell x one second takes it to x ± V
// (V the speed in cells) or to any go-to within V: the moves are exact.
namespace azelin::plan {

inline constexpr float unreachable = std::numeric_limits<float>::infinity();

// A rectangle of cells, both ends included.
struct CellRect {
    int az0 = 0;
    int az1 = -1;
    int el0 = 0;
    int el1 = -1;
    int width() const { return az1 - az0 + 1; }
    int height() const { return el1 - el0 + 1; }
    int size() const { return width() * height(); }
    bool contains(int az, int el) const { return az >= az0 && az <= az1 && el >= el0 && el <= el1; }
};

// The cells of one second: a few rectangles, each with a value a cell, row by row.
struct CellLayer {
    std::vector<CellRect> rects;
    std::vector<std::vector<float>> values;
    // The value at a cell; unreachable outside the rectangles.
    float at(int az, int el) const;
};

// How one axis moves in a second: `reach` cells at most, on a frame of 0..`last` cells.
struct AxisMove {
    int reach = 0;
    int last = 0;
};

// The cells within `radiusDeg` of the satellite seen at rotator azimuth `az` and
// elevation `el` (degrees, the elevation 0..90), as rectangles that do not overlap,
// within the frame of `lastAz` by `lastEl` cells, `cellsPerDegree` to the degree.
std::vector<CellRect> cellsNear(double az, double el, double radiusDeg, int lastAz, int lastEl, int cellsPerDegree);

// Rectangles that overlap made into the one that holds both, until none overlap.
std::vector<CellRect> mergedRects(std::vector<CellRect> rects);

// For every cell of `to`, the least value of `from` within one second's move of it:
// what the best next cell can still give.
CellLayer bestWithinReach(const CellLayer& from, const std::vector<CellRect>& to, AxisMove az, AxisMove el);

// The cells one second's move from `at` can reach on one axis, in order.
std::vector<int> reachOf(int at, AxisMove move);

// The same, each handed to `take` while it asks for more (returns true); false
// where it stopped.
template <typename Take>
bool forEachReached(int at, AxisMove move, Take take)
{
    const int lo = at - move.reach < 0 ? 0 : at - move.reach;
    const int hi = at + move.reach > move.last ? move.last : at + move.reach;
    if (at - move.reach >= 0 && ((at - move.reach) & 1) && !take(at - move.reach))
        return false;
    for (int c = lo + (lo & 1); c <= hi; c += 2)
        if (!take(c))
            return false;
    if (at + move.reach <= move.last && ((at + move.reach) & 1) && !take(at + move.reach))
        return false;
    return true;
}

} // namespace azelin::plan

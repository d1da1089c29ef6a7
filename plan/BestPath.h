#pragma once

#include "plan/PathCells.h"
#include "plan/RotatorMotion.h"

#include <memory>
#include <optional>
#include <vector>

// The best path a rotator can take through a pass: of all the go-tos it could be
// given each second, those whose largest great-circle error over the seconds that
// count is smallest; among them, those with the smallest sum of squared errors; then
// the least motion. Found exactly by a dynamic programme backward over the seconds
// on the rotator's cells, whose values also give the best go-to from wherever the
// rotator is found standing.
//
// The rotator's model is the controller's: each second each axis turns at most its
// speed toward the go-to in force, x += clamp(g - x, ±v), and stops at it. The
// go-to for second k goes out as the satellite is at k and the rotator at its
// position k; where the rotator stands at k + 1 is scored against the satellite at
// k + 1.
namespace azelin::plan {

struct PathProblem {
    RotatorFrame frame;
    RotatorSpeeds speeds;
    int offset = 0;        // degrees, antenna azimuth = rotator azimuth + offset
    double goToStep = 1;   // degrees: 1 where the link takes whole degrees only, 0.1 for tenths
    std::vector<SkyDirection> sky; // the satellite each second, true directions
    std::vector<bool> scored;      // the seconds whose error counts, one a second
    // Beyond this best the programme gives up: the cells within it of the
    // satellite would cover much of the sky for every second.
    double largestErrorDeg = 180;
};

// Where the path uses the frame beyond a plain 360° by 90° rotator.
struct PathUse {
    bool overlap = false;            // an azimuth past 360°
    bool laidOver = false;           // an elevation past 90°
    std::vector<int> zenithCrossings; // the seconds at which the elevation passes through 90°
};

class BestPath {
public:
    // The best path through the seconds of `problem` from its first second to its
    // last, the rotator standing where it best starts; nothing without a second
    // that counts, with no speed to turn at, or where the best is beyond the
    // problem's largest error.
    static std::optional<BestPath> solve(const PathProblem& problem);

    int seconds() const { return int(m_positions.size()); }
    // The exact best: the largest error, in degrees, over the seconds that count.
    double largestErrorDeg() const { return m_largest; }
    double sumOfSquares() const { return m_squares; }
    // The finest go-to, degrees: what the path's go-tos are whole multiples of.
    double goToStep() const { return 2.0 / m_cellsPerDegree; }
    // Where the rotator stands at second k along the path, and the go-to in force
    // from k to k + 1 (the last second's holds it there).
    RotatorAngles position(int second) const;
    RotatorAngles goTo(int second) const;
    // The best go-to at second k for a rotator standing at `at`: from the values
    // where `at` lies within the cells computed; elsewhere straight for the first
    // point of the path it can reach. Before second 0, the path's start. A reading
    // within half a degree of the path's own position is taken as on it: readings
    // are whole degrees, on a link of tenths too.
    // Off them, a go-to that swings from `lastGoTo` (the one it is on its way to),
    // or else from where it stands, is taken only where no other reaches the path.
    RotatorAngles goToFrom(int second, RotatorAngles at, std::optional<RotatorAngles> lastGoTo = std::nullopt) const;
    // Whether the values cover a rotator standing at `at` at second k.
    bool covers(int second, RotatorAngles at) const;
    PathUse use() const;
    // The error the cells were computed within, and their number (the memory).
    double regionDeg() const { return m_region; }
    std::size_t cellCount() const;

private:
    struct Cell {
        int az = 0;
        int el = 0;
    };
    // A position pointing where another does: turned by `shift` cells, laid over
    // the other way round where `over`.
    struct Image {
        int shift = 0;
        bool over = false;
        Cell of(Cell cell, int lastEl) const;
        Cell back(Cell cell, int lastEl) const;
    };
    std::vector<Image> images() const;
    Cell cellOf(RotatorAngles at) const;
    RotatorAngles anglesOf(Cell cell) const;
    RotatorAngles goToFor(Cell from, Cell to) const;
    // The best cell a second's move from `from` reaches at second k + 1; none
    // where no cell within reach is computed.
    std::optional<Cell> bestNext(int second, Cell from) const;
    std::optional<Cell> bestNextIn(const CellLayer& largest, const CellLayer& squares, Cell from) const;

    int m_cellsPerDegree = 2;
    AxisMove m_az;
    AxisMove m_el;
    double m_largest = 0;
    float m_largestKey = 0; // the same, as the programme compares errors
    double m_squares = 0;
    double m_region = 0;
    std::vector<Cell> m_positions;
    // Per second, around the path: the largest error ahead from each cell, and the
    // sum of squares ahead where that stays within the best (unreachable elsewhere).
    std::shared_ptr<const std::vector<CellLayer>> m_largestAhead;
    std::shared_ptr<const std::vector<CellLayer>> m_squaresAhead;
};

} // namespace azelin::plan

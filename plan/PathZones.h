#pragma once

#include "plan/PathCells.h"
#include "plan/RotatorMotion.h"
#include "plan/Zones.h"

#include <optional>
#include <vector>

// The keep-out zones as the best path's programme meets them: the cells of the
// rotator's frame where the antenna would point into one, and whether a second's
// move between two cells passes through one on the way. The rotator moves
// continuously, so a move is judged every tenth of a second on the programme's own
// model (each axis at its speed toward the go-to): the corner a diagonal move cuts
// counts.
namespace azelin::plan {

class PathZones {
public:
    PathZones() = default;
    // `keepOut` in true directions; antenna azimuth = rotator azimuth + `offset`.
    PathZones(const Zones& keepOut, int offset, int cellsPerDegree, AxisMove az, AxisMove el);

    bool empty() const { return m_keepOut.empty(); }
    // The cells in a zone, as rectangles of the frame.
    const std::vector<CellRect>& blocked() const { return m_blocked; }
    bool blocks(int az, int el) const;
    // Whether the rotator, standing at cell `from` and ending the second at `to`
    // (at most a move apart), points at any tenth of the second into a zone it did
    // not start in.
    bool moveEnters(int fromAz, int fromEl, int toAz, int toEl) const;
    // The go-to that takes a rotator standing at `from` on toward `to` (its own
    // degrees) round the zones, where the way is no path's: nothing where none is.
    std::optional<RotatorAngles> around(RotatorAngles from, RotatorAngles to) const;

private:
    Zones m_keepOut;
    int m_offset = 0;
    int m_cellsPerDegree = 2;
    AxisMove m_az;
    AxisMove m_el;
    std::vector<CellRect> m_blocked;
};

} // namespace azelin::plan

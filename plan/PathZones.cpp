#include "plan/PathZones.h"

#include "plan/ZoneReach.h"

#include <algorithm>
#include <cstdlib>

namespace azelin::plan {

namespace {

constexpr int tenthsASecond = 10;

// The runs of cells 0..last where `in` holds, as first and last cell.
template <typename In>
std::vector<std::pair<int, int>> runsOf(int first, int last, In in)
{
    std::vector<std::pair<int, int>> runs;
    for (int c = first; c <= last; ++c) {
        if (!in(c))
            continue;
        if (!runs.empty() && runs.back().second == c - 1)
            runs.back().second = c;
        else
            runs.emplace_back(c, c);
    }
    return runs;
}

bool meets(const CellRect& a, const CellRect& b)
{
    return a.az0 <= b.az1 && b.az0 <= a.az1 && a.el0 <= b.el1 && b.el0 <= a.el1;
}

} // namespace

PathZones::PathZones(const Zones& keepOut, int offset, int cellsPerDegree, AxisMove az, AxisMove el)
    : m_keepOut(keepOut)
    , m_offset(offset)
    , m_cellsPerDegree(cellsPerDegree)
    , m_az(az)
    , m_el(el)
{
    // A zone is a sector under an elevation, so its cells are the azimuths in the
    // sector by the elevations under it: upright, and laid over the top (the
    // antenna then looks the other way round, its elevation counted from 180).
    const double c = cellsPerDegree;
    const int zenith = 90 * cellsPerDegree;
    for (const Zone& zone : m_keepOut) {
        for (const bool over : {false, true}) {
            if (over && el.last <= zenith)
                continue;
            const double turn = over ? 180 : 0;
            const auto azRuns = runsOf(0, az.last, [&](int x) { return contains(zone, x / c + offset + turn, 0); });
            const auto elRuns = over ? runsOf(zenith + 1, el.last, [&](int y) { return contains(zone, zone.from, 180 - y / c); })
                                     : runsOf(0, std::min(el.last, zenith), [&](int y) { return contains(zone, zone.from, y / c); });
            for (const auto& [az0, az1] : azRuns)
                for (const auto& [el0, el1] : elRuns)
                    m_blocked.push_back({az0, az1, el0, el1});
        }
    }
}

bool PathZones::blocks(int az, int el) const
{
    return std::any_of(m_blocked.begin(), m_blocked.end(), [&](const CellRect& r) { return r.contains(az, el); });
}

std::optional<RotatorAngles> PathZones::around(RotatorAngles from, RotatorAngles to) const
{
    const RotatorScale scale{.offset = m_offset, .elOffset = 0, .maxAz = m_az.last / m_cellsPerDegree, .maxEl = m_el.last / m_cellsPerDegree};
    return goToAround(m_keepOut, from, to, scale);
}

bool PathZones::moveEnters(int fromAz, int fromEl, int toAz, int toEl) const
{
    if (m_keepOut.empty())
        return false;
    const auto inFrame = [&](int az, int el) { return az >= 0 && az <= m_az.last && el >= 0 && el <= m_el.last; };
    if (inFrame(fromAz, fromEl) && inFrame(toAz, toEl)) {
        // The way lies within the box of its two ends.
        const CellRect box{std::min(fromAz, toAz), std::max(fromAz, toAz), std::min(fromEl, toEl), std::max(fromEl, toEl)};
        if (std::none_of(m_blocked.begin(), m_blocked.end(), [&](const CellRect& r) { return meets(r, box); }))
            return false;
    }
    const double c = m_cellsPerDegree;
    const SkyDirection start = antennaPointing({fromAz / c, fromEl / c}, m_offset);
    // Each axis runs at its speed until it stands where the second ends.
    const auto along = [](int from, int to, int reach, double t) {
        const double moved = std::min(double(std::abs(to - from)), reach * t);
        return from + (to >= from ? moved : -moved);
    };
    for (int tenth = 1; tenth <= tenthsASecond; ++tenth) {
        const double t = tenth / double(tenthsASecond);
        const SkyDirection at = antennaPointing({along(fromAz, toAz, m_az.reach, t) / c, along(fromEl, toEl, m_el.reach, t) / c}, m_offset);
        for (const Zone& zone : m_keepOut)
            if (contains(zone, at.az, at.el) && !contains(zone, start.az, start.el))
                return true;
    }
    return false;
}

} // namespace azelin::plan

#include "plan/PathCells.h"

#include <algorithm>
#include <cmath>

namespace azelin::plan {

namespace {

constexpr double degToRad = 3.14159265358979323846 / 180;

bool overlap(const CellRect& a, const CellRect& b)
{
    return a.az0 <= b.az1 && b.az0 <= a.az1 && a.el0 <= b.el1 && b.el0 <= a.el1;
}

// Overlapping rectangles become the one that holds both, until none overlap: each
// cell then has one value, and a few cells too many cost nothing but time.
std::vector<CellRect> merged(std::vector<CellRect> rects)
{
    bool again = true;
    while (again) {
        again = false;
        for (std::size_t i = 0; i < rects.size() && !again; ++i) {
            for (std::size_t j = i + 1; j < rects.size() && !again; ++j) {
                if (!overlap(rects[i], rects[j]))
                    continue;
                rects[i] = {std::min(rects[i].az0, rects[j].az0), std::max(rects[i].az1, rects[j].az1),
                    std::min(rects[i].el0, rects[j].el0), std::max(rects[i].el1, rects[j].el1)};
                rects.erase(rects.begin() + std::ptrdiff_t(j));
                again = true;
            }
        }
    }
    return rects;
}

// For every cell x of from..to, the least of `values` (one a cell, cells
// first..last of a line) over the cells a second's move from x reaches: the go-tos
// within reach (even cells), and the full move either way. The go-tos within reach
// are a window that slides on with x; the queue holds its cells whose values rise
// from front to back, so each cell enters and leaves once whatever the reach.
void leastWithinReach(const float* values, int first, int last, int from, int to, AxisMove move, std::vector<int>& queue, float* out)
{
    queue.clear();
    std::size_t head = 0;
    int next = first + (first & 1);
    for (int x = from; x <= to; ++x) {
        const int lo = std::max(x - move.reach, first);
        const int hi = std::min(x + move.reach, last);
        for (; next <= hi; next += 2) {
            while (queue.size() > head && values[queue.back() - first] >= values[next - first])
                queue.pop_back();
            queue.push_back(next);
        }
        while (queue.size() > head && queue[head] < lo)
            ++head;
        float least = queue.size() > head ? values[queue[head] - first] : unreachable;
        if (x - move.reach >= first && x - move.reach <= last && ((x - move.reach) & 1))
            least = std::min(least, values[x - move.reach - first]);
        if (x + move.reach <= last && x + move.reach >= first && ((x + move.reach) & 1))
            least = std::min(least, values[x + move.reach - first]);
        out[x - from] = least;
    }
}

} // namespace

float CellLayer::at(int az, int el) const
{
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(az, el))
            return values[i][std::size_t((el - rects[i].el0) * rects[i].width() + az - rects[i].az0)];
    return unreachable;
}

std::vector<CellRect> cellsNear(double az, double el, double radiusDeg, int lastAz, int lastEl, int cellsPerDegree)
{
    // Off the pole the cells within the radius lie within an azimuth of asin(sin r /
    // cos e) either side; a circle round the zenith takes every azimuth.
    const bool roundPole = el + radiusDeg >= 90 || radiusDeg >= 90;
    const double halfWidth = roundPole ? 180 : std::asin(std::sin(radiusDeg * degToRad) / std::cos(el * degToRad)) / degToRad;
    const double c = cellsPerDegree;
    const double maxAz = lastAz / c;
    std::vector<CellRect> rects;
    const auto add = [&](double centreAz, double centreEl) {
        const int el0 = std::max(0, int(std::floor((centreEl - radiusDeg) * c)) - 1);
        const int el1 = std::min(lastEl, int(std::ceil((centreEl + radiusDeg) * c)) + 1);
        if (el0 > el1)
            return;
        for (double a = centreAz - 720; a <= maxAz + 360; a += 360) {
            const int az0 = std::max(0, int(std::floor((a - halfWidth) * c)) - 1);
            const int az1 = std::min(lastAz, int(std::ceil((a + halfWidth) * c)) + 1);
            if (az0 <= az1)
                rects.push_back({az0, az1, el0, el1});
        }
    };
    add(az, el);
    if (lastEl > 90 * cellsPerDegree)
        add(az + 180, 180 - el); // laid over the top
    return merged(std::move(rects));
}

CellLayer bestWithinReach(const CellLayer& from, const std::vector<CellRect>& to, AxisMove az, AxisMove el)
{
    CellLayer best;
    best.rects = to;
    std::vector<float> alongAz;
    std::vector<float> column;
    std::vector<float> least;
    std::vector<int> queue;
    for (const CellRect& r : to) {
        std::vector<float> values(std::size_t(r.size()), unreachable);
        for (std::size_t f = 0; f < from.rects.size(); ++f) {
            const CellRect& s = from.rects[f];
            const int x0 = std::max(r.az0, s.az0 - az.reach);
            const int x1 = std::min(r.az1, s.az1 + az.reach);
            const int y0 = std::max(r.el0, s.el0 - el.reach);
            const int y1 = std::min(r.el1, s.el1 + el.reach);
            if (x0 > x1 || y0 > y1)
                continue;
            // First along the azimuth, on every line of the source; then along the
            // elevation, the moves of the two axes being independent.
            const int columns = x1 - x0 + 1;
            alongAz.assign(std::size_t(columns * s.height()), unreachable);
            const std::vector<float>& source = from.values[f];
            for (int y = s.el0; y <= s.el1; ++y)
                leastWithinReach(source.data() + std::size_t((y - s.el0) * s.width()), s.az0, s.az1, x0, x1, az, queue,
                    alongAz.data() + std::size_t((y - s.el0) * columns));
            column.resize(std::size_t(s.height()));
            least.resize(std::size_t(y1 - y0 + 1));
            for (int x = x0; x <= x1; ++x) {
                for (int y = s.el0; y <= s.el1; ++y)
                    column[std::size_t(y - s.el0)] = alongAz[std::size_t((y - s.el0) * columns + x - x0)];
                leastWithinReach(column.data(), s.el0, s.el1, y0, y1, el, queue, least.data());
                for (int y = y0; y <= y1; ++y) {
                    float& cell = values[std::size_t((y - r.el0) * r.width() + x - r.az0)];
                    cell = std::min(cell, least[std::size_t(y - y0)]);
                }
            }
        }
        best.values.push_back(std::move(values));
    }
    return best;
}

std::vector<int> reachOf(int at, AxisMove move)
{
    std::vector<int> cells;
    const int lo = std::max(at - move.reach, 0);
    const int hi = std::min(at + move.reach, move.last);
    if (at - move.reach >= 0 && ((at - move.reach) & 1))
        cells.push_back(at - move.reach);
    for (int c = lo + (lo & 1); c <= hi; c += 2)
        cells.push_back(c);
    if (at + move.reach <= move.last && ((at + move.reach) & 1))
        cells.push_back(at + move.reach);
    return cells;
}

} // namespace azelin::plan

#include "plan/BestPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace azelin::plan {

namespace {

constexpr double degToRad = 3.14159265358979323846 / 180;
// The programme runs on the cells within this of the satellite first, and doubles it
// until the best stays within it: cells further off cannot be on a better path.
constexpr double firstRegionDeg = 1;
// The values are kept this much beyond the best, so that a rotator found a little
// off the path (slower than set, joined late) still takes its go-tos from them.
constexpr double regionBeyondBestDeg = 3;

struct Satellite {
    double az = 0; // rotator azimuth, 0..360
    double el = 0;
    bool scored = false;
};

// The great-circle error of every cell of `rect` to the satellite, in degrees.
// The elevation of the rotator's frame runs on through 90, where the antenna laid
// over points the same way as the formula says.
std::vector<float> errorsOf(const CellRect& rect, const Satellite& sat, int cellsPerDegree)
{
    std::vector<double> azimuth(std::size_t(rect.width()));
    const double sinE = std::sin(sat.el * degToRad);
    const double cosE = std::cos(sat.el * degToRad);
    for (int x = rect.az0; x <= rect.az1; ++x)
        azimuth[std::size_t(x - rect.az0)] = cosE * std::cos((x / double(cellsPerDegree) - sat.az) * degToRad);
    std::vector<float> errors(std::size_t(rect.size()));
    std::size_t i = 0;
    for (int y = rect.el0; y <= rect.el1; ++y) {
        const double el = y / double(cellsPerDegree) * degToRad;
        const double sinEl = std::sin(el);
        const double cosEl = std::cos(el);
        for (int x = rect.az0; x <= rect.az1; ++x) {
            const double dot = cosEl * azimuth[std::size_t(x - rect.az0)] + sinEl * sinE;
            errors[i++] = float(std::acos(std::clamp(dot, -1.0, 1.0)) / degToRad);
        }
    }
    return errors;
}

struct Frame {
    int cellsPerDegree = 2;
    AxisMove az;
    AxisMove el;
};

std::vector<std::vector<CellRect>> regionOf(const std::vector<Satellite>& sats, double radius, const Frame& frame)
{
    std::vector<std::vector<CellRect>> region;
    region.reserve(sats.size());
    for (const Satellite& sat : sats)
        region.push_back(cellsNear(sat.az, sat.el, radius, frame.az.last, frame.el.last, frame.cellsPerDegree));
    return region;
}

// Backward over the seconds: with `squares` false the largest error ahead of each
// cell, max(error now, least largest error a move away); with it true the sum of
// squared errors ahead along paths that stay within `cap`. Cells beyond `radius`
// of the satellite are left out.
std::vector<CellLayer> sweep(const std::vector<Satellite>& sats, const std::vector<std::vector<CellRect>>& region,
                             double radius, const Frame& frame, bool squares, double cap)
{
    std::vector<CellLayer> layers(sats.size());
    for (std::size_t k = sats.size(); k-- > 0;) {
        CellLayer layer;
        if (k + 1 == sats.size()) {
            layer.rects = region[k];
            for (const CellRect& r : layer.rects)
                layer.values.emplace_back(std::size_t(r.size()), 0.0f);
        } else {
            layer = bestWithinReach(layers[k + 1], region[k], frame.az, frame.el);
        }
        const Satellite& sat = sats[k];
        for (std::size_t i = 0; i < layer.rects.size(); ++i) {
            const std::vector<float> errors = errorsOf(layer.rects[i], sat, frame.cellsPerDegree);
            std::vector<float>& values = layer.values[i];
            for (std::size_t c = 0; c < values.size(); ++c) {
                const float error = errors[c];
                if (error > radius || (squares && sat.scored && error > cap))
                    values[c] = unreachable;
                else if (squares)
                    values[c] += sat.scored ? error * error : 0.0f;
                else if (sat.scored)
                    values[c] = std::max(values[c], error);
            }
        }
        layers[k] = std::move(layer);
    }
    return layers;
}

float errorAt(const Satellite& sat, int az, int el, int cellsPerDegree)
{
    return errorsOf({az, az, el, el}, sat, cellsPerDegree).front();
}

} // namespace

std::optional<BestPath> BestPath::solve(const PathProblem& problem)
{
    const std::size_t n = problem.sky.size();
    if (n == 0 || std::none_of(problem.scored.begin(), problem.scored.end(), [](bool s) { return s; }))
        return std::nullopt;
    Frame frame;
    frame.cellsPerDegree = std::max(2, int(std::lround(2 / problem.goToStep)));
    const int c = frame.cellsPerDegree;
    // A speed that is no whole number of cells a second is taken at the cell below,
    // so that the rotator is never asked for more than it does.
    frame.az = {int(std::floor(problem.speeds.azimuth * c + 1e-9)), problem.frame.maxAz * c};
    frame.el = {int(std::floor(problem.speeds.elevation * c + 1e-9)), problem.frame.maxEl * c};
    if (frame.az.reach < 1 || frame.el.reach < 1)
        return std::nullopt;
    std::vector<Satellite> sats;
    for (std::size_t k = 0; k < n; ++k) {
        const double az = std::fmod(std::fmod(problem.sky[k].az - problem.offset, 360) + 360, 360);
        sats.push_back({az, problem.sky[k].el, k < problem.scored.size() && problem.scored[k]});
    }

    // The least largest error from any start at a go-to (both cells even).
    const auto bestStart = [](const CellLayer& layer) {
        float best = unreachable;
        for (std::size_t i = 0; i < layer.rects.size(); ++i) {
            const CellRect& r = layer.rects[i];
            for (int y = r.el0 + (r.el0 & 1); y <= r.el1; y += 2)
                for (int x = r.az0 + (r.az0 & 1); x <= r.az1; x += 2)
                    best = std::min(best, layer.values[i][std::size_t((y - r.el0) * r.width() + x - r.az0)]);
        }
        return best;
    };
    double radius = firstRegionDeg;
    float largest = unreachable;
    for (;; radius *= 2) {
        const std::vector<CellLayer> layers = sweep(sats, regionOf(sats, radius, frame), radius, frame, false, 0);
        largest = bestStart(layers.front());
        if (largest <= radius || radius >= 180)
            break;
    }
    radius = std::max(radius, double(largest) + regionBeyondBestDeg);
    const std::vector<std::vector<CellRect>> region = regionOf(sats, radius, frame);
    BestPath path;
    path.m_cellsPerDegree = c;
    path.m_az = frame.az;
    path.m_el = frame.el;
    path.m_region = radius;
    path.m_largest = largest;
    path.m_largestAhead = std::make_shared<const std::vector<CellLayer>>(sweep(sats, region, radius, frame, false, 0));
    path.m_squaresAhead = std::make_shared<const std::vector<CellLayer>>(sweep(sats, region, radius, frame, true, largest));

    // The start: the least sum of squares ahead, then the cell nearest the satellite.
    const CellLayer& first = path.m_squaresAhead->front();
    std::optional<std::tuple<float, float, Cell>> start;
    for (std::size_t i = 0; i < first.rects.size(); ++i) {
        const CellRect& r = first.rects[i];
        for (int y = r.el0 + (r.el0 & 1); y <= r.el1; y += 2) {
            for (int x = r.az0 + (r.az0 & 1); x <= r.az1; x += 2) {
                const float squares = first.values[i][std::size_t((y - r.el0) * r.width() + x - r.az0)];
                if (squares == unreachable)
                    continue;
                const float error = errorAt(sats.front(), x, y, c);
                if (!start || std::tie(squares, error) < std::tie(std::get<0>(*start), std::get<1>(*start)))
                    start = std::tuple{squares, error, Cell{x, y}};
            }
        }
    }
    if (!start)
        return std::nullopt;
    path.m_squares = std::get<0>(*start);
    path.m_positions.push_back(std::get<2>(*start));
    for (std::size_t k = 0; k + 1 < n; ++k)
        path.m_positions.push_back(path.bestNext(int(k), path.m_positions.back()).value_or(path.m_positions.back()));
    return path;
}

std::optional<BestPath::Cell> BestPath::bestNext(int second, Cell from) const
{
    const CellLayer& largest = (*m_largestAhead)[std::size_t(second + 1)];
    const CellLayer& squares = (*m_squaresAhead)[std::size_t(second + 1)];
    const float best = float(m_largest);
    std::optional<std::tuple<float, float, int, Cell>> chosen;
    for (const int el : reachOf(from.el, m_el)) {
        for (const int az : reachOf(from.az, m_az)) {
            const float ahead = largest.at(az, el);
            if (ahead == unreachable)
                continue;
            // Within the best, the sum of squares decides; beyond it, the largest
            // error ahead; then the least motion.
            const float key = std::max(ahead, best);
            const float sum = squares.at(az, el);
            const int motion = std::abs(az - from.az) + std::abs(el - from.el);
            const auto candidate = std::tuple{key, sum, motion, Cell{az, el}};
            if (!chosen || std::tie(key, sum, motion) < std::tie(std::get<0>(*chosen), std::get<1>(*chosen), std::get<2>(*chosen)))
                chosen = candidate;
        }
    }
    if (!chosen)
        return std::nullopt;
    return std::get<3>(*chosen);
}

RotatorAngles BestPath::anglesOf(Cell cell) const
{
    return {cell.az / double(m_cellsPerDegree), cell.el / double(m_cellsPerDegree)};
}

BestPath::Cell BestPath::cellOf(RotatorAngles at) const
{
    return {std::clamp(int(std::lround(at.az * m_cellsPerDegree)), 0, m_az.last),
        std::clamp(int(std::lround(at.el * m_cellsPerDegree)), 0, m_el.last)};
}

// A go-to a cell within reach of the move stands at; one a full move away may lie
// between two, and the go-to is then the one beyond.
RotatorAngles BestPath::goToFor(Cell from, Cell to) const
{
    const auto axis = [](int a, int b) { return (b & 1) == 0 ? b : b + (b > a ? 1 : -1); };
    return anglesOf({axis(from.az, to.az), axis(from.el, to.el)});
}

RotatorAngles BestPath::position(int second) const
{
    return anglesOf(m_positions[std::size_t(std::clamp(second, 0, seconds() - 1))]);
}

RotatorAngles BestPath::goTo(int second) const
{
    if (second < 0)
        return position(0);
    const std::size_t last = m_positions.size() - 1;
    const std::size_t k = std::min(std::size_t(second), last);
    return goToFor(m_positions[k], m_positions[std::min(k + 1, last)]);
}

bool BestPath::covers(int second, RotatorAngles at) const
{
    if (second < 0 || second >= seconds())
        return false;
    const Cell cell = cellOf(at);
    return (*m_largestAhead)[std::size_t(second)].at(cell.az, cell.el) != unreachable;
}

RotatorAngles BestPath::goToFrom(int second, RotatorAngles at) const
{
    if (second + 1 >= seconds())
        return goTo(seconds() - 1);
    const Cell from = cellOf(at);
    if (second >= 0)
        if (const std::optional<Cell> next = bestNext(second, from))
            return goToFor(from, *next);
    // Off the cells computed: straight for the first point of the path that the
    // rotator can reach by the time the path is there.
    const int now = std::max(second, 0);
    const int waited = std::max(0, -second);
    for (int k = now + 1; k < seconds(); ++k) {
        const Cell target = m_positions[std::size_t(k)];
        const int time = k - now + waited;
        if (std::abs(target.az - from.az) <= m_az.reach * time && std::abs(target.el - from.el) <= m_el.reach * time)
            return goToFor(from, {target.az & ~1, target.el & ~1});
    }
    return goTo(seconds() - 1);
}

PathUse BestPath::use() const
{
    PathUse use;
    const int zenith = 90 * m_cellsPerDegree;
    for (std::size_t k = 0; k < m_positions.size(); ++k) {
        use.overlap = use.overlap || m_positions[k].az > 360 * m_cellsPerDegree;
        use.laidOver = use.laidOver || m_positions[k].el > zenith;
        if (k > 0 && (m_positions[k - 1].el - zenith) * (m_positions[k].el - zenith) < 0)
            use.zenithCrossings.push_back(int(k));
        else if (k > 0 && m_positions[k].el == zenith && m_positions[k - 1].el != zenith) {
            // Standing at the zenith: a crossing where it goes on to the other side.
            std::size_t j = k;
            while (j + 1 < m_positions.size() && m_positions[j].el == zenith)
                ++j;
            if ((m_positions[k - 1].el - zenith) * (m_positions[j].el - zenith) < 0)
                use.zenithCrossings.push_back(int(k));
        }
    }
    return use;
}

std::size_t BestPath::cellCount() const
{
    std::size_t cells = 0;
    for (const CellLayer& layer : *m_largestAhead)
        for (const CellRect& r : layer.rects)
            cells += std::size_t(r.size());
    return 2 * cells;
}

} // namespace azelin::plan

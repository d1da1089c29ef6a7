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
// The values are computed this much beyond the best, and kept this far either way of
// the path, so that a rotator found a little off it (slower than set, joined late)
// still takes its go-tos from them. The cells cost the square of their fineness: on
// a link of tenths, whose cells are ten times finer, they reach a degree.
double aroundPathDeg(double goToStep)
{
    return goToStep >= 1 ? 3 : 1;
}
// Seconds between the layers the programme keeps while it finds the path.
constexpr std::size_t checkpointSeconds = 64;

struct Satellite {
    double az = 0; // rotator azimuth, 0..360
    double el = 0;
    bool scored = false;
};

// How far every cell of `rect` points from the satellite, as one less the cosine of
// the great-circle angle: it grows with the angle, so the largest error is found
// without an arc cosine a cell, and near 0 a float keeps its digits (the cosine
// itself, near 1, tells errors of a tenth of a degree apart only to 0.002°). The elevation of the rotator's frame runs
// on through 90, where the antenna laid over points the same way as the formula says.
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
            errors[i++] = float(1 - std::clamp(dot, -1.0, 1.0));
        }
    }
    return errors;
}

float errorOfAngle(double degrees)
{
    return float(1 - std::cos(degrees * degToRad));
}

double degreesOf(float error)
{
    return std::acos(std::clamp(1 - double(error), -1.0, 1.0)) / degToRad;
}

struct Frame {
    int cellsPerDegree = 2;
    AxisMove az;
    AxisMove el;
};

// One second of the programme, backward: with `squares` false the largest error
// ahead of each cell, max(error now, least largest error a move away); with it true
// the sum of squared errors (degrees) ahead along paths whose errors stay within
// `cap`. Cells beyond `radius` of the satellite are left out, and where the error
// counts, those beyond the cap.
struct Sweep {
    const std::vector<Satellite>& sats;
    const Frame& frame;
    double radius = 0;
    bool squares = false;
    float cap = 0;
    double capDeg = 180;

    CellLayer layerAt(std::size_t k, const CellLayer* next) const
    {
        const Satellite& sat = sats[k];
        const double within = squares && sat.scored ? std::min(radius, capDeg) : radius;
        const std::vector<CellRect> region = cellsNear(sat.az, sat.el, within, frame.az.last, frame.el.last, frame.cellsPerDegree);
        CellLayer layer;
        if (next) {
            layer = bestWithinReach(*next, region, frame.az, frame.el);
        } else {
            layer.rects = region;
            for (const CellRect& r : layer.rects)
                layer.values.emplace_back(std::size_t(r.size()), squares ? 0.0f : errorOfAngle(0));
        }
        const float beyond = errorOfAngle(radius);
        for (std::size_t i = 0; i < layer.rects.size(); ++i) {
            const std::vector<float> errors = errorsOf(layer.rects[i], sat, frame.cellsPerDegree);
            std::vector<float>& values = layer.values[i];
            for (std::size_t c = 0; c < values.size(); ++c) {
                const float error = errors[c];
                if (error > beyond || (squares && sat.scored && error > cap)) {
                    values[c] = unreachable;
                } else if (squares) {
                    if (sat.scored && values[c] != unreachable) {
                        const double degrees = degreesOf(error);
                        values[c] += float(degrees * degrees);
                    }
                } else if (sat.scored) {
                    values[c] = std::max(values[c], error);
                }
            }
        }
        return layer;
    }

    // The first second's layer, keeping no more than two at a time; nothing once a
    // layer has no cell within the radius, since every cell of the seconds before
    // it is then beyond it too (a pass a rotator cannot follow within the radius
    // across its stop is told at the stop, not at the pass's start).
    std::optional<CellLayer> first() const
    {
        const float beyond = errorOfAngle(radius);
        CellLayer layer;
        for (std::size_t k = sats.size(); k-- > 0;) {
            CellLayer next = std::move(layer);
            layer = layerAt(k, k + 1 < sats.size() ? &next : nullptr);
            const bool within = std::any_of(layer.values.begin(), layer.values.end(), [beyond](const std::vector<float>& values) {
                return std::any_of(values.begin(), values.end(), [beyond](float value) { return value <= beyond; });
            });
            if (!within)
                return std::nullopt;
        }
        return layer;
    }

    // Every `step`th second's layer (and the last's); the rest are made again from
    // them a stretch at a time, so that a pass of hours never holds all its cells.
    std::vector<CellLayer> checkpoints(std::size_t step) const
    {
        std::vector<CellLayer> kept((sats.size() - 1) / step + 2);
        CellLayer layer;
        for (std::size_t k = sats.size(); k-- > 0;) {
            CellLayer next = std::move(layer);
            layer = layerAt(k, k + 1 < sats.size() ? &next : nullptr);
            if (k % step == 0)
                kept[k / step] = layer;
            if (k + 1 == sats.size())
                kept.back() = layer;
        }
        return kept;
    }

    // The layers of seconds from..to, made from the kept layer of `to`.
    std::vector<CellLayer> stretch(std::size_t from, std::size_t to, const CellLayer& atTo) const
    {
        std::vector<CellLayer> layers(to - from + 1);
        layers.back() = atTo;
        for (std::size_t k = to; k-- > from;)
            layers[k - from] = layerAt(k, &layers[k + 1 - from]);
        return layers;
    }
};

// Of `layer`, the cells within `half` cells of `centre` either way.
CellLayer cropped(const CellLayer& layer, int az, int el, int half)
{
    CellLayer kept;
    for (std::size_t i = 0; i < layer.rects.size(); ++i) {
        const CellRect& r = layer.rects[i];
        const CellRect box{std::max(r.az0, az - half), std::min(r.az1, az + half), std::max(r.el0, el - half), std::min(r.el1, el + half)};
        if (box.az0 > box.az1 || box.el0 > box.el1)
            continue;
        std::vector<float> values;
        values.reserve(std::size_t(box.size()));
        for (int y = box.el0; y <= box.el1; ++y)
            for (int x = box.az0; x <= box.az1; ++x)
                values.push_back(layer.values[i][std::size_t((y - r.el0) * r.width() + x - r.az0)]);
        kept.rects.push_back(box);
        kept.values.push_back(std::move(values));
    }
    return kept;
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
        if (radius > std::max(problem.largestErrorDeg, firstRegionDeg))
            return std::nullopt;
        const std::optional<CellLayer> first = Sweep{sats, frame, radius}.first();
        largest = first ? bestStart(*first) : unreachable;
        if (largest <= errorOfAngle(radius))
            break;
    }
    const double largestDeg = degreesOf(largest);
    radius = std::max(radius, largestDeg + aroundPathDeg(problem.goToStep));
    // A hair over the best, so that no cell on a best path is lost to rounding.
    const Sweep values{sats, frame, radius};
    const Sweep squares{sats, frame, radius, true, largest, largestDeg + 1e-3};
    const std::vector<CellLayer> valuesKept = values.checkpoints(checkpointSeconds);
    const std::vector<CellLayer> squaresKept = squares.checkpoints(checkpointSeconds);

    BestPath path;
    path.m_cellsPerDegree = c;
    path.m_az = frame.az;
    path.m_el = frame.el;
    path.m_region = radius;
    path.m_largest = largestDeg;
    path.m_largestKey = largest;
    auto largestAhead = std::make_shared<std::vector<CellLayer>>(n);
    auto squaresAhead = std::make_shared<std::vector<CellLayer>>(n);
    const int half = int(std::lround(aroundPathDeg(problem.goToStep) * c));
    for (std::size_t from = 0; from + 1 < n || from == 0; from += checkpointSeconds) {
        const std::size_t to = std::min(from + checkpointSeconds, n - 1);
        const std::size_t kept = to == n - 1 ? valuesKept.size() - 1 : to / checkpointSeconds;
        const std::vector<CellLayer> v = values.stretch(from, to, valuesKept[kept]);
        const std::vector<CellLayer> q = squares.stretch(from, to, squaresKept[kept]);
        if (from == 0) {
            // The start: the least sum of squares ahead, then the cell nearest the
            // satellite; of two that point alike, the one upright and short of 360°.
            std::optional<std::tuple<float, float, int, Cell>> start;
            const CellLayer& first = q.front();
            for (std::size_t i = 0; i < first.rects.size(); ++i) {
                const CellRect& r = first.rects[i];
                for (int y = r.el0 + (r.el0 & 1); y <= r.el1; y += 2) {
                    for (int x = r.az0 + (r.az0 & 1); x <= r.az1; x += 2) {
                        const float sum = first.values[i][std::size_t((y - r.el0) * r.width() + x - r.az0)];
                        if (sum == unreachable || v.front().at(x, y) > largest)
                            continue;
                        const float error = errorAt(sats.front(), x, y, c);
                        const int beyondPlain = (y > 90 * c ? 2 : 0) + (x > 360 * c ? 1 : 0);
                        if (!start || std::tie(sum, error, beyondPlain) < std::tie(std::get<0>(*start), std::get<1>(*start), std::get<2>(*start)))
                            start = std::tuple{sum, error, beyondPlain, Cell{x, y}};
                    }
                }
            }
            if (!start)
                return std::nullopt;
            path.m_squares = std::get<0>(*start);
            path.m_positions.push_back(std::get<3>(*start));
            (*largestAhead)[0] = cropped(v.front(), path.m_positions[0].az, path.m_positions[0].el, half);
            (*squaresAhead)[0] = cropped(q.front(), path.m_positions[0].az, path.m_positions[0].el, half);
        }
        for (std::size_t k = from; k < to; ++k) {
            const CellLayer& nextValues = v[k + 1 - from];
            const CellLayer& nextSquares = q[k + 1 - from];
            const Cell next = path.bestNextIn(nextValues, nextSquares, path.m_positions.back()).value_or(path.m_positions.back());
            path.m_positions.push_back(next);
            (*largestAhead)[k + 1] = cropped(nextValues, next.az, next.el, half);
            (*squaresAhead)[k + 1] = cropped(nextSquares, next.az, next.el, half);
        }
        if (to == n - 1)
            break;
    }
    path.m_largestAhead = std::move(largestAhead);
    path.m_squaresAhead = std::move(squaresAhead);
    return path;
}

std::optional<BestPath::Cell> BestPath::bestNext(int second, Cell from) const
{
    return bestNextIn((*m_largestAhead)[std::size_t(second + 1)], (*m_squaresAhead)[std::size_t(second + 1)], from);
}

std::optional<BestPath::Cell> BestPath::bestNextIn(const CellLayer& largest, const CellLayer& squares, Cell from) const
{
    const float best = m_largestKey;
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
    const std::size_t k = std::min(std::size_t(std::max(second, 0)), last);
    if (second < 0)
        return anglesOf(m_positions.front());
    return goToFor(m_positions[k], m_positions[std::min(k + 1, last)]);
}

bool BestPath::covers(int second, RotatorAngles at) const
{
    if (second < 0 || second >= seconds())
        return false;
    const Cell cell = cellOf(at);
    return (*m_largestAhead)[std::size_t(second)].at(cell.az, cell.el) != unreachable;
}

// The rotator positions that point where a cell does: a turn either way, and laid
// over the other way round. The rotator's moves look the same from each, so the
// path's values hold for a rotator standing at one of them (restarted in the
// overlap, say, on a path below 360°) where the go-to stays in the frame.
std::vector<BestPath::Image> BestPath::images() const
{
    const int turn = 360 * m_cellsPerDegree;
    std::vector<Image> all;
    for (const bool over : {false, true}) {
        if (over && m_el.last <= 90 * m_cellsPerDegree)
            continue;
        for (const int shift : {0, turn, -turn, 2 * turn, -2 * turn})
            all.push_back({over ? shift + turn / 2 : shift, over});
    }
    return all;
}

BestPath::Cell BestPath::Image::of(Cell cell, int lastEl) const
{
    return {cell.az + shift, over ? lastEl - cell.el : cell.el};
}

BestPath::Cell BestPath::Image::back(Cell cell, int lastEl) const
{
    return {cell.az - shift, over ? lastEl - cell.el : cell.el};
}

RotatorAngles BestPath::goToFrom(int second, RotatorAngles at, std::optional<RotatorAngles> lastGoTo) const
{
    if (second < 0 || second + 1 >= seconds())
        return goTo(second);
    // A reading in whole degrees cannot tell the half degrees the path stands on:
    // one that rounds to the path's own position is the path.
    const Cell on = m_positions[std::size_t(second)];
    const Cell read = cellOf(at);
    const Cell from = std::abs(read.az - on.az) <= m_cellsPerDegree / 2 && std::abs(read.el - on.el) <= m_cellsPerDegree / 2 ? on : read;
    const auto inFrame = [&](Cell c) { return c.az >= 0 && c.az <= m_az.last && c.el >= 0 && c.el <= m_el.last; };
    const int zenith = 180 * m_cellsPerDegree;
    for (const Image& image : images()) {
        const Cell seen = image.back(from, zenith);
        if (const std::optional<Cell> next = bestNext(second, seen)) {
            const Cell to = image.of(*next, zenith);
            if (inFrame(to))
                return goToFor(from, to);
        }
    }
    // Off the cells computed: straight for the first point of the path, or of its
    // image nearest the rotator, that it can reach by the time the path is there;
    // one that does not swing from the go-to it is on its way to, or else from
    // where it stands, where there is one.
    const auto swingsFrom = [&](Cell a, Cell to) {
        const bool overTheTop = (a.el - zenith / 2) * (to.el - zenith / 2) < 0;
        const int step = std::abs(to.az - a.az);
        return step > 180 * m_cellsPerDegree || (overTheTop && step >= 90 * m_cellsPerDegree);
    };
    // A plain cell and a flag, not an optional: GCC 12 at -O3 takes the optional's cell
    // for uninitialised.
    const bool haveLast = lastGoTo.has_value();
    const Cell last = haveLast ? cellOf(*lastGoTo) : Cell{};
    for (const int care : {2, 1, 0}) {
        if (care == 2 && !haveLast)
            continue;
        const auto swings = [&](Cell to) { return care == 2 ? swingsFrom(last, to) : care == 1 && swingsFrom(from, to); };
        // The path's end, where no point of it is reached in time: the rotator heads on.
        std::optional<Cell> end;
        for (int k = second + 1; k < seconds(); ++k) {
            std::optional<Cell> nearest;
            for (const Image& image : images()) {
                const Cell target = image.of(m_positions[std::size_t(k)], zenith);
                if (!inFrame(target) || swings(target))
                    continue;
                const bool nearer = !nearest
                    || std::abs(target.az - from.az) + std::abs(target.el - from.el) < std::abs(nearest->az - from.az) + std::abs(nearest->el - from.el);
                const int time = k - second;
                if (k + 1 == seconds() && (!end || nearer))
                    end = target;
                if (std::abs(target.az - from.az) <= m_az.reach * time && std::abs(target.el - from.el) <= m_el.reach * time && nearer)
                    nearest = target;
            }
            if (nearest)
                return goToFor(from, {nearest->az & ~1, nearest->el & ~1});
        }
        if (end)
            return goToFor(from, {end->az & ~1, end->el & ~1});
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

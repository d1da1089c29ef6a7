#include "plan/BestPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace azelin::plan {
namespace {

PathProblem problemOf(RotatorFrame frame, RotatorSpeeds speeds, std::vector<SkyDirection> sky)
{
    PathProblem problem;
    problem.frame = frame;
    problem.speeds = speeds;
    problem.sky = std::move(sky);
    problem.scored.assign(problem.sky.size(), true);
    return problem;
}

// The rotator as the controller turns it, step by step, independently of the
// programme: whole-degree go-tos, each axis at most its speed a second.
struct Outcome {
    double largest = 0;
    double squares = 0;
};

Outcome scoreOf(const PathProblem& problem, RotatorAngles start, const std::vector<Direction>& goTos)
{
    Outcome outcome;
    RotatorAngles at = start;
    for (std::size_t k = 0; k < problem.sky.size(); ++k) {
        if (k > 0)
            at = turnToward(at, goTos[k - 1], problem.speeds, 1);
        const double error = greatCircleDegrees(antennaPointing(at, problem.offset), problem.sky[k]);
        outcome.largest = std::max(outcome.largest, error);
        outcome.squares += error * error;
    }
    return outcome;
}

// Every start at a whole degree near the satellite, and every sequence of whole-degree
// go-tos (those further than a move plus one degree give the same moves as one at
// that distance).
Outcome bruteForce(const PathProblem& problem, const std::vector<RotatorAngles>& starts)
{
    Outcome best{1e9, 1e9};
    const int reachAz = int(std::ceil(problem.speeds.azimuth)) + 1;
    const int reachEl = int(std::ceil(problem.speeds.elevation)) + 1;
    const std::size_t moves = problem.sky.size() - 1;
    for (const RotatorAngles start : starts) {
        // Depth-first over the go-tos, pruning on the largest error so far.
        std::vector<RotatorAngles> positions(problem.sky.size());
        positions[0] = start;
        const auto errorAt = [&](std::size_t k) {
            return greatCircleDegrees(antennaPointing(positions[k], problem.offset), problem.sky[k]);
        };
        const auto walk = [&](auto& self, std::size_t k, double largest, double squares) -> void {
            if (largest > best.largest + 1e-9)
                return;
            if (k == moves) {
                if (largest < best.largest - 1e-6 || (largest < best.largest + 1e-6 && squares < best.squares))
                    best = {largest, squares};
                return;
            }
            const RotatorAngles at = positions[k];
            for (int daz = -reachAz; daz <= reachAz; ++daz) {
                for (int del = -reachEl; del <= reachEl; ++del) {
                    const Direction g{int(std::round(at.az)) + daz, int(std::round(at.el)) + del};
                    if (g.az < 0 || g.az > problem.frame.maxAz || g.el < 0 || g.el > problem.frame.maxEl)
                        continue;
                    positions[k + 1] = turnToward(at, g, problem.speeds, 1);
                    const double e = errorAt(k + 1);
                    self(self, k + 1, std::max(largest, e), squares + e * e);
                }
            }
        };
        const double e0 = errorAt(0);
        walk(walk, 0, e0, e0 * e0);
    }
    return best;
}

std::vector<RotatorAngles> startsNear(const PathProblem& problem, int radius)
{
    std::vector<RotatorAngles> starts;
    const SkyDirection first = problem.sky.front();
    std::vector<Direction> centres{{int(std::lround(first.az)), int(std::lround(first.el))}};
    if (problem.frame.maxEl > 90)
        centres.push_back({int(std::lround(first.az)) + 180, 180 - int(std::lround(first.el))});
    for (const Direction centre : centres)
        for (const int turn : {-360, 0, 360})
            for (int a = centre.az + turn - radius; a <= centre.az + turn + radius; ++a)
                for (int e = centre.el - radius; e <= centre.el + radius; ++e)
                    if (a >= 0 && a <= problem.frame.maxAz && e >= 0 && e <= problem.frame.maxEl)
                        starts.push_back({double(a), double(e)});
    return starts;
}

TEST(BestPath, equalsEverySequenceOfWholeDegreeGoTosOnTinyTracks)
{
    struct Case {
        const char* name;
        RotatorFrame frame;
        RotatorSpeeds speeds;
        SkyDirection from;
        SkyDirection rate; // degrees a second, each second jittered
    };
    const Case cases[] = {
        {"low, fast in azimuth", {360, 90}, {1.5, 1.5}, {100, 20}, {2.2, 0.4}},
        {"low, at a half-degree speed", {450, 90}, {1.5, 1.0}, {200, 30}, {-1.7, 0.9}},
        {"laid over the top", {360, 180}, {1.5, 1.5}, {120, 60}, {1.2, -1.8}},
        {"near the zenith", {360, 180}, {1.0, 1.5}, {40, 87.5}, {3.5, 1.1}},
        {"by north in the overlap", {450, 90}, {1.5, 1.5}, {358, 40}, {1.9, 0.3}},
    };
    std::mt19937 random(33);
    std::uniform_real_distribution<double> jitter(-0.6, 0.6);
    for (const Case& c : cases) {
        for (int seconds = 3; seconds <= 4; ++seconds) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(seconds) + " s");
            std::vector<SkyDirection> sky{c.from};
            for (int k = 1; k < seconds; ++k) {
                const SkyDirection last = sky.back();
                sky.push_back({std::fmod(last.az + c.rate.az + jitter(random) + 360, 360),
                    std::min(90.0, last.el + c.rate.el + jitter(random))});
            }
            const PathProblem problem = problemOf(c.frame, c.speeds, sky);
            const std::optional<BestPath> path = BestPath::solve(problem);
            ASSERT_TRUE(path);
            const Outcome brute = bruteForce(problem, startsNear(problem, 3));
            EXPECT_NEAR(path->largestErrorDeg(), brute.largest, 1e-3);
            EXPECT_NEAR(path->sumOfSquares(), brute.squares, 1e-2 * std::max(1.0, brute.squares));
            // The path's own go-tos, run through the controller's model, give its value.
            std::vector<Direction> goTos;
            for (int k = 0; k + 1 < seconds; ++k)
                goTos.push_back({int(std::lround(path->goTo(k).az)), int(std::lround(path->goTo(k).el))});
            const Outcome run = scoreOf(problem, path->position(0), goTos);
            EXPECT_NEAR(run.largest, path->largestErrorDeg(), 1e-3);
            for (int k = 0; k < seconds; ++k) {
                const RotatorAngles g = path->goTo(k);
                EXPECT_EQ(g.az, std::round(g.az));
                EXPECT_EQ(g.el, std::round(g.el));
            }
        }
    }
}

// The same for a link of tenths: every start at a tenth near the satellite and every
// sequence of go-tos in tenths, the rotator counted in twentieths of a degree (where
// a speed of a quarter degree a second leaves it) by the controller's rule written
// out here again, x += clamp(g - x, ±v).
Outcome bruteForceInTenths(const PathProblem& problem, double startWithinDeg)
{
    constexpr int perDegree = 20;
    const int reachAz = int(std::lround(problem.speeds.azimuth * perDegree));
    const int reachEl = int(std::lround(problem.speeds.elevation * perDegree));
    const auto errorAt = [&](int az, int el, std::size_t k) {
        return greatCircleDegrees(antennaPointing({az / double(perDegree), el / double(perDegree)}, problem.offset), problem.sky[k]);
    };
    const auto step = [](int at, int goTo, int reach) { return at + std::clamp(goTo - at, -reach, reach); };
    Outcome best{1e9, 1e9};
    const auto walk = [&](auto& self, std::size_t k, int az, int el, double largest, double squares) -> void {
        if (largest > best.largest + 1e-9)
            return;
        if (k + 1 == problem.sky.size()) {
            if (largest < best.largest - 1e-6 || (largest < best.largest + 1e-6 && squares < best.squares))
                best = {largest, squares};
            return;
        }
        // Go-tos beyond a move and a tenth give the same moves as one there.
        for (int gAz = az - reachAz - 2; gAz <= az + reachAz + 2; ++gAz) {
            for (int gEl = el - reachEl - 2; gEl <= el + reachEl + 2; ++gEl) {
                if ((gAz & 1) || (gEl & 1) || gAz < 0 || gEl < 0 || gAz > problem.frame.maxAz * perDegree
                    || gEl > problem.frame.maxEl * perDegree)
                    continue;
                const int nextAz = step(az, gAz, reachAz);
                const int nextEl = step(el, gEl, reachEl);
                const double e = errorAt(nextAz, nextEl, k + 1);
                self(self, k + 1, nextAz, nextEl, std::max(largest, e), squares + e * e);
            }
        }
    };
    const SkyDirection first = problem.sky.front();
    std::vector<SkyDirection> centres{first};
    if (problem.frame.maxEl > 90)
        centres.push_back({first.az + 180, 180 - first.el});
    const int within = int(std::lround(startWithinDeg * perDegree));
    for (const SkyDirection centre : centres) {
        for (const double turn : {-360.0, 0.0, 360.0}) {
            const int az0 = int(std::lround((centre.az + turn) * perDegree / 2)) * 2;
            const int el0 = int(std::lround(centre.el * perDegree / 2)) * 2;
            for (int az = az0 - within; az <= az0 + within; az += 2)
                for (int el = el0 - within; el <= el0 + within; el += 2)
                    if (az >= 0 && el >= 0 && az <= problem.frame.maxAz * perDegree && el <= problem.frame.maxEl * perDegree) {
                        const double e = errorAt(az, el, 0);
                        walk(walk, 0, az, el, e, e * e);
                    }
        }
    }
    return best;
}

TEST(BestPath, equalsEverySequenceOfGoTosInTenthsOnTinyTracks)
{
    struct Case {
        const char* name;
        RotatorFrame frame;
        RotatorSpeeds speeds;
        SkyDirection from;
        SkyDirection rate; // degrees a second, each second jittered
    };
    const Case cases[] = {
        {"low, fast in azimuth", {360, 90}, {0.2, 0.2}, {100, 20}, {0.35, 0.05}},
        {"at a quarter-degree speed", {450, 90}, {0.25, 0.1}, {200, 30}, {-0.3, 0.12}},
        {"laid over the top", {360, 180}, {0.2, 0.2}, {120, 60}, {0.15, -0.3}},
        {"across the zenith", {360, 180}, {0.1, 0.2}, {40, 89.8}, {0.0, 0.25}},
        {"by north in the overlap", {450, 90}, {0.2, 0.2}, {359.9, 40}, {0.3, 0.05}},
    };
    std::mt19937 random(36);
    std::uniform_real_distribution<double> jitter(-0.08, 0.08);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SkyDirection> sky{c.from};
        for (int k = 1; k < 4; ++k) {
            const SkyDirection last = sky.back();
            SkyDirection next{last.az + c.rate.az + jitter(random), last.el + c.rate.el + jitter(random)};
            if (next.el > 90) // on over the zenith, seen from the other side
                next = {next.az + 180, 180 - next.el};
            sky.push_back({std::fmod(next.az + 360, 360), next.el});
        }
        PathProblem problem = problemOf(c.frame, c.speeds, sky);
        problem.goToStep = 0.1;
        const std::optional<BestPath> path = BestPath::solve(problem);
        ASSERT_TRUE(path);
        EXPECT_DOUBLE_EQ(path->goToStep(), 0.1);
        const Outcome brute = bruteForceInTenths(problem, 0.4);
        EXPECT_NEAR(path->largestErrorDeg(), brute.largest, 1e-3);
        EXPECT_NEAR(path->sumOfSquares(), brute.squares, 1e-2 * std::max(1e-2, brute.squares));
        // The path's own go-tos are tenths, and run through the controller's model
        // they give its value.
        RotatorAngles at = path->position(0);
        double largest = greatCircleDegrees(antennaPointing(at, 0), sky[0]);
        for (int k = 0; k + 1 < path->seconds(); ++k) {
            const RotatorAngles g = path->goTo(k);
            EXPECT_NEAR(g.az * 10, std::round(g.az * 10), 1e-9) << k;
            EXPECT_NEAR(g.el * 10, std::round(g.el * 10), 1e-9) << k;
            at = {at.az + std::clamp(g.az - at.az, -c.speeds.azimuth, c.speeds.azimuth),
                at.el + std::clamp(g.el - at.el, -c.speeds.elevation, c.speeds.elevation)};
            largest = std::max(largest, greatCircleDegrees(antennaPointing(at, 0), sky[std::size_t(k) + 1]));
        }
        EXPECT_NEAR(largest, path->largestErrorDeg(), 1e-3);
    }
}

TEST(BestPath, closedForms)
{
    // On the horizon at 8°/s with a 6°/s rotator for 31 s: the lag grows by 2° a
    // second, so the best starts 30° ahead and ends 30° behind.
    std::vector<SkyDirection> horizon;
    for (int k = 0; k <= 30; ++k)
        horizon.push_back({40.0 + 8 * k, 0});
    const std::optional<BestPath> lag = BestPath::solve(problemOf({450, 90}, {6, 3}, horizon));
    ASSERT_TRUE(lag);
    EXPECT_NEAR(lag->largestErrorDeg(), 30, 1e-3);
    EXPECT_NEAR(lag->position(0).az, 70, 0.5);
    EXPECT_NEAR(lag->position(30).az, 40 + 240 - 30, 0.5);

    // Straight over the zenith, the elevation moving 1.5° a second: a rotator of
    // 1.5°/s whose elevation goes on to 180° follows it exactly, at one azimuth; one
    // that must turn its azimuth half round at the top cannot.
    std::vector<SkyDirection> zenith;
    for (int k = -20; k <= 20; ++k)
        zenith.push_back({k < 0 ? 90.0 : 270.0, 90 - 1.5 * std::abs(k)});
    const std::optional<BestPath> over = BestPath::solve(problemOf({360, 180}, {1.5, 1.5}, zenith));
    ASSERT_TRUE(over);
    EXPECT_LT(over->largestErrorDeg(), 0.01);
    const PathUse use = over->use();
    ASSERT_EQ(use.zenithCrossings.size(), 1u);
    EXPECT_TRUE(use.laidOver);
    for (int k = 0; k < over->seconds(); ++k)
        EXPECT_EQ(over->position(k).az, 90) << k;
    const std::optional<BestPath> round = BestPath::solve(problemOf({450, 90}, {1.5, 1.5}, zenith));
    ASSERT_TRUE(round);
    EXPECT_GT(round->largestErrorDeg(), 10);
    EXPECT_TRUE(round->use().zenithCrossings.empty());
}

// The programme keeps a layer every so many seconds and makes the rest again a
// stretch at a time: a path of any length, its stretches ending on the last second
// or not, points as its value says when run through the controller's model.
TEST(BestPath, PathsOfEveryLengthPointAsTheirValueSays)
{
    for (const int seconds : {2, 3, 63, 64, 65, 66, 128, 129, 130, 200}) {
        SCOPED_TRACE(seconds);
        std::vector<SkyDirection> sky;
        for (int k = 0; k < seconds; ++k)
            sky.push_back({150 + 1.3 * k, 30 + 10 * std::sin(k / 40.0)});
        const PathProblem problem = problemOf({450, 180}, {3, 3}, sky);
        const std::optional<BestPath> path = BestPath::solve(problem);
        ASSERT_TRUE(path);
        ASSERT_EQ(path->seconds(), seconds);
        std::vector<Direction> goTos;
        for (int k = 0; k + 1 < seconds; ++k)
            goTos.push_back({int(std::lround(path->goTo(k).az)), int(std::lround(path->goTo(k).el))});
        EXPECT_NEAR(scoreOf(problem, path->position(0), goTos).largest, path->largestErrorDeg(), 1e-3);
        EXPECT_LT(path->largestErrorDeg(), 1);
    }
}

TEST(BestPath, goToFromAnyPosition)
{
    std::vector<SkyDirection> sky;
    for (int k = 0; k <= 120; ++k)
        sky.push_back({200 + 0.8 * k, 20 + 0.3 * k});
    const std::optional<BestPath> path = BestPath::solve(problemOf({450, 180}, {6, 3}, sky));
    ASSERT_TRUE(path);
    // On the path, the go-to from where the path stands is the path's own.
    for (int k = 0; k + 1 < path->seconds(); ++k) {
        EXPECT_TRUE(path->covers(k, path->position(k)));
        EXPECT_EQ(path->goToFrom(k, path->position(k)).az, path->goTo(k).az) << k;
        EXPECT_EQ(path->goToFrom(k, path->position(k)).el, path->goTo(k).el) << k;
    }
    // A controller that comes back at 0/0 mid-pass heads straight for the path and
    // is back on it as fast as it turns.
    RotatorAngles at{0, 0};
    const RotatorSpeeds speeds{6, 3};
    int back = -1;
    for (int k = 40; k + 1 < path->seconds(); ++k) {
        EXPECT_FALSE(std::abs(at.az - path->position(k).az) > 180 && back >= 0) << k;
        if (back < 0 && greatCircleDegrees(antennaPointing(at, 0), sky[std::size_t(k)]) <= path->largestErrorDeg() + 0.5)
            back = k;
        const RotatorAngles g = path->goToFrom(k, at);
        at = turnToward(at, {int(g.az), int(g.el)}, speeds, 1);
    }
    // 232° of azimuth at 6°/s: 39 s, and the path moves on meanwhile.
    EXPECT_GE(back, 40 + 39);
    EXPECT_LE(back, 40 + 39 + 10);
}

} // namespace
} // namespace azelin::plan

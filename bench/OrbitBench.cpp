// One propagation with look angles, and one whole pass search, on a real
// low-orbit element set.
#include "bench/OrbitBenchSupport.h"

#include <benchmark/benchmark.h>

namespace azelin::bench {
namespace {

void BM_CalcOrbit(benchmark::State& state)
{
    NoMessages messages;
    TOrbit orbit(messages);
    QTemporaryDir dir;
    if (!observeFrom(orbit, dir, 35.7, 139.7)
        || !orbit.SetOrbitaEle(realElementsFile(), QStringLiteral("ISS (ZARYA)"))) {
        state.SkipWithError("no observer or element set");
        return;
    }
    TDateTime t = orbit.KeplerEle().Epoch + 1;
    for (auto _ : state) {
        orbit.CalcOrbit(orbit.KeplerEle(), orbit.ObsPoint(), t);
        benchmark::DoNotOptimize(orbit.Az_d());
        t += 1.0 / 1440;
    }
}
BENCHMARK(BM_CalcOrbit);

// From 85° north the 51.6° orbit never rises, so the search runs all 3001 steps.
void BM_CalcAosLosFullWindow(benchmark::State& state)
{
    NoMessages messages;
    TOrbit orbit(messages);
    QTemporaryDir dir;
    if (!observeFrom(orbit, dir, 85, 139.7) || !orbit.SetOrbitaEle(realElementsFile(), QStringLiteral("ISS (ZARYA)"))) {
        state.SkipWithError("no observer or element set");
        return;
    }
    const TDateTime start = orbit.KeplerEle().Epoch + 1;
    for (auto _ : state) {
        orbit.CalcAosLos(start);
        benchmark::DoNotOptimize(orbit.AosAz());
    }
    if (orbit.AosAz() != 0 || orbit.LosAz() != 0 || orbit.MaxEl() != 0)
        state.SkipWithError("a pass was found; the window was not searched whole");
    state.counters["steps"] = 3001;
}
BENCHMARK(BM_CalcAosLosFullWindow)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace azelin::bench

BENCHMARK_MAIN();

// One propagation with look angles, and one whole pass search, on a real
// low-orbit element set: through TOrbit as the tracking loop calls them, and
// through the propagator and the pass search themselves.
#include "bench/OrbitBenchSupport.h"
#include "orbit/PassSearch.h"
#include "orbit/Propagator.h"
#include "orbit/TOrbit.h"
#include "parent/ElementsFile.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace azelin::bench {
namespace {

std::optional<Elements> issSet()
{
    const auto read = ReadElementSet(realElementsFile(), QStringLiteral("ISS (ZARYA)"));
    return std::holds_alternative<Elements>(read) ? std::optional(std::get<Elements>(read)) : std::nullopt;
}

void BM_CalcOrbit(benchmark::State& state)
{
    const std::optional<Elements> set = issSet();
    if (!set) {
        state.SkipWithError("no element set");
        return;
    }
    TOrbit orbit;
    orbit.SetObserver(observerAt(35.7, 139.7));
    orbit.SetElements(*set);
    TDateTime t = orbit.KeplerEle().Epoch + 1;
    for (auto _ : state) {
        orbit.CalcOrbit(orbit.KeplerEle(), orbit.ObsPoint(), t);
        benchmark::DoNotOptimize(orbit.Az_d());
        t += 1.0 / 1440;
    }
}
BENCHMARK(BM_CalcOrbit);

void BM_LookAt(benchmark::State& state)
{
    const std::optional<Elements> set = issSet();
    if (!set) {
        state.SkipWithError("no element set");
        return;
    }
    const Propagator propagator(*set);
    const Station station = StationOf(observerAt(35.7, 139.7));
    TDateTime t = set->Epoch + 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(propagator.lookAt(station, t));
        t += 1.0 / 1440;
    }
}
BENCHMARK(BM_LookAt);

// From 85° north the 51.6° orbit never rises, so the search runs all 3001 steps.
void BM_CalcAosLosFullWindow(benchmark::State& state)
{
    const std::optional<Elements> set = issSet();
    if (!set) {
        state.SkipWithError("no element set");
        return;
    }
    TOrbit orbit;
    orbit.SetObserver(observerAt(85, 139.7));
    orbit.SetElements(*set);
    const TDateTime start = orbit.KeplerEle().Epoch + 1;
    for (auto _ : state) {
        orbit.CalcAosLos(start);
        benchmark::DoNotOptimize(orbit.AosAz());
    }
    if (orbit.AosAz() != 0 || orbit.LosAz() != 0 || orbit.MaxEl() != 0)
        state.SkipWithError("a pass was found; the window was not searched whole");
    state.counters["steps"] = kPassSearchSteps;
}
BENCHMARK(BM_CalcAosLosFullWindow)->Unit(benchmark::kMicrosecond);

void BM_FindPassFullWindow(benchmark::State& state)
{
    const std::optional<Elements> set = issSet();
    if (!set) {
        state.SkipWithError("no element set");
        return;
    }
    const Propagator propagator(*set);
    const Station station = StationOf(observerAt(85, 139.7));
    const TDateTime start = set->Epoch + 1;
    bool found = false;
    for (auto _ : state) {
        const Pass pass = findPass(propagator, station, start);
        found = pass.Aos.has_value();
        benchmark::DoNotOptimize(pass.SearchedUntil);
    }
    if (found)
        state.SkipWithError("a pass was found; the window was not searched whole");
    state.counters["steps"] = kPassSearchSteps;
}
BENCHMARK(BM_FindPassFullWindow)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace azelin::bench

BENCHMARK_MAIN();

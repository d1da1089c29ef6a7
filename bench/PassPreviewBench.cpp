// The Pass view works out the preview afresh on every tick: what that costs for a
// real pass across north in each mode.
#include "bench/OrbitBenchSupport.h"
#include "orbit/BodyPass.h"
#include "orbit/PassSearch.h"
#include "orbit/TimeConversions.h"
#include "parent/ElementsFile.h"
#include "plan/PassPreview.h"

#include <benchmark/benchmark.h>

#include <variant>

namespace {

using namespace azelin;

// ISS rising at 316° over Tokyo, across north and on past 90° to set at 122°.
Pass issPastNinety()
{
    const auto set = ReadElementSet(bench::realElementsFile(), QStringLiteral("ISS (ZARYA)"));
    const Station station = StationOf(bench::observerAt(35.6895, 139.6917));
    return findPass(Propagator(std::get<Elements>(set)), station, MJDToDateTime(58139.74125 - 10.0 / 1440));
}

void BM_PreviewPass(benchmark::State& state)
{
    const Pass pass = issPastNinety();
    plan::PreviewSettings settings;
    settings.mode = static_cast<plan::TGsMode>(state.range(0));
    for (auto _ : state) {
        plan::PassPreview preview = plan::previewPass(pass, settings, plan::Direction{0, 0});
        benchmark::DoNotOptimize(preview);
    }
}
BENCHMARK(BM_PreviewPass)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A body's pass is built when it is chosen and each time its two hours run out: the
// Sun at noon over Tokyo (0) and the Moon (1), every minute and every second.
void BM_BodyPass(benchmark::State& state)
{
    const Body body = state.range(0) == 0 ? Body::Sun : Body::Moon;
    const GeodeticPosition tokyo = bench::observerAt(35.6895, 139.6917);
    for (auto _ : state) {
        Pass pass = findBodyPass(body, tokyo, MJDToDateTime(58139.125));
        benchmark::DoNotOptimize(pass);
    }
}
BENCHMARK(BM_BodyPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the plan of such a pass costs: the preview plans it as the driver does.
void BM_PreviewBodyPass(benchmark::State& state)
{
    const Pass pass = findBodyPass(Body::Sun, bench::observerAt(35.6895, 139.6917), MJDToDateTime(58139.125));
    plan::PreviewSettings settings;
    settings.mode = static_cast<plan::TGsMode>(state.range(0));
    for (auto _ : state) {
        plan::PassPreview preview = plan::previewPass(pass, settings, plan::Direction{0, 0});
        benchmark::DoNotOptimize(preview);
    }
}
BENCHMARK(BM_PreviewBodyPass)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A geostationary satellite is up through the whole of the search's two days: its
// plan is made from every second of them.
void BM_PreviewGeostationaryPass(benchmark::State& state)
{
    const auto set = ReadElementSet(bench::realElementsFile(), QStringLiteral("HIMAWARI-8"));
    const Station station = StationOf(bench::observerAt(35.6895, 139.6917));
    const Pass pass = findPass(Propagator(std::get<Elements>(set)), station, MJDToDateTime(58139.125));
    plan::PreviewSettings settings;
    settings.mode = plan::TGsMode::gsOverlap;
    for (auto _ : state) {
        plan::PassPreview preview = plan::previewPass(pass, settings, plan::Direction{0, 0});
        benchmark::DoNotOptimize(preview);
    }
}
BENCHMARK(BM_PreviewGeostationaryPass)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();

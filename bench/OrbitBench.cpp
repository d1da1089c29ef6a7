// One propagation with look angles, and one whole pass search, on a real
// low-orbit element set: through TOrbit as the tracking loop calls them, and
// through the propagator and the pass search themselves; and where the Sun and
// the Moon stand.
#include "bench/OrbitBenchSupport.h"
#include "orbit/PassSearch.h"
#include "orbit/Propagator.h"
#include "orbit/SunMoon.h"
#include "orbit/TOrbit.h"
#include "parent/ElementsFile.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace azelin::bench {
namespace {

// The instants of a pass search, one minute apart from a day after the epoch, over
// and over: a step is timed where the search takes its steps.
class SearchWindow {
public:
    explicit SearchWindow(TDateTime epoch)
        : m_start(epoch + 1), m_t(m_start)
    {
    }

    TDateTime next()
    {
        if (++m_step > kPassSearchSteps) {
            m_step = 1;
            m_t = m_start;
        }
        m_t += kPassSearchStep;
        return m_t;
    }

private:
    TDateTime m_start;
    TDateTime m_t;
    int m_step = 0;
};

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
    SearchWindow window(orbit.KeplerEle().Epoch);
    for (auto _ : state) {
        orbit.CalcOrbit(orbit.KeplerEle(), orbit.ObsPoint(), window.next());
        benchmark::DoNotOptimize(orbit.Az_d());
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
    SearchWindow window(set->Epoch);
    for (auto _ : state)
        benchmark::DoNotOptimize(propagator.lookAt(station, window.next()));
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

// One place of the body seen from Tokyo, at instants a minute apart through a
// day (19 December 2025) and over again, so that every argument of the series moves.
void BM_LookAtBody(benchmark::State& state, Body body)
{
    const TObservationPoint tokyo = observerAt(35.7, 139.7);
    const TDateTime start = 46010; // 2025-12-19 00:00 UT
    TDateTime ut = start;
    for (auto _ : state) {
        ut = ut + 1.0 / 1440 < start + 1 ? ut + 1.0 / 1440 : start;
        benchmark::DoNotOptimize(lookAtBody(body, tokyo, ut));
    }
}
BENCHMARK_CAPTURE(BM_LookAtBody, Sun, Body::Sun);
BENCHMARK_CAPTURE(BM_LookAtBody, Moon, Body::Moon);

} // namespace
} // namespace azelin::bench

BENCHMARK_MAIN();

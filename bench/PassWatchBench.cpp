// What the watch and the record cost a tick on the loop's thread: the read-back judged
// and the row handed to the record's thread, whose writes the tick never waits for.
#include "tracking/PassRecorder.h"
#include "tracking/WatchedPass.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace azelin;

WatchedTick tickAt(int second)
{
    const int az = 100 + second % 200;
    return {.seconds = double(second),
            .utc = 46000.5 + second / kSecondsPerDay,
            .target = {.az = double(az), .el = 30},
            .goTo = plan::Direction{az + 2, 30},
            .readBack = plan::Direction{az, 30},
            .heldBy = PassHolder::Program};
}

// Argument: 1 with the record kept, 0 without.
void BM_WatchedTick(benchmark::State& state)
{
    QTemporaryDir dir;
    const bool recording = state.range(0) != 0;
    PassRecorder recorder(dir.filePath(QStringLiteral("azelin.xml")), 500);
    const WatchSetup setup{.speeds = {.azimuth = 3, .elevation = 3}, .deadBand = 0, .stallSeconds = 3, .offset = 0,
                           .elOffset = 0};
    WatchedPass watched(setup, recording ? &recorder : nullptr);
    watched.begin({.target = QStringLiteral("ISS"), .aos = 46000.5, .los = 46000.51, .halfBeamDeg = 15,
                   .forecast = std::nullopt});
    int second = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(watched.tick(tickAt(second++)));
        // A pass a thousand ticks long, as a long one at a 1 s tick.
        if (second % 1000 == 0) {
            watched.end(PassRecordEnd::Los);
            watched.begin({.target = QStringLiteral("ISS"), .aos = 46000.5 + second / kSecondsPerDay,
                           .los = 46000.51 + second / kSecondsPerDay, .halfBeamDeg = 15, .forecast = std::nullopt});
        }
    }
    watched.end(PassRecordEnd::Closed);
}
BENCHMARK(BM_WatchedTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

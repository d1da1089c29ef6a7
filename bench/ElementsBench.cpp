// Loading one satellite's set from an elements file of a few hundred satellites,
// as the tracking loop does on every change of satellite or revolution.
#include "bench/OrbitBenchSupport.h"
#include "orbit/TOrbit.h"
#include "parent/TOrbitFiles.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace azelin::bench {
namespace {

constexpr int kCopies = 9; // 35 real sets × 9 = 315 satellites

// The real sets, each copied kCopies times under a numbered name; returns the
// name of the last set in the file.
QString writeLargeElementsFile(const QString& path)
{
    QFile real(realElementsFile());
    QFile out(path);
    if (!real.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return {};
    const QList<QByteArray> lines = real.readAll().split('\n');
    QByteArray lastName;
    for (int copy = 1; copy <= kCopies; ++copy) {
        for (qsizetype i = 0; i + 2 < lines.size(); i += 3) {
            lastName = lines[i].trimmed() + " #" + QByteArray::number(copy);
            out.write(lastName + "\r\n" + lines[i + 1].trimmed() + "\r\n" + lines[i + 2].trimmed() + "\r\n");
        }
    }
    return QString::fromLatin1(lastName);
}

void BM_SetOrbitaEle(benchmark::State& state, bool last)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("elements.txt"));
    const QString lastName = writeLargeElementsFile(path);
    const QString sat = last ? lastName : QStringLiteral("NOAA 19 #5");
    TOrbit orbit;
    for (auto _ : state) {
        if (SetOrbitaEle(orbit, path, sat)) {
            state.SkipWithError("set not found");
            break;
        }
        benchmark::DoNotOptimize(orbit.KeplerEle().MeanMotion);
    }
    state.counters["satellites"] = 35 * kCopies;
}
BENCHMARK_CAPTURE(BM_SetOrbitaEle, last_of_315, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetOrbitaEle, middle_of_315, false)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace azelin::bench

BENCHMARK_MAIN();

// What one tick's registry reads cost: the loop reads five values, and every read
// parses the hive's files afresh.
#include "parent/ParentValues.h"
#include "platform/RegFile.h"
#include "platform/RegistryReader.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace azelin;

constexpr const char* kKey = "Software\\Parent\\Calsat32";

void fillHive(const QString& folder, int files)
{
    QDir().mkpath(folder);
    for (int i = 0; i < files; ++i) {
        std::vector<RegFileSection> sections{{RegistryRoot::CurrentUser, QStringLiteral("Software\\Other%1").arg(i), false, {}}};
        for (int v = 0; v < 20; ++v)
            sections.front().values.push_back({QStringLiteral("Value%1").arg(v), RegFileValue::Kind::String, QStringLiteral("text")});
        writeRegFile(QDir(folder).filePath(QStringLiteral("%1.reg").arg(i, 3, 10, QLatin1Char('0'))), sections);
    }
    const parent::ParentValues values{QStringLiteral("ISS (ZARYA)"), 10962, 58139.47025, 240.123, 0.456};
    writeRegFile(QDir(folder).filePath(QStringLiteral("parent-sim.reg")),
        {{RegistryRoot::CurrentUser, QString::fromLatin1(kKey), false, parent::parentValueTexts(values)}});
}

// One tick: the five reads of the tracking loop. Argument: other .reg files in the hive.
void BM_TickReads(benchmark::State& state)
{
    QTemporaryDir dir;
    fillHive(dir.path(), static_cast<int>(state.range(0)));
    RegistryReader reg(dir.path());
    reg.openKeyReadOnly(QString::fromLatin1(kKey));
    for (auto _ : state) {
        namespace names = parent::value_names;
        for (const char* name : {names::Satellite, names::Revolution, names::MJD, names::Azimuth, names::Elevation})
            benchmark::DoNotOptimize(reg.readString(QString::fromLatin1(name)));
    }
}
BENCHMARK(BM_TickReads)->Arg(0)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

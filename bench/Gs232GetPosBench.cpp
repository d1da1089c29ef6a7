// Round trip of one position query ("C2" out, the reply read back and converted)
// against the controller simulator on a pseudo-terminal at 9600 baud, in both reply
// forms. The A form's 12 characters are fewer than the 15 the query reads, so its read
// ends only by the 100 ms gap after the last character; the B form fills the 15.
#include "rotator/TGS232.h"
#include "settings/SettingsAccess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

void printFailure(const azelin::RotatorFailure& failure)
{
    std::fprintf(stderr, "rotator failure %d: %s\n", static_cast<int>(failure.kind), qPrintable(failure.detail));
}

// A simulator in the given reply form with a driver opened on it.
struct Rig {
    explicit Rig(const char* form)
    {
        simulator.start(QStringLiteral(GS232_SIM_PATH), {QStringLiteral("--form"), QString::fromLatin1(form)});
        if (!simulator.waitForReadyRead(5000))
            return;
        const QString device = QString::fromLocal8Bit(simulator.readLine()).trimmed();
        const QString file = dir.filePath(QStringLiteral("Azelin.xml"));
        {
            azelin::TXMLIniFile ini(file);
            azelin::settings::write(ini, azelin::settings::com::Port, device);
            azelin::settings::write(ini, azelin::settings::com::BaudRate, QStringLiteral("9600"));
            ini.UpdateFile();
        }
        opened = driver.Open(file);
        QTest::qWait(200); // the set-up answers are taken before the first query
    }
    ~Rig()
    {
        driver.Close(false);
        simulator.terminate();
        simulator.waitForFinished(3000);
    }

    QTemporaryDir dir;
    QProcess simulator;
    azelin::TGS232 driver{printFailure};
    bool opened = false;
};

void getPos(benchmark::State& state, Rig& rig)
{
    if (!rig.opened) {
        state.SkipWithError("the simulator's line did not open");
        return;
    }
    for (auto _ : state) {
        int az = 0;
        int el = 0;
        if (!rig.driver.GetPos(az, el))
            state.SkipWithError("GetPos failed");
    }
    QCoreApplication::processEvents(); // the program's loop turns between ticks
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<std::unique_ptr<Rig>> rigs;
    // Each query timed on its own so that the median over 100 can be reported.
    for (const char* form : {"A", "B"}) {
        Rig& rig = *rigs.emplace_back(std::make_unique<Rig>(form));
        benchmark::RegisterBenchmark((std::string("GetPos_9600/form_") + form).c_str(),
                                     [&rig](benchmark::State& state) { getPos(state, rig); })
            ->Iterations(1)
            ->Repetitions(100)
            ->ReportAggregatesOnly(true)
            ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

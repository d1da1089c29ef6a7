#include "tests/support/Gs232Simulator.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace azelin {
namespace {

using test::Gs232Simulator;

struct RotctlRun {
    int exitCode = -1;
    QStringList output;
};

RotctlRun rotctl(int model, const QString& device, const QStringList& commands)
{
    QProcess process;
    process.start(QStringLiteral("rotctl"),
                  QStringList{"-m", QString::number(model), "-r", device, "-s", "9600"} + commands);
    RotctlRun run;
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

// Hamlib's own GS-232 backends, a peer we did not write, drive the simulator: 601
// expects the A form, 603 the B form and sends an extra CR after each command.
class RotctlTest : public testing::TestWithParam<std::pair<int, const char*>> {};

TEST_P(RotctlTest, SetPositionReadItBackAndStop)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("rotctl")).isEmpty())
        << "rotctl is missing: scripts/ensure-packages installs libhamlib-utils";
    const auto [model, form] = GetParam();
    Gs232Simulator simulator({"--form", form, "--speed-scale", "20"});
    ASSERT_TRUE(simulator.started());

    EXPECT_EQ(rotctl(model, simulator.devicePath(), {"set_pos", "100", "30"}).exitCode, 0);

    double az = -1;
    double el = -1;
    QElapsedTimer clock;
    clock.start();
    while (!(az == 100 && el == 30) && clock.elapsed() < 15000) {
        const RotctlRun run = rotctl(model, simulator.devicePath(), {"get_pos"});
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.output.size(), 2) << run.output.join(u'|').toStdString();
        az = run.output[0].toDouble();
        el = run.output[1].toDouble();
    }
    EXPECT_EQ(az, 100);
    EXPECT_EQ(el, 30);

    EXPECT_EQ(rotctl(model, simulator.devicePath(), {"stop"}).exitCode, 0);
    const QStringList commands = simulator.waitForCommands(1);
    EXPECT_EQ(commands.value(0), "W100 030");
    EXPECT_TRUE(commands.contains("C2"));
    EXPECT_EQ(commands.count("S"), 1);
    // Nothing but what rotctl was asked to do, and 603's empty lines.
    for (const QString& command : commands)
        EXPECT_TRUE(command == "W100 030" || command == "C2" || command == "S" || command.isEmpty()) << command.toStdString();
}

std::string modelName(const testing::TestParamInfo<std::pair<int, const char*>>& param)
{
    return "model" + std::to_string(param.param.first);
}

INSTANTIATE_TEST_SUITE_P(Gs232Models, RotctlTest,
                         testing::Values(std::pair<int, const char*>{601, "A"}, std::pair<int, const char*>{603, "B"}),
                         modelName);

} // namespace
} // namespace azelin

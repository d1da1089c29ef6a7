#include "tests/desktop/DesktopRig.h"

#include <QElapsedTimer>

#include <csignal>

// SIGTERM ends the program promptly and cleanly even while a modal box of its own
// is waiting for the operator, whether the box came up at start-up or from a tick.

namespace azelin::test {
namespace {

constexpr qint64 kEndWithinMs = 2000;
constexpr int kHangReportMs = 10000;

struct BoxCase {
    const char* name;
    QStringList simulatorOptions;
    bool parentIniFound;
    QString boxTitle;
};

// Names the case in the test's listed name instead of its bytes.
void PrintTo(const BoxCase& value, std::ostream* out)
{
    *out << value.name;
}

const BoxCase kBoxCases[] = {
    // No parent INI path: " Not found" at start-up, before the line is opened.
    {"StartUpBox", {}, false, kErrorBoxTitle},
    // A controller that never answers: the first tick's position query fails.
    {"TickBox", {"--fault", "silent"}, true, kLineBoxTitle},
};

class TerminationSignalTest : public DesktopRig, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TerminationSignalTest, EndsTheProgramWithinTwoSecondsWhileABoxIsUp)
{
    const BoxCase& box = GetParam();
    startSimulator(box.simulatorOptions);
    writeSettings(box.parentIniFound ? tokyoIni() : QString());
    publishIssPass();
    startProgram();
    ASSERT_FALSE(windows->waitFor(program->pid(), box.boxTitle, kWindowTimeoutMs).isEmpty()) << state();
    shoot(QStringLiteral("box"));

    QElapsedTimer clock;
    clock.start();
    program->signal(SIGTERM);
    ASSERT_TRUE(program->finish(kHangReportMs)) << "still running " << kHangReportMs << " ms after SIGTERM\n" << state();
    const qint64 elapsed = clock.elapsed();

    EXPECT_LE(elapsed, kEndWithinMs);
    EXPECT_EQ(program->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->process().exitCode(), 0) << program->errors().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Boxes, TerminationSignalTest, ::testing::ValuesIn(kBoxCases),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace azelin::test

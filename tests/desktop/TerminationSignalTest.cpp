#include "tests/desktop/DesktopRig.h"

#include <csignal>

// SIGTERM ends the program cleanly even while a modal box of its own is waiting for
// the operator, whether the box came up at start-up or from a tick. A program held
// up by its box would wait for the operator for ever; the bound below is only how
// long the test waits before it calls that a hang.

namespace azelin::test {
namespace {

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

TEST_P(TerminationSignalTest, EndsTheProgramWhileABoxIsUp)
{
    const BoxCase& box = GetParam();
    startSimulator(box.simulatorOptions);
    writeSettings(box.parentIniFound ? tokyoIni() : QString());
    publishIssPass();
    startProgram();
    ASSERT_FALSE(windows->waitFor(program->pid(), box.boxTitle, kWindowTimeoutMs).isEmpty()) << state();
    shoot(QStringLiteral("box"));

    program->signal(SIGTERM);
    ASSERT_TRUE(program->finish(kHangReportMs)) << "still running " << kHangReportMs << " ms after SIGTERM\n" << state();
    EXPECT_EQ(program->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->process().exitCode(), 0) << program->errors().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Boxes, TerminationSignalTest, ::testing::ValuesIn(kBoxCases),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace azelin::test

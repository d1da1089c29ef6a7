#include "tests/desktop/DesktopRig.h"

// A controller that has fallen silent fails every tick's position query; the
// operator acknowledges that once, and is not asked again on every tick, whether
// the box is closed from the keyboard or with the mouse.

namespace azelin::test {
namespace {

constexpr qsizetype kQuietTicks = 10;
constexpr int kTicksTimeoutMs = 30000;

struct Dismissal {
    const char* name;
    bool (*dismiss)(const DesktopWindows& windows, const QString& box);
};

// Names the case in the test's listed name instead of its bytes.
void PrintTo(const Dismissal& value, std::ostream* out)
{
    *out << value.name;
}

const Dismissal kDismissals[] = {
    {"ReturnKey",
        [](const DesktopWindows& windows, const QString& box) { return windows.sendKeys(box, QStringLiteral("Return")); }},
    {"ClickOnOk", [](const DesktopWindows& windows, const QString& box) { return windows.clickBoxButton(box); }},
};

class SilentControllerTest : public DesktopRig, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(SilentControllerTest, GivesOneBoxForTenTicks)
{
    startSimulator({"--fault", "silent"});
    writeSettings(tokyoIni());
    publishIssPass();
    startProgram();
    const QString box = windows->waitFor(program->pid(), kLineBoxTitle, kWindowTimeoutMs);
    ASSERT_FALSE(box.isEmpty()) << state();
    shoot(QStringLiteral("box"));
    ASSERT_TRUE(GetParam().dismiss(*windows, box)) << state();
    ASSERT_TRUE(windows->waitUntilGone(program->pid(), kLineBoxTitle, kGoneTimeoutMs)) << "OK did not close the box\n" << state();

    program->collectErrors();
    const qsizetype ticksBefore = program->traceCount(kTickTrace);
    const QString boxAgain = waitForBoxWithin(kQuietTicks, kTicksTimeoutMs);
    shoot(QStringLiteral("after-ticks"));
    ASSERT_TRUE(boxAgain.isEmpty()) << "a box came back\n" << state();
    EXPECT_GE(program->traceCount(kTickTrace), ticksBefore + kQuietTicks) << "ticks stopped\n" << state();
}

INSTANTIATE_TEST_SUITE_P(Dismissals, SilentControllerTest, ::testing::ValuesIn(kDismissals),
    [](const ::testing::TestParamInfo<Dismissal>& param) { return std::string(param.param.name); });

} // namespace
} // namespace azelin::test

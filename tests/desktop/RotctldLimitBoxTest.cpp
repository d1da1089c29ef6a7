#include "tests/desktop/DesktopRig.h"
#include "tests/support/RotctldProcess.h"

// Flip mode on a rotator that reports a max_el of 90 (Hamlib's dummy through
// rotctld): the box that names the limit comes up once, as the window opens the
// link, and the loop goes on in normal mode without asking again.

namespace azelin::test {
namespace {

constexpr qsizetype kQuietTicks = 10;
constexpr int kTicksTimeoutMs = 30000;

using RotctldLimitBoxTest = DesktopRig;

TEST_F(RotctldLimitBoxTest, TheLimitIsToldOnceAndTrackingWatchesOn)
{
    ASSERT_TRUE(RotctldProcess::installed()) << "rotctld is missing: scripts/ensure-packages installs libhamlib-utils";
    RotctldProcess dummy({"-m", "1"});
    ASSERT_TRUE(dummy.running()) << dummy.errors().toStdString();
    startSimulator();
    writeSettings(tokyoIni());
    useRotctld(dummy.port(), 2);
    publishIssPass();
    startProgram();

    const QString box = windows->waitFor(program->pid(), kLineBoxTitle, kWindowTimeoutMs);
    ASSERT_FALSE(box.isEmpty()) << state();
    shoot(QStringLiteral("limit-box"));
    ASSERT_TRUE(windows->sendKeys(box, QStringLiteral("Return"))) << state();
    ASSERT_TRUE(windows->waitUntilGone(program->pid(), kLineBoxTitle, kGoneTimeoutMs)) << state();

    program->collectErrors();
    const qsizetype ticksBefore = program->traceCount(kTickTrace);
    const QString boxAgain = waitForBoxWithin(kQuietTicks, kTicksTimeoutMs);
    shoot(QStringLiteral("limit-after-ticks"));
    ASSERT_TRUE(boxAgain.isEmpty()) << "a box came back\n" << state();
    EXPECT_GE(program->traceCount(kTickTrace), ticksBefore + kQuietTicks) << "ticks stopped\n" << state();
}

} // namespace
} // namespace azelin::test

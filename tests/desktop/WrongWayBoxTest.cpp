#include "tests/desktop/DesktopRig.h"
#include "tests/desktop/Polling.h"

#include <QRegularExpression>

// A rotator wired the wrong way round, tracking switched on from the keyboard: the
// controller is stopped before the box comes up, the box comes once, and the loop
// goes on watching after it without asking again.

namespace azelin::test {
namespace {

constexpr qsizetype kQuietTicks = 10;
constexpr int kTicksTimeoutMs = 30000;

using WrongWayBoxTest = DesktopRig;

TEST_F(WrongWayBoxTest, TheRotatorIsStoppedAndToldOnce)
{
    // At 180° the pass's go-to lies clockwise; the motor turns the rotator the other way.
    startSimulator({"--reverse-az", "--az", "180"});
    writeSettings(tokyoIni());
    publishIssPass();
    startProgram();
    ASSERT_TRUE(waitForLineOpened(kWindowTimeoutMs)) << state();
    const QString main = windows->waitFor(program->pid(), kMainWindowTitle, kWindowTimeoutMs);
    ASSERT_FALSE(main.isEmpty()) << state();
    ASSERT_TRUE(windows->sendKeys(main, QStringLiteral("ctrl+t"))) << state();

    const QString box = windows->waitFor(program->pid(), kErrorBoxTitle, kWindowTimeoutMs);
    ASSERT_FALSE(box.isEmpty()) << state();
    shoot(QStringLiteral("wrong-way-box"));
    // With the box up, the last go-to is followed by the stop.
    EXPECT_TRUE(waitUntil(
        [&] {
            const QStringList commands = simulator->commands();
            const qsizetype lastGoTo = commands.lastIndexOf(QRegularExpression(QStringLiteral("W.*")));
            return lastGoTo >= 0 && commands.mid(lastGoTo).contains(QStringLiteral("S"));
        },
        2000))
        << simulator->commands().join(u' ').toStdString() << "\n" << state();
    const qsizetype goTos = simulator->commands().filter(QRegularExpression(QStringLiteral("^W"))).size();
    ASSERT_TRUE(windows->sendKeys(box, QStringLiteral("Return"))) << state();
    ASSERT_TRUE(windows->waitUntilGone(program->pid(), kErrorBoxTitle, kGoneTimeoutMs)) << state();

    program->collectErrors();
    const qsizetype ticksBefore = program->traceCount(kTickTrace);
    const QString boxAgain = waitForBoxWithin(kQuietTicks, kTicksTimeoutMs);
    ASSERT_TRUE(boxAgain.isEmpty()) << "a box came back\n" << state();
    EXPECT_GE(program->traceCount(kTickTrace), ticksBefore + kQuietTicks) << "ticks stopped\n" << state();
    EXPECT_EQ(simulator->commands().filter(QRegularExpression(QStringLiteral("^W"))).size(), goTos)
        << "a go-to after the stop";
}

} // namespace
} // namespace azelin::test

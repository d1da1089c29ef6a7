#include "tests/desktop/DesktopRig.h"

// The Pass view on a desktop with a window manager: Ctrl+V in the main window
// opens it beside the main window, which keeps taking its keys; the same key again
// brings back the one window instead of a second; Alt+F4 closes only it.

namespace azelin::test {
namespace {

const QString kPassViewTitle = QStringLiteral("Pass view");

class PassViewKeysTest : public DesktopRig {};

TEST_F(PassViewKeysTest, CtrlVOpensOneWindowBesideTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(startTrackingStation());

    const QString main = windows->waitFor(program->pid(), kMainWindowTitle, kWindowTimeoutMs);
    ASSERT_FALSE(main.isEmpty()) << state();
    ASSERT_TRUE(windows->sendKeys(main, QStringLiteral("ctrl+v"))) << state();
    const QString view = windows->waitFor(program->pid(), kPassViewTitle, kWindowTimeoutMs);
    ASSERT_FALSE(view.isEmpty()) << state();
    ASSERT_TRUE(program->waitForTrace(kTickTrace, 2)) << state();
    shoot(QStringLiteral("pass-view"));

    // Not modal: the main window takes Ctrl+V again, and the one Pass view comes back.
    ASSERT_TRUE(windows->sendKeys(main, QStringLiteral("ctrl+v"))) << "the main window would not become active\n" << state();
    ASSERT_TRUE(program->waitForTrace(QStringLiteral("actPassViewExecute"), 2)) << state();
    EXPECT_EQ(windows->find(program->pid(), kPassViewTitle).size(), 1) << state();

    // The window manager's close takes it away and leaves the main window running.
    ASSERT_TRUE(windows->sendKeys(view, QStringLiteral("alt+F4"))) << state();
    ASSERT_TRUE(windows->waitUntilGone(program->pid(), kPassViewTitle, kGoneTimeoutMs)) << state();
    EXPECT_FALSE(windows->find(program->pid(), kMainWindowTitle).isEmpty()) << state();
}

} // namespace
} // namespace azelin::test

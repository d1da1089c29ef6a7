#include "tests/desktop/DesktopRig.h"

// A bare X server, as on a kiosk or a remote display without a window manager:
// nothing activates the main window, and the program must not wait for that to
// start work.

namespace azelin::test {
namespace {

constexpr int kOpenWithinMs = 5000;

class NoWindowManagerTest : public DesktopRig {
protected:
    DesktopSession::WindowManager windowManager() const override { return DesktopSession::WindowManager::None; }
};

TEST_F(NoWindowManagerTest, OpensTheLineWithValidSettings)
{
    startSimulator();
    writeSettings(tokyoIni());
    publishIssPass();
    startProgram();
    ASSERT_FALSE(windows->waitFor(program->pid(), kMainWindowTitle, kWindowTimeoutMs).isEmpty()) << state();

    const bool opened = waitForLineOpened(kOpenWithinMs);
    shoot(QStringLiteral("main-window"));
    EXPECT_TRUE(opened) << "the controller saw no opening commands\n" << state();
}

} // namespace
} // namespace azelin::test

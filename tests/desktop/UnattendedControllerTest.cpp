#include "tests/desktop/DesktopRig.h"

#include "tests/support/TcpPeer.h"

#include <QElapsedTimer>

#include <memory>

// An unattended station (--track) whose controller misbehaves: it answers every
// command late, falls silent with its line still open, or is a rotctld that takes
// the connection and never answers. No box comes up that nobody would press, the
// window still takes its keys at once, and a controller that answers at all has
// its pass tracked.

namespace azelin::test {
namespace {

const QString kPassViewTitle = QStringLiteral("Pass view");
constexpr int kCommandTimeoutMs = 15000;
constexpr qsizetype kTicksWatched = 10;

struct Misbehaviour {
    const char* name;
    QStringList simulator;
    bool mutedRotctld; // the rotator is a rotctld stand-in that never answers
    bool tracked;      // the controller answers at all: the pass is followed
};

void PrintTo(const Misbehaviour& value, std::ostream* out)
{
    *out << value.name;
}

const Misbehaviour kMisbehaviours[] = {
    {"AnswersLate", {"--reply-delay", "150"}, false, true},
    {"FallsSilent", {"--fault", "silent"}, false, false},
    {"RotctldNeverAnswers", {}, true, false},
};

class UnattendedControllerTest : public DesktopRig, public ::testing::WithParamInterface<Misbehaviour> {};

TEST_P(UnattendedControllerTest, NoBoxAndTheWindowTakesItsKeys)
{
    const Misbehaviour& c = GetParam();
    startSimulator(c.simulator);
    writeSettings(tokyoIni());
    std::unique_ptr<TcpPeer> muted;
    if (c.mutedRotctld) {
        muted = std::make_unique<TcpPeer>([](const std::string&) { return TcpPeer::Reply{}; });
        useRotctld(muted->port(), 1);
    }
    publishIssPass();
    ASSERT_NO_FATAL_FAILURE(startProgram({QStringLiteral("--track")}));

    if (c.tracked)
        EXPECT_TRUE(waitForGoTo(kCommandTimeoutMs)) << "the late controller's pass is not tracked\n" << state();
    else if (c.mutedRotctld)
        EXPECT_TRUE(program->waitForTrace(QStringLiteral("TrackingStart"), 3, kCommandTimeoutMs)) << "the start is tried again\n" << state();
    else
        EXPECT_TRUE(program->waitForTrace(kTickTrace, kTicksWatched, kCommandTimeoutMs)) << "ticks stopped\n" << state();

    const QString main = windows->waitFor(program->pid(), kMainWindowTitle, kWindowTimeoutMs);
    ASSERT_FALSE(main.isEmpty()) << state();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(windows->sendKeys(main, QStringLiteral("ctrl+v"))) << "the main window would not become active\n" << state();
    const QString view = windows->waitFor(program->pid(), kPassViewTitle, kWindowTimeoutMs);
    const qint64 openedMs = clock.elapsed();
    shoot(QStringLiteral("pass-view"));
    EXPECT_FALSE(view.isEmpty()) << state();
    std::cout << c.name << ": the Pass view came up " << openedMs << " ms after its key" << std::endl;

    EXPECT_TRUE(windows->find(program->pid(), kErrorBoxTitle).isEmpty()) << state();
    EXPECT_TRUE(windows->find(program->pid(), kLineBoxTitle).isEmpty()) << state();
}

INSTANTIATE_TEST_SUITE_P(Controllers, UnattendedControllerTest, ::testing::ValuesIn(kMisbehaviours),
    [](const ::testing::TestParamInfo<Misbehaviour>& param) { return std::string(param.param.name); });

} // namespace
} // namespace azelin::test

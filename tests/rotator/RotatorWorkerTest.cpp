// The rotator's worker on its own thread, through its client, against the controller
// simulator on a pseudo-terminal: what is carried out, what is replaced or given up,
// and a clean end of the thread, whatever the line does.
#include "rotator/RotatorClient.h"
#include "tests/rotator/SettingsFile.h"
#include "tests/support/Gs232Simulator.h"
#include "tests/support/ScratchDir.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace azelin::test {
namespace {

class RotatorWorkerTest : public ::testing::Test {
protected:
    ~RotatorWorkerTest() override { rotator.reset(); }

    void start(const QStringList& simulatorOptions)
    {
        simulator = std::make_unique<Gs232Simulator>(simulatorOptions);
        ASSERT_TRUE(simulator->started());
        writePort(settingsFile, simulator->devicePath());
        std::optional<OpenDone> opened;
        rotator->open(readRotatorSettings(settingsFile), false, [&](const OpenDone& done) { opened = done; });
        ASSERT_TRUE(answered(opened)) << "the link opens on the simulator";
        ASSERT_TRUE(opened->open) << "the link opens on the simulator";
    }

    // Waits for an answer; one that never comes fails here.
    template <typename Done>
    bool answered(const std::optional<Done>& done, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return done.has_value(); }, timeoutMs);
    }

    bool received(const QString& command, int timeoutMs = 3000)
    {
        return QTest::qWaitFor([&] { return simulator->commands().contains(command); }, timeoutMs);
    }

    ScratchDir scratch;
    QString settingsFile = scratch.file(QStringLiteral("azelin.xml"));
    std::unique_ptr<Gs232Simulator> simulator;
    // Its thread starts before the simulator's process is forked: the other way round,
    // the thread sanitizer reports the worker's locked queue as raced.
    std::unique_ptr<RotatorClient> rotator = std::make_unique<RotatorClient>();
};

// While the worker waits out a silent controller's position read, go-tos pile up:
// only the newest goes out; those it replaced are answered as replaced.
TEST_F(RotatorWorkerTest, TheNewestGoToWins)
{
    start({"--fault", "silent"});
    std::optional<PositionDone> busy;
    rotator->position([&](const PositionDone& done) { busy = done; });
    std::vector<RotatorOutcome> goTos(3);
    std::vector<bool> answers(3, false);
    for (int k = 0; k < 3; ++k)
        rotator->goTo({10 * (k + 1), 5}, [&, k](const RotatorOutcome& done) {
            goTos[std::size_t(k)] = done;
            answers[std::size_t(k)] = true;
        });
    ASSERT_TRUE(answered(busy));
    EXPECT_FALSE(busy->position) << "a silent controller gives no position";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers == std::vector<bool>(3, true); }, 10000)) << "every go-to is answered";
    EXPECT_TRUE(goTos[0].replaced && goTos[1].replaced);
    EXPECT_TRUE(goTos[2].carriedOut());
    EXPECT_FALSE(goTos[2].error);
    EXPECT_TRUE(received(QStringLiteral("W030 005"))) << simulator->commands().join(u' ').toStdString();
    const QStringList commands = simulator->commands();
    EXPECT_FALSE(commands.contains(QStringLiteral("W010 005")) || commands.contains(QStringLiteral("W020 005")))
        << "replaced before they were sent: " << commands.join(u' ').toStdString();
}

// A controller that answers every command 150 ms late: the greeting's answers are
// taken by the greeting, so the first position read right after the open is the
// position, not the late "?>" of the clearing CR.
TEST_F(RotatorWorkerTest, ALateControllersFirstReadIsItsPosition)
{
    start({"--reply-delay", "150", "--az", "123", "--el", "45"});
    std::optional<PositionDone> read;
    rotator->position([&](const PositionDone& done) { read = done; });
    ASSERT_TRUE(answered(read));
    ASSERT_TRUE(read->position) << (read->failures.empty() ? std::string() : read->failures.front().detail.toStdString());
    EXPECT_EQ(read->position->rotator, (plan::Direction{123, 45}));
    EXPECT_TRUE(read->failures.empty());
}

// A request that waited behind a slow one longer than it may is given up, and
// nothing of it reaches the line; one within its time is carried out.
TEST_F(RotatorWorkerTest, ARequestPastItsDeadlineIsGivenUp)
{
    start({"--fault", "silent"});
    const qsizetype before = simulator->commands().size();
    rotator->position({}); // waits out a silent line
    std::optional<RotatorOutcome> late;
    rotator->ask(requests::Manual{ManualMove::Left}, [&](const RotatorOutcome& done) { late = done; }, 50);
    ASSERT_TRUE(answered(late));
    EXPECT_TRUE(late->expired);
    std::optional<RotatorOutcome> done;
    rotator->manual(ManualMove::Right, [&](const RotatorOutcome& outcome) { done = outcome; });
    ASSERT_TRUE(answered(done));
    EXPECT_TRUE(done->carriedOut());
    EXPECT_TRUE(QTest::qWaitFor([&] { return simulator->commands().mid(before).contains(QStringLiteral("R")); }, 3000));
    const QStringList sent = simulator->commands().mid(before);
    EXPECT_FALSE(sent.contains(QStringLiteral("L"))) << sent.join(u' ').toStdString();
}

// A line that is gone is each request's failure, never an exception past the worker,
// and the thread still ends at once at the close, however the farewell goes.
TEST_F(RotatorWorkerTest, ALostLineIsToldAndTheThreadEndsCleanly)
{
    start({"--close-after", "5"});
    std::optional<PositionDone> read;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        read.reset();
        rotator->position([&](const PositionDone& done) { read = done; });
        return answered(read) && !read->position;
    }, 10000));
    ASSERT_FALSE(read->failures.empty());
    EXPECT_EQ(read->failures.front().kind, RotatorFailure::Kind::LineLost);
    std::optional<RotatorOutcome> stop;
    rotator->stop([&](const RotatorOutcome& done) { stop = done; });
    ASSERT_TRUE(answered(stop));
    EXPECT_TRUE(stop->error.has_value()) << "a command on the lost line fails with the line's text";

    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(rotator->finish({ParkingSettings{90, 0, true}, false}, 5000));
    EXPECT_TRUE(rotator->finished());
    EXPECT_LT(clock.elapsed(), 5000);
}

// The close parks first when asked: the parking go-to is the last go-to on the line.
TEST_F(RotatorWorkerTest, TheCloseParksOnTheWorkersThread)
{
    start({});
    EXPECT_TRUE(rotator->finish({ParkingSettings{90, 10, true}, false}, 5000));
    const QStringList commands = simulator->commands();
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_TRUE(commands.contains(QStringLiteral("W090 010"))) << commands.join(u' ').toStdString();
}

} // namespace
} // namespace azelin::test

// The rotator's worker on its own thread against the controller simulator on a
// pseudo-terminal: what is carried out, what is replaced or given up, and a clean
// end of the thread, whatever the line does.
#include "rotator/RotatorWorker.h"
#include "tests/rotator/SettingsFile.h"
#include "tests/support/Gs232Simulator.h"
#include "tests/support/ScratchDir.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace azelin::test {
namespace {

using Kind = RotatorRequest::Kind;

class RotatorWorkerTest : public ::testing::Test {
protected:
    ~RotatorWorkerTest() override { rotator.reset(); }

    void start(const QStringList& simulatorOptions)
    {
        simulator = std::make_unique<Gs232Simulator>(simulatorOptions);
        ASSERT_TRUE(simulator->started());
        writePort(settingsFile, simulator->devicePath());
        rotator = std::make_unique<RotatorThread>();
        QObject::connect(rotator.get(), &RotatorThread::done, rotator.get(),
                         [this](const RotatorResult& result) { results.push_back(result); });
        RotatorRequest open{Kind::Open};
        open.settings = readRotatorSettings(settingsFile);
        const RotatorResult opened = await(rotator->post(open));
        ASSERT_TRUE(opened.open) << "the link opens on the simulator";
    }

    // Waits for the answer to one request; a request that is never answered fails here.
    RotatorResult await(std::uint64_t id, int timeoutMs = 10000)
    {
        const auto answered = [&] {
            return std::any_of(results.begin(), results.end(), [id](const RotatorResult& r) { return r.id == id; });
        };
        EXPECT_TRUE(QTest::qWaitFor(answered, timeoutMs)) << "request " << id << " was never answered";
        const auto it = std::find_if(results.begin(), results.end(), [id](const RotatorResult& r) { return r.id == id; });
        return it != results.end() ? *it : RotatorResult{};
    }

    static RotatorRequest goTo(int az, int el)
    {
        RotatorRequest request{Kind::GoTo};
        request.rotator = {az, el};
        return request;
    }

    ScratchDir scratch;
    QString settingsFile = scratch.file(QStringLiteral("azelin.xml"));
    std::unique_ptr<Gs232Simulator> simulator;
    std::unique_ptr<RotatorThread> rotator;
    std::vector<RotatorResult> results;
};

// While the worker waits out a silent controller's position read, go-tos pile up:
// only the newest goes out, and it is answered; those it replaced never are.
TEST_F(RotatorWorkerTest, TheNewestGoToWins)
{
    start({"--fault", "silent"});
    const std::uint64_t busy = rotator->post(RotatorRequest{Kind::Position});
    std::vector<std::uint64_t> ids;
    for (int az : {10, 20, 30})
        ids.push_back(rotator->post(goTo(az, 5)));
    EXPECT_FALSE(await(busy).position) << "a silent controller gives no position";
    EXPECT_FALSE(await(ids.back()).error);
    QTest::qWait(200);
    const QStringList commands = simulator->commands();
    EXPECT_TRUE(commands.contains(QStringLiteral("W030 005"))) << commands.join(u' ').toStdString();
    EXPECT_FALSE(commands.contains(QStringLiteral("W010 005")) || commands.contains(QStringLiteral("W020 005")))
        << "replaced before they were sent: " << commands.join(u' ').toStdString();
    EXPECT_EQ(std::count_if(results.begin(), results.end(), [](const RotatorResult& r) { return r.kind == Kind::GoTo; }), 1);
}

// A controller that answers every command 150 ms late: the greeting's answers are
// taken by the greeting, so the first position read right after the open is the
// position, not the late "?>" of the clearing CR.
TEST_F(RotatorWorkerTest, ALateControllersFirstReadIsItsPosition)
{
    start({"--reply-delay", "150", "--az", "123", "--el", "45"});
    const RotatorResult read = await(rotator->post(RotatorRequest{Kind::Position}));
    ASSERT_TRUE(read.position) << (read.failures.empty() ? std::string() : read.failures.front().detail.toStdString());
    EXPECT_EQ(read.position->rotator, (plan::Direction{123, 45}));
    EXPECT_TRUE(read.failures.empty());
}

// A request that waited behind a slow one longer than it may is given up, with its
// kind, and nothing of it reaches the line; one within its time is carried out.
TEST_F(RotatorWorkerTest, ARequestPastItsDeadlineFailsWithItsKind)
{
    start({"--fault", "silent"});
    const qsizetype before = simulator->commands().size();
    rotator->post(RotatorRequest{Kind::Position}); // waits out a silent line
    RotatorRequest hurried{Kind::Manual};
    hurried.move = ManualMove::Left;
    hurried.deadlineMs = 50;
    const RotatorResult late = await(rotator->post(hurried));
    EXPECT_TRUE(late.expired);
    EXPECT_EQ(late.kind, Kind::Manual);
    RotatorRequest patient{Kind::Manual};
    patient.move = ManualMove::Right;
    const RotatorResult done = await(rotator->post(patient));
    EXPECT_FALSE(done.expired);
    EXPECT_TRUE(QTest::qWaitFor([&] { return simulator->commands().mid(before).contains(QStringLiteral("R")); }, 3000));
    const QStringList sent = simulator->commands().mid(before);
    EXPECT_FALSE(sent.contains(QStringLiteral("L"))) << sent.join(u' ').toStdString();
}

// A line that is gone is each request's failure, never an exception past the worker,
// and the thread still ends at once at the close, however the farewell goes.
TEST_F(RotatorWorkerTest, ALostLineIsToldAndTheThreadEndsCleanly)
{
    start({"--close-after", "5"});
    RotatorResult read;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        read = await(rotator->post(RotatorRequest{Kind::Position}));
        return !read.position;
    }, 10000));
    ASSERT_FALSE(read.failures.empty());
    EXPECT_EQ(read.failures.front().kind, RotatorFailure::Kind::LineLost);
    const RotatorResult stop = await(rotator->post(RotatorRequest{Kind::Stop}));
    EXPECT_TRUE(stop.error.has_value()) << "a command on the lost line fails with the line's text";

    RotatorRequest close{Kind::Close};
    close.parking = ParkingSettings{90, 0, true};
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(rotator->finish(close, 5000));
    EXPECT_TRUE(rotator->finished());
    EXPECT_LT(clock.elapsed(), 5000);
}

// The close parks first when asked: the parking go-to is the last go-to on the line.
TEST_F(RotatorWorkerTest, TheCloseParksOnTheWorkersThread)
{
    start({});
    RotatorRequest close{Kind::Close};
    close.parking = ParkingSettings{90, 10, true};
    EXPECT_TRUE(rotator->finish(close, 5000));
    const QStringList commands = simulator->commands();
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_TRUE(commands.contains(QStringLiteral("W090 010"))) << commands.join(u' ').toStdString();
}

} // namespace
} // namespace azelin::test

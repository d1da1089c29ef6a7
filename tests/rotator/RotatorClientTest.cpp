// The rotator's client as the loop meets it: answers handed over one at a time in
// order, also while a handler's box turns the event loop; a call after the close
// refused; and a stop that reaches the controller at once, whatever is in flight: a
// timed table's upload on a slow serial line, or a slow rotctld request.
#include "orbit/BodyPass.h"
#include "rotator/ControllerKind.h"
#include "rotator/RotatorClient.h"
#include "rotator/TableLink.h"
#include "tests/rotator/SettingsFile.h"
#include "tests/support/Gs232Simulator.h"
#include "tests/support/RealPasses.h"
#include "tests/support/RotctldProcess.h"
#include "tests/support/ScratchDir.h"
#include "tools/gs232-sim/LinePlug.h"
#include "tools/gs232-sim/SimServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace azelin::test {
namespace {

QStringList loggedCommands(const QString& logPath)
{
    QFile log(logPath);
    QStringList commands;
    if (!log.open(QIODevice::ReadOnly))
        return commands;
    for (const QByteArray& line : log.readAll().split('\n'))
        if (const qsizetype tab = line.indexOf('\t'); tab >= 0)
            commands.push_back(QString::fromLatin1(line.mid(tab + 1)));
    return commands;
}

template <typename Done>
bool answered(const std::optional<Done>& done, int timeoutMs = 10000)
{
    return QTest::qWaitFor([&] { return done.has_value(); }, timeoutMs);
}

class RotatorClientTest : public ::testing::Test {
protected:
    ~RotatorClientTest() override { rotator.reset(); }

    void openOn(const RotatorSettings& settings)
    {
        std::optional<OpenDone> opened;
        rotator->open(settings, false, [&](const OpenDone& done) { opened = done; });
        ASSERT_TRUE(answered(opened));
        ASSERT_TRUE(opened->open) << "the link opens";
        keepsTables = opened->keepsTables;
    }

    ScratchDir scratch;
    QString settingsFile = scratch.file(QStringLiteral("azelin.xml"));
    std::unique_ptr<RotatorClient> rotator = std::make_unique<RotatorClient>();
    bool keepsTables = false;
};

// A handler that opens a box runs a nested event loop while the worker goes on
// answering: those answers wait until the handler returns, and every handler runs in
// the order the rotator answered, none inside another.
TEST_F(RotatorClientTest, AnswersComeInOrderAlsoWhileAHandlersBoxIsUp)
{
    Gs232Simulator simulator(QStringList{});
    ASSERT_TRUE(simulator.started());
    writePort(settingsFile, simulator.devicePath());
    openOn(readRotatorSettings(settingsFile));

    std::vector<int> handled;
    bool inBox = false;
    bool nested = false;
    const auto record = [&](int which) {
        return [&, which](const auto&) {
            nested = nested || inBox;
            handled.push_back(which);
        };
    };
    rotator->position([&](const PositionDone&) {
        handled.push_back(1);
        rotator->manual(ManualMove::Right, record(4));
        rotator->position(record(5));
        // The box: its event loop turns until the rotator has carried out what was
        // asked before and meanwhile; the answers of 2 and 3 came and went by.
        inBox = true;
        EXPECT_TRUE(QTest::qWaitFor([&] { return simulator.commands().count(QStringLiteral("C2")) >= 3; }, 5000));
        inBox = false;
    });
    rotator->position(record(2));
    rotator->manual(ManualMove::Left, record(3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 5; }, 10000)) << handled.size();
    EXPECT_EQ(handled, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(nested) << "an answer was handed over while the box was up";
}

// After the close the thread is gone: a call is refused and its callback never runs.
TEST_F(RotatorClientTest, ACallAfterTheCloseIsRefused)
{
    Gs232Simulator simulator(QStringList{});
    ASSERT_TRUE(simulator.started());
    writePort(settingsFile, simulator.devicePath());
    openOn(readRotatorSettings(settingsFile));
    ASSERT_TRUE(rotator->finish({}, 5000));
    bool ran = false;
    EXPECT_FALSE(rotator->position([&](const PositionDone&) { ran = true; }));
    EXPECT_FALSE(rotator->stop([&](const RotatorOutcome&) { ran = true; }));
    EXPECT_FALSE(rotator->linkOpen());
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

// A table of 1,900 pairs on a line the controller takes slowly: the stop asked while
// it is on its way reaches the controller within half a second, right after the
// partial line, ended with a CR. A pseudo-terminal holds up to 4 KB that no purge
// reaches, so the controller here takes 20,000 characters a second (a real UART's
// buffer is a few characters); the whole table would still take most of a second.
TEST_F(RotatorClientTest, AStopEndsATablesUploadAndReachesTheControllerAtOnce)
{
    sim::ControllerConfig controller;
    sim::LineConfig line;
    line.logPath = scratch.file(QStringLiteral("commands.log"));
    line.baud = 200000;
    sim::SimServer server(controller, line);
    ASSERT_TRUE(server.start());
    sim::LinePlug plug(server, sim::PlugConfig{});
    ASSERT_TRUE(plug.plugIn());
    writePort(settingsFile, plug.devicePath());
    writeSetting(settingsFile, settings::gs232::PassInController, true);
    openOn(readRotatorSettings(settingsFile));
    ASSERT_TRUE(keepsTables);

    // The Sun's day over Tokyo: a pass long enough for the table's every pair.
    const Pass sun = findBodyPass(Body::Sun, tokyo(), MJDToDateTime(58139.0));
    ASSERT_TRUE(sun.Aos);
    std::optional<PlanDone> planned;
    rotator->plan({sun, requests::PlanHow::Pointing, std::nullopt, plan::Direction{0, 0}, std::nullopt},
                  [&](const PlanDone& done) { planned = done; });
    ASSERT_TRUE(answered(planned, 30000));
    std::optional<TableDone> loaded;
    rotator->loadTable({sun, *sun.Aos - 60.0 / kSecondsPerDay, std::nullopt, 5, 30, std::nullopt, 1}, [&](const TableDone& done) { loaded = done; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.unframed() > 2000; }, 10000)) << "the upload is on its way";

    const qsizetype before = loggedCommands(line.logPath).size();
    QElapsedTimer sinceStop;
    sinceStop.start();
    std::optional<RotatorOutcome> stopped;
    rotator->stop([&](const RotatorOutcome& done) { stopped = done; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return loggedCommands(line.logPath).mid(before).contains(QStringLiteral("S")); }, 5000));
    EXPECT_LT(sinceStop.elapsed(), 500);
    ASSERT_TRUE(answered(stopped));
    ASSERT_TRUE(answered(loaded));
    EXPECT_FALSE(loaded->table) << "the controller holds no table";

    const QStringList after = loggedCommands(line.logPath).mid(before);
    const qsizetype stop = after.indexOf(QStringLiteral("S"));
    ASSERT_EQ(stop, 1) << "the partial line, then the stop: " << after.join(u'|').left(200).toStdString();
    EXPECT_TRUE(after[0].startsWith(u'W'));
    EXPECT_LT(after[0].size(), 8 * gs232::tablePairsMax / 2) << "the table was cut short";
}

// A table on a line that carries it at its own rate: the system takes the whole
// upload into its buffer seconds before the controller has the last pair, and the
// controller's answer (and "N" after it) is waited for until then, so the table is
// held, not taken for refused. Set at the line's rate, the simulator takes the
// characters no faster than 19,200 baud would.
TEST_F(RotatorClientTest, ATableTheLineCarriesForSecondsIsHeld)
{
    sim::ControllerConfig controller;
    sim::LineConfig line;
    line.baud = 19200;
    sim::SimServer server(controller, line);
    ASSERT_TRUE(server.start());
    sim::LinePlug plug(server, sim::PlugConfig{});
    ASSERT_TRUE(plug.plugIn());
    writePort(settingsFile, plug.devicePath());
    writeSetting(settingsFile, settings::com::BaudRate, "19200");
    writeSetting(settingsFile, settings::gs232::PassInController, true);
    openOn(readRotatorSettings(settingsFile));
    ASSERT_TRUE(keepsTables);

    // The ISS over Tokyo, eleven minutes: about 5,300 characters, near 3 s of line.
    const std::optional<Pass> iss = realPass(kIssName, 58139.47025);
    ASSERT_TRUE(iss && iss->Aos);
    std::optional<PlanDone> planned;
    rotator->plan({*iss, requests::PlanHow::Pointing, std::nullopt, plan::Direction{0, 0}, std::nullopt},
                  [&](const PlanDone& done) { planned = done; });
    ASSERT_TRUE(answered(planned, 30000));
    std::optional<TableDone> loaded;
    rotator->loadTable({*iss, *iss->Aos - 60.0 / kSecondsPerDay, std::nullopt, 5, 30, std::nullopt, 1},
                       [&](const TableDone& done) { loaded = done; });
    ASSERT_TRUE(answered(loaded, 30000));
    ASSERT_TRUE(loaded->table) << "the table reads as not taken";
    EXPECT_GT(TableLink::tableCharacters(loaded->table->pairs.size()), 19200 / 10) << "more than a second of line";
    ASSERT_TRUE(loaded->tableState);
    std::optional<PositionDone> position;
    rotator->position([&](const PositionDone& done) { position = done; });
    ASSERT_TRUE(answered(position));
    EXPECT_TRUE(position->position) << "the line's next query is answered as its own";
}

// rotctld behind a controller that answers late: a position request is in flight
// when the stop is asked; the stop waits no longer than an answer may take, goes
// ahead of the go-to asked before it, and the go-to never reaches the controller.
TEST_F(RotatorClientTest, AStopWaitsForASlowRotctldRequestNoLongerThanItsAnswerTime)
{
    ASSERT_TRUE(RotctldProcess::installed());
    Gs232Simulator simulator({"--reply-delay", "1000"});
    ASSERT_TRUE(simulator.started());
    RotctldProcess rotctld({"-m", "601", "-r", simulator.devicePath(), "-s", "9600"});
    ASSERT_TRUE(rotctld.running()) << rotctld.errors().toStdString();
    writeSetting(settingsFile, settings::gs232::Link, "rotctld");
    writeSetting(settingsFile, settings::rotctld::Host, "127.0.0.1");
    writeSetting(settingsFile, settings::rotctld::Port, int(rotctld.port()));
    openOn(readRotatorSettings(settingsFile));

    const qsizetype before = simulator.commands().size();
    rotator->position({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return simulator.commands().mid(before).contains(QStringLiteral("C2")); }, 5000));
    std::optional<RotatorOutcome> goTo;
    rotator->goTo({120, 30}, [&](const RotatorOutcome& done) { goTo = done; });
    QElapsedTimer sinceStop;
    sinceStop.start();
    std::optional<RotatorOutcome> stopped;
    rotator->stop([&](const RotatorOutcome& done) { stopped = done; });
    ASSERT_TRUE(answered(stopped, 10000));
    const int answerMs = controllerKind(LinkKind::Rotctld).answerMs;
    EXPECT_LT(sinceStop.elapsed(), 2 * answerMs) << "the request in flight, then the stop's own answer";
    ASSERT_TRUE(answered(goTo));
    EXPECT_TRUE(goTo->replaced);
    EXPECT_TRUE(QTest::qWaitFor([&] { return simulator.commands().mid(before).contains(QStringLiteral("S")); }, 5000));
    const QStringList sent = simulator.commands().mid(before);
    EXPECT_FALSE(std::any_of(sent.begin(), sent.end(), [](const QString& c) { return c.startsWith(u'W'); }))
        << sent.join(u' ').toStdString();
}

} // namespace
} // namespace azelin::test

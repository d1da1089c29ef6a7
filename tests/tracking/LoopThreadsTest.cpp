// The loop and the rotator's thread with every kind of request on one controller:
// ticks, tracking's go-tos, turns by hand, parking, the wizard's lease, a reopened
// link and the close. The controller runs in the test's own process on a
// pseudo-terminal and no child process is started, so that a thread-sanitizer build
// of this test sees every lock of both threads.
#include "rotator/ManualMove.h"
#include "orbit/TimeConversions.h"
#include "settings/SettingsAccess.h"
#include "tests/support/CsvFile.h"
#include "tests/support/RealPasses.h"
#include "tracking/PassRecorder.h"
#include "tests/tracking/LoopRig.h"
#include "tools/gs232-sim/LinePlug.h"
#include "tools/gs232-sim/SimServer.h"

#include <QDir>

#include <memory>

namespace azelin::test {
namespace {

class LoopThreadsTest : public LoopRig {
protected:
    void SetUp() override
    {
        sim::ControllerConfig controller;
        controller.speedScale = 30;
        sim::LineConfig line;
        line.logPath = scratch.file(QStringLiteral("commands.log"));
        server = std::make_unique<sim::SimServer>(controller, line);
        ASSERT_TRUE(server->start());
        plug = std::make_unique<sim::LinePlug>(*server, sim::PlugConfig{});
        ASSERT_TRUE(plug->plugIn());
    }

    ~LoopThreadsTest() override
    {
        closeLoop();
        plug.reset();
        server.reset();
    }

    QStringList commands() const { return logCommands(scratch.file(QStringLiteral("commands.log"))); }

    // The controller logs a command once it has read it, as the test's event loop turns.
    bool received(const QString& command, qsizetype times = 1)
    {
        return waitFor([&] { return commands().count(command) >= times; }, 5000);
    }

    std::unique_ptr<sim::SimServer> server;
    std::unique_ptr<sim::LinePlug> plug;
};

TEST_F(LoopThreadsTest, EveryKindOfRequestReachesTheOneController)
{
    RigSettings rig;
    rig.port = plug->devicePath();
    rig.parkingAz = 90;
    rig.parkingEl = 10;
    rig.goParking = true;
    writeSettings(rig);
    publish(kIss, QStringLiteral("1"), QStringLiteral("58139.125"), QStringLiteral("100"), QStringLiteral("20"));
    openLoop(false);
    ASSERT_TRUE(loop->started()) << messages.texts().join(u'\n').toStdString();
    ASSERT_TRUE(waitFor([&] { return loop->lastPosition().has_value(); }, 5000)) << "the first tick's position";

    loop->SetTracking(true);
    ASSERT_TRUE(waitFor([&] { return !gotoCommands(commands()).empty(); }, 5000)) << "tracking's go-to";
    loop->SetTracking(false);
    loop->manual(ManualMove::Left);
    EXPECT_TRUE(received(QStringLiteral("L")));
    loop->manual(ManualMove::StopAzimuth);
    EXPECT_TRUE(received(QStringLiteral("A")));
    loop->park();
    EXPECT_TRUE(received(QStringLiteral("W090 010")));
    // The calibration's position read, and the Sun followed: its pass planned on the
    // rotator's thread and its go-to sent there.
    std::optional<RotatorPosition> read;
    const QMetaObject::Connection answered = QObject::connect(loop.get(), &TrackingLoop::positionRead, loop.get(),
        [&](const std::optional<RotatorPosition>& position) { read = position; });
    loop->readPosition();
    EXPECT_TRUE(waitFor([&] { return read.has_value(); }, 5000)) << "the position read for the calibration";
    QObject::disconnect(answered);
    const std::size_t gotosBefore = gotoCommands(commands()).size();
    loop->setTarget(TrackingTarget::Sun);
    ASSERT_TRUE(waitFor([&] { return loop->followedPass().Aos.has_value(); }, 5000)) << "the Sun's pass";
    loop->SetTracking(true);
    EXPECT_TRUE(loop->Tracking()) << "the Sun is up over Tokyo at noon (03:00 UT)";
    EXPECT_TRUE(waitFor([&] { return gotoCommands(commands()).size() > gotosBefore; }, 5000)) << "the Sun's go-to";
    // Watched from its plan on, and recorded on the recorder's own thread once
    // tracking goes off.
    EXPECT_TRUE(waitFor([&] { return loop->passWatch().current().has_value(); }, 5000)) << "the Sun's pass watched";
    loop->SetTracking(false);
    loop->setTarget(TrackingTarget::ParentSatellite);
    const QString index = QDir(PassRecorder::folderBeside(settingsFile())).filePath(QStringLiteral("passes.csv"));
    EXPECT_TRUE(waitFor([&] { const auto rows = readCsv(index); return !rows.empty() && rows.back().first() == QStringLiteral("Sun"); },
                        5000))
        << "the Sun's pass in the record";

    {
        const std::unique_ptr<RotatorLease> lease = loop->lease();
        EXPECT_FALSE(loop->ticking()) << "the loop stands still while the rotator is lent";
        ASSERT_TRUE(waitFor([&] { return lease->position().has_value(); }, 5000));
        EXPECT_TRUE(lease->goTo({45, 30}));
        EXPECT_TRUE(received(QStringLiteral("W045 030")));
        lease->reopenOnReturn();
    }
    EXPECT_TRUE(waitFor([&] { return loop->started() && loop->ticking() && loop->lastPosition(); }, 5000))
        << "the loop starts again on the reopened link";
    EXPECT_TRUE(received(QStringLiteral("X2"), 2)) << "the link was opened again";

    closeLoop();
    EXPECT_TRUE(received(QStringLiteral("W090 010"), 2)) << "the close parked";
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
}

} // namespace
} // namespace azelin::test

namespace azelin::test {
namespace {

// The table's requests as well: the open's probe, the upload, the held ticks' "N",
// the start, the clear and the close's clear, all on the one controller.
TEST_F(LoopThreadsTest, TheTablesRequestsReachTheOneController)
{
    RigSettings rig;
    rig.port = plug->devicePath();
    writeSettings(rig);
    {
        TXMLIniFile ini(settingsFile());
        settings::write(ini, settings::gs232::PassInController, true);
        // The controller turns thirty times fast: the table begins after the slew the
        // plan foresees at these speeds.
        settings::write(ini, settings::gs232::AzSpeed, 90.0);
        settings::write(ini, settings::gs232::ElSpeed, 90.0);
        ini.UpdateFile();
    }
    const std::optional<Pass> pass = realPass(kIssName, kIssCrossingMjd);
    ASSERT_TRUE(pass && pass->Aos);
    // Three minutes into the pass, the satellite up.
    const TrackPoint& up = pass->Seconds[240];
    publish(kIss, QStringLiteral("1"), QString::number(DateTimeToMJD(up.Time), 'f', 8), QString::number(up.Azimuth, 'f', 2),
            QString::number(up.Elevation, 'f', 2));
    openLoop(false);
    ASSERT_TRUE(loop->started()) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(received(QStringLiteral("N"))) << "the open's probe";
    ASSERT_TRUE(waitFor([&] { return loop->lastPosition().has_value(); }, 5000));

    loop->SetTracking(true);
    ASSERT_TRUE(waitFor([&] {
        const QStringList all = commands();
        return std::any_of(all.begin(), all.end(), [](const QString& c) { return c.startsWith(u'W') && c.size() > 12; });
    }, 10000)) << "the upload";
    // The rest of the pass starts once the upload at the line's baud rate is surely over.
    EXPECT_TRUE(waitFor([&] { return commands().contains(QStringLiteral("T")); }, 20000)) << "the start";
    const qsizetype clears = commands().count(QStringLiteral("W"));
    loop->SetTracking(false);
    EXPECT_TRUE(received(QStringLiteral("W"), clears + 1)) << "tracking off clears the table";
    closeLoop();
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
}

} // namespace
} // namespace azelin::test

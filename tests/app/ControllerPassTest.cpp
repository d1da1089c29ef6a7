// Whole passes with the pass handed to the controller as one timed table: gs232-sim
// plays it on its own clock, ten times fast like the parent, and its command and
// position logs tell what the antenna was told and where it was.
#include "orbit/Propagator.h"
#include "parent/ElementsFile.h"
#include "plan/RotatorMotion.h"
#include "tests/app/PassPlayRig.h"
#include "platform/RegistryReader.h"
#include "rotator/RotatorSettings.h"
#include "tests/support/ProgramInstance.h"
#include "tests/support/RealPasses.h"
#include "tools/gs232-sim/PositionLog.h"

#include <QDateTime>

#include <iostream>

namespace azelin::test {
namespace {

constexpr int kSpeed = 10;
constexpr double kMsPerDay = 86400000.0;
constexpr double kMeasuredFromElevation = 10;
constexpr double kCrossingAosMjd = 58139.47042; // ISS over Tokyo, through north in the overlap

// A table of more than the one pair the open learns the controller by.
bool isTable(const QString& command)
{
    return command.startsWith(u'W') && command.size() > 12;
}

struct Play {
    QStringList simulatorExtra;
    QStringList parentExtra;
    QString port; // empty: the simulator's device
    int reconnectSeconds = 0;
};

class ControllerPassTest : public PassPlayRig {
protected:
    void startTablePass(const Play& play, bool inProcess = true)
    {
        startSimulator(QStringList{"--max-az", "450", "--az-speed", "3", "--el-speed", "3", "--speed-scale",
                           QString::number(kSpeed), "--position-log", positionLog()}
            + play.simulatorExtra);
        RigSettings rig;
        rig.gsMode = 1;
        rig.interval = 1000 / kSpeed;
        rig.port = play.port;
        rig.reconnectSeconds = play.reconnectSeconds;
        writeSettings(rig);
        {
            namespace s = settings;
            TXMLIniFile ini(settingsFile());
            s::write(ini, s::gs232::RotateSpeed, 3);
            s::write(ini, s::gs232::AzSpeed, 3.0);
            s::write(ini, s::gs232::ElSpeed, 3.0);
            s::write(ini, s::gs232::PassInController, true);
            ini.UpdateFile();
        }
        startParent(QStringList{"--satellite", kIss, "--start-mjd", mjdText(kCrossingAosMjd - 2.5 / 1440), "--speed",
                        QString::number(kSpeed), "--period", "50"}
            + play.parentExtra);
        if (!inProcess)
            return;
        openWindowAndWatch();
        QObject::connect(window->Loop, &TrackingLoop::controllerPassChanged, window.get(),
                         [this](const ControllerPass& pass) { told.push_back(pass); });
        QObject::connect(window->Loop, &TrackingLoop::readingTaken, window.get(), [this](const TickReading& reading) {
            if (!reading.time)
                return;
            const double start = *reading.time - kSpeed * double(QDateTime::currentMSecsSinceEpoch()) / kMsPerDay;
            parentClockStart = std::max(parentClockStart.value_or(start), start);
        });
    }

    QString positionLog() const { return scratch.file(QStringLiteral("positions.log")); }

    // The program as its own process, unattended: tracking goes on by itself.
    std::unique_ptr<ProgramInstance> startProgram()
    {
        const QString built = qEnvironmentVariable("AZELIN_BUILD_DIR") + QStringLiteral("/app/azelin");
        return std::make_unique<ProgramInstance>(built, QStringList{"--settings", settingsFile(), "--track"},
                                                 offscreenProgramEnvironment(scratch.file(QStringLiteral("runtime"))));
    }

    // The parent's clock, from its published values, without a window of ours: of the
    // clocks the values fit, the latest is the closest to the parent's own.
    void watchParentClock()
    {
        auto* reader = new RegistryReader(hive());
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [this, reader] {
            if (!reader->hasOpenKey() && !reader->openKeyReadOnly(QString::fromLatin1(kParentKey)))
                return;
            bool ok = false;
            const double mjd = reader->readString(QStringLiteral("MJD")).toDouble(&ok);
            if (!ok)
                return;
            const double start = MJDToDateTime(mjd) - kSpeed * double(QDateTime::currentMSecsSinceEpoch()) / kMsPerDay;
            parentClockStart = std::max(parentClockStart.value_or(start), start);
        });
        timer->start(20);
        m_clockWatch.reset(timer);
        m_clockReader.reset(reader);
    }

    // What the pass is forecast to point like with the rig's settings.
    plan::PassPreview forecast() const
    {
        const Propagator satellite(std::get<Elements>(ReadElementSet(projectElementsFile(), kIss)));
        const Pass pass = findPass(satellite, StationOf(tokyo()), MJDToDateTime(kCrossingAosMjd - 10.0 / 1440));
        return plan::previewPass(pass, readRotatorSettings(settingsFile()).plan, std::nullopt);
    }

    std::unique_ptr<QTimer> m_clockWatch;
    std::unique_ptr<RegistryReader> m_clockReader;

    // The largest great-circle error above 10° from the controller's position log.
    double measuredLargestError() const
    {
        const Propagator satellite(std::get<Elements>(ReadElementSet(projectElementsFile(), kIss)));
        const Station station = StationOf(tokyo());
        double largest = 0;
        for (const sim::LoggedPosition& at : sim::readPositionLog(positionLog())) {
            const LookAngles sky = satellite.lookAt(station, *parentClockStart + kSpeed * double(at.time.toMSecsSinceEpoch()) / kMsPerDay);
            if (sky.Elevation >= kMeasuredFromElevation)
                largest = std::max(largest, plan::greatCircleDegrees(plan::antennaPointing({at.az, at.el}, 0), {sky.Azimuth, sky.Elevation}));
        }
        return largest;
    }

    std::vector<plan::Direction> loggedPositions() const
    {
        std::vector<plan::Direction> positions;
        for (const sim::LoggedPosition& at : sim::readPositionLog(positionLog()))
            positions.push_back({int(std::lround(at.az)), int(std::lround(at.el))});
        return positions;
    }

    static qsizetype characters(const QStringList& commands)
    {
        qsizetype total = 0;
        for (const QString& command : commands)
            total += command.size() + 1;
        return total;
    }

    bool toldKind(ControllerPass::Kind kind) const
    {
        return std::any_of(told.begin(), told.end(), [kind](const ControllerPass& p) { return p.kind == kind; });
    }

    std::vector<ControllerPass> told;
    std::optional<TDateTime> parentClockStart;
};

// The controller plays the whole pass: one table, one start, no go-to while it
// plays, no swing, and the antenna as close to the satellite as the plan foresaw.
TEST_F(ControllerPassTest, TheControllerHoldsTheWholePass)
{
    startTablePass({});
    ASSERT_LT(satelliteElevation().value_or(0), 0) << "switched on before AOS";
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return window->Loop->previewCurrent(); }, 5000));
    const plan::PassPreview preview = window->Loop->preview();
    ASSERT_TRUE(preview.hasPass);
    ASSERT_TRUE(waitFor([&] { return window->Loop->controllerPass().kind == ControllerPass::Kind::Playing; }, 60000));
    const double passSeconds = (preview.los - preview.aos) * 86400;
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, int((passSeconds + 200) * 1000 / kSpeed) + 20000)) << "the pass never ended";

    // The clear goes out once tracking is off.
    const auto clearedAfterStart = [this] {
        const QStringList all = simulator->commands();
        return std::find(std::find(all.begin(), all.end(), QStringLiteral("T")), all.end(), QStringLiteral("W")) != all.end();
    };
    EXPECT_TRUE(waitFor(clearedAfterStart, 10000));
    const QStringList commands = simulator->commands();
    const auto table = std::find_if(commands.begin(), commands.end(), isTable);
    ASSERT_NE(table, commands.end()) << "a table went to the controller";
    const auto start = std::find(table, commands.end(), QStringLiteral("T"));
    ASSERT_NE(start, commands.end()) << "and was started";
    const auto cleared = std::find(start, commands.end(), QStringLiteral("W"));
    ASSERT_NE(cleared, commands.end()) << "and cleared when the pass was over";
    EXPECT_TRUE(gotoCommands(QStringList(table, cleared)).empty()) << "no go-to while the table played";
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(), isTable), 1);
    for (const ControllerPass& p : told)
        EXPECT_NE(p.kind, ControllerPass::Kind::TakenBack) << "taken back for " << int(p.reason);

    const std::vector<plan::Direction> positions = loggedPositions();
    ASSERT_GT(positions.size(), std::size_t(passSeconds / kSpeed));
    EXPECT_TRUE(noSwing(positions));
    ASSERT_TRUE(parentClockStart);
    const double largest = measuredLargestError();
    std::cout << "Table: largest error " << largest << "° measured, " << preview.predictedMaxErrorDeg
              << "° predicted; " << commands.size() << " commands, " << characters(commands) << " characters on the line, "
              << (table->size() + 1) << " of them the table" << std::endl;
    EXPECT_LE(largest, preview.predictedMaxErrorDeg + 2);
}

// A controller without the table gets today's go-tos, and is told once; so does one
// that answers N with the count of its pairs alone, since its stepping cannot be
// watched.
class StreamedControllerTest : public ControllerPassTest, public testing::WithParamInterface<const char*> {};

TEST_P(StreamedControllerTest, AControllerWithoutTheTableGetsGoTos)
{
    startTablePass({{GetParam()}, {}, {}, 0});
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return gotoCommands(simulator->commands()).size() > 20; }, 60000))
        << simulator->commands().mid(0, 40).join(u' ').toStdString();
    // Told at the open, before the window was watched, and not again.
    EXPECT_EQ(window->Loop->controllerPass().kind, ControllerPass::Kind::NotKept);
    EXPECT_TRUE(told.empty());
    const QStringList commands = simulator->commands();
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(), isTable), 0);
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 120000));
    const QStringList all = simulator->commands();
    std::cout << "Streaming: " << all.size() << " commands, " << characters(all) << " characters on the line, "
              << gotoCommands(all).size() << " go-tos" << std::endl;
    EXPECT_TRUE(noSwing(gotoCommands(all)));
}

INSTANTIATE_TEST_SUITE_P(Controllers, StreamedControllerTest, testing::Values("--no-table", "--bare-count"),
    [](const testing::TestParamInfo<const char*>& option) {
        return std::string(option.param) == "--no-table" ? std::string("WithoutTheTable") : std::string("TellingTheCountAlone");
    });

// The parent switching satellite mid-pass takes the pass back: the table cleared.
TEST_F(ControllerPassTest, ASatelliteSwitchTakesThePassBack)
{
    startTablePass({{}, {"--switch-at", mjdText(kCrossingAosMjd + 3.0 / 1440), "--switch-to", kAo7}, {}, 0});
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return window->Loop->controllerPass().kind == ControllerPass::Kind::Playing; }, 60000));
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 60000));
    ASSERT_TRUE(waitFor([&] {
        const QStringList commands = simulator->commands();
        const auto start = std::find(commands.begin(), commands.end(), QStringLiteral("T"));
        return start != commands.end() && std::find(start, commands.end(), QStringLiteral("W")) != commands.end();
    }, 10000)) << "a lone W after the start";
    EXPECT_EQ(window->Loop->controllerPass().kind, ControllerPass::Kind::Streaming);
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] {
        const QStringList commands = simulator->commands();
        const auto cleared = std::find(std::find(commands.begin(), commands.end(), QStringLiteral("T")), commands.end(), QStringLiteral("W"));
        return std::any_of(cleared, commands.end(), [](const QString& c) { return isTable(c) || c.size() == 8; });
    }, 30000)) << "then the new satellite's pass: a new table or go-tos";
}

// The line unplugged mid-pass and back: the table plays on meanwhile, and the
// reopened line takes it up where it is, with nothing uploaded again and no go-to.
TEST_F(ControllerPassTest, AnUnpluggedLineLeavesTheTablePlaying)
{
    const QString link = scratch.file(QStringLiteral("by-id-gs232"));
    // Unplugged 40 s into the run (the pass began 15 s in), for 4 s: 40 s of the pass.
    startTablePass({{"--link", link, "--unplug-at", "40", "--unplug-for", "4"}, {}, link, 60});
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return window->Loop->controllerPass().kind == ControllerPass::Kind::Playing; }, 60000));
    ASSERT_TRUE(waitFor([&] { return window->Loop->reconnecting(); }, 60000)) << "the line went";
    ASSERT_TRUE(waitFor([&] { return !window->Loop->reconnecting(); }, 30000)) << "and came back";
    ASSERT_TRUE(waitFor([&] { return window->Loop->controllerPass().kind == ControllerPass::Kind::Playing; }, 10000))
        << "the table taken up";
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 120000)) << "the pass never ended";
    const QStringList commands = simulator->commands();
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(), isTable), 1) << "uploaded once";
    const auto table = std::find_if(commands.begin(), commands.end(), isTable);
    const auto cleared = std::find(std::find(table, commands.end(), QStringLiteral("T")), commands.end(), QStringLiteral("W"));
    EXPECT_TRUE(gotoCommands(QStringList(table, cleared)).empty()) << "no go-to while the table played";
    for (const ControllerPass& p : told)
        EXPECT_NE(p.kind, ControllerPass::Kind::TakenBack) << "taken back for " << int(p.reason);
    EXPECT_TRUE(noSwing(loggedPositions()));
}

// Switched on 20 s before AOS with the antenna half a turn from the pass's first
// pair, a minute's slew away: the table begins where the antenna can stand at its
// first pair in time, and the controller plays the pass instead of giving it up at
// pair 2.
TEST_F(ControllerPassTest, ATableSwitchedOnLateBeginsAfterTheSlew)
{
    startTablePass({{"--az", "60"}, {"--start-mjd", mjdText(kCrossingAosMjd - 20.0 / 86400)}, {}, 0});
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return window->Loop->controllerPass().kind == ControllerPass::Kind::Playing; }, 60000));
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 120000)) << "the pass never ended";
    const QStringList commands = simulator->commands();
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(), isTable), 1);
    const auto table = std::find_if(commands.begin(), commands.end(), isTable);
    const auto start = std::find(table, commands.end(), QStringLiteral("T"));
    ASSERT_NE(start, commands.end()) << "the table was started";
    const auto cleared = std::find(start, commands.end(), QStringLiteral("W"));
    EXPECT_TRUE(gotoCommands(QStringList(table, cleared)).empty()) << "no go-to while the table played";
    for (const ControllerPass& p : told)
        EXPECT_NE(p.kind, ControllerPass::Kind::TakenBack) << "taken back for " << int(p.reason);
    EXPECT_TRUE(noSwing(loggedPositions()));
}

// The line pulled out in the middle of the table's upload and plugged in again: a
// line failure like any other. The line is reopened, the table uploaded again,
// whole, and the controller plays the pass.
TEST_F(ControllerPassTest, AnUploadCutByTheLineIsTriedAgainOnceTheLineIsBack)
{
    const QString link = scratch.file(QStringLiteral("by-id-gs232"));
    startTablePass({{"--link", link, "--unplug-in-table", "2"}, {}, link, 60});
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return window->Loop->reconnecting(); }, 30000)) << "the cut line was seen";
    ASSERT_TRUE(waitFor([&] { return !window->Loop->reconnecting(); }, 30000)) << "and came back";
    ASSERT_TRUE(waitFor([&] { return window->Loop->controllerPass().kind == ControllerPass::Kind::Playing; }, 60000))
        << "the table tried again and played";
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 120000)) << "the pass never ended";
    const QStringList commands = simulator->commands();
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(), isTable), 1) << "the cut table never reached the controller";
    const auto table = std::find_if(commands.begin(), commands.end(), isTable);
    const auto start = std::find(table, commands.end(), QStringLiteral("T"));
    ASSERT_NE(start, commands.end()) << "the table was started";
    const auto cleared = std::find(start, commands.end(), QStringLiteral("W"));
    EXPECT_TRUE(gotoCommands(QStringList(table, cleared)).empty()) << "no go-to while the table played";
    for (const ControllerPass& p : told)
        EXPECT_NE(p.kind, ControllerPass::Kind::TakenBack) << "taken back for " << int(p.reason);
    EXPECT_TRUE(noSwing(loggedPositions()));
}

// Killed mid-pass, the program leaves the controller playing the table: the antenna
// follows the satellite to LOS by itself. Started again, the program takes the
// table up as it is, with no upload, no go-to and no swing.
TEST_F(ControllerPassTest, KilledMidPassTheControllerFinishesThePassAndARestartTakesItUp)
{
    startTablePass({}, false);
    watchParentClock();
    auto program = startProgram();
    const auto commandsAfterStart = [this](qsizetype queries) {
        const QStringList commands = simulator->commands();
        const auto start = std::find(commands.begin(), commands.end(), QStringLiteral("T"));
        return start != commands.end() && std::count(start, commands.end(), QStringLiteral("N")) >= queries;
    };
    // A minute of the pass, a tick a parent second.
    ASSERT_TRUE(waitFor([&] { return commandsAfterStart(60); }, 90000)) << program->errors().toStdString();
    program->signal(SIGKILL);
    ASSERT_TRUE(program->finish());
    const qsizetype atKill = simulator->commands().size();

    // Another minute with nobody at the line; then the program again.
    ASSERT_TRUE(waitFor([&] { return parentClockStart.has_value(); }, 5000));
    const TDateTime killedAt = *parentClockStart + kSpeed * double(QDateTime::currentMSecsSinceEpoch()) / kMsPerDay;
    ASSERT_TRUE(waitFor([&] {
        return *parentClockStart + kSpeed * double(QDateTime::currentMSecsSinceEpoch()) / kMsPerDay > killedAt + 60.0 / 86400;
    }, 20000));
    EXPECT_EQ(simulator->commands().size(), atKill) << "nothing on the line meanwhile";
    auto restarted = startProgram();
    ASSERT_TRUE(waitFor([&] {
        restarted->collectErrors();
        return restarted->errors().contains(QStringLiteral("taken up at pair"));
    }, 30000)) << restarted->errors().toStdString();

    // To LOS: the restarted program clears the table once the pass is over.
    const plan::PassPreview preview = forecast();
    ASSERT_TRUE(preview.hasPass);
    ASSERT_TRUE(waitFor([&] {
        const QStringList commands = simulator->commands();
        return std::find(commands.begin() + atKill, commands.end(), QStringLiteral("W")) != commands.end();
    }, int((preview.los - killedAt) * 86400 * 1000 / kSpeed) + 30000)) << restarted->errors().toStdString();
    const QStringList commands = simulator->commands();
    const QStringList afterKill(commands.begin() + atKill, std::find(commands.begin() + atKill, commands.end(), QStringLiteral("W")));
    EXPECT_TRUE(std::none_of(afterKill.begin(), afterKill.end(), isTable)) << "no upload after the restart";
    EXPECT_TRUE(gotoCommands(afterKill).empty()) << "no go-to after the restart";
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(), isTable), 1);
    EXPECT_TRUE(noSwing(loggedPositions()));
    const double largest = measuredLargestError();
    std::cout << "Killed and restarted: largest error " << largest << "° measured, " << preview.predictedMaxErrorDeg
              << "° predicted" << std::endl;
    EXPECT_LE(largest, preview.predictedMaxErrorDeg + 2);
    restarted->signal(SIGTERM);
    EXPECT_TRUE(restarted->finish());
}

} // namespace
} // namespace azelin::test

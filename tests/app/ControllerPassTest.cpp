// Whole passes with the pass handed to the controller as one timed table: gs232-sim
// plays it on its own clock, ten times fast like the parent, and its command and
// position logs tell what the antenna was told and where it was.
#include "orbit/Propagator.h"
#include "parent/ElementsFile.h"
#include "plan/RotatorMotion.h"
#include "tests/app/PassPlayRig.h"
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
};

class ControllerPassTest : public PassPlayRig {
protected:
    void startTablePass(const Play& play)
    {
        startSimulator(QStringList{"--max-az", "450", "--az-speed", "3", "--el-speed", "3", "--speed-scale",
                           QString::number(kSpeed), "--position-log", positionLog()}
            + play.simulatorExtra);
        RigSettings rig;
        rig.gsMode = 1;
        rig.interval = 1000 / kSpeed;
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
    const plan::PassPreview preview = window->Loop->preview();
    ASSERT_TRUE(preview.hasPass);
    ASSERT_TRUE(waitFor([&] { return window->Loop->controllerPass().kind == ControllerPass::Kind::Playing; }, 60000));
    const double passSeconds = (preview.los - preview.aos) * 86400;
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, int((passSeconds + 200) * 1000 / kSpeed) + 20000)) << "the pass never ended";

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

// A controller without the table gets today's go-tos, and is told once.
TEST_F(ControllerPassTest, AControllerWithoutTheTableGetsGoTos)
{
    startTablePass({{"--no-table"}, {}});
    switchTrackingOn();
    ASSERT_TRUE(waitFor([&] { return gotoCommands(simulator->commands()).size() > 20; }, 60000));
    EXPECT_EQ(std::count_if(told.begin(), told.end(), [](const ControllerPass& p) { return p.kind == ControllerPass::Kind::NotKept; }), 1);
    EXPECT_EQ(window->Loop->controllerPass().kind, ControllerPass::Kind::NotKept);
    const QStringList commands = simulator->commands();
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(), isTable), 0);
    ASSERT_TRUE(waitFor([&] { return !tracking(); }, 120000));
    const QStringList all = simulator->commands();
    std::cout << "Streaming: " << all.size() << " commands, " << characters(all) << " characters on the line, "
              << gotoCommands(all).size() << " go-tos" << std::endl;
    EXPECT_TRUE(noSwing(gotoCommands(all)));
}

// The parent switching satellite mid-pass takes the pass back: the table cleared.
TEST_F(ControllerPassTest, ASatelliteSwitchTakesThePassBack)
{
    startTablePass({{}, {"--switch-at", mjdText(kCrossingAosMjd + 3.0 / 1440), "--switch-to", kAo7}});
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

} // namespace
} // namespace azelin::test

#include "tests/desktop/DesktopRig.h"

#include "plan/RotatorMotion.h"
#include "plan/Zones.h"
#include "settings/SettingsAccess.h"
#include "tests/desktop/Polling.h"
#include "tools/gs232-sim/PositionLog.h"

// A keep-out zone as the operator meets it: the right button's key held toward the
// zone stops the rotator short of it, as the controller's log of where the antenna
// was shows, and a parking position inside the zone is refused by the Options
// dialog with a box, the file left as it was.

namespace azelin::test {
namespace {

constexpr int kCommandTimeoutMs = 20000;
constexpr int kSpeedScale = 2;
const plan::Zones kRoof{{100, 160, 20}};
// The Options dialog's OK button, below its tabs, in the dialog's own pixels.
constexpr int kOkX = 214;
constexpr int kOkY = 270;

class KeepOutZoneTest : public DesktopRig {
protected:
    void startStation(const QStringList& simulatorOptions, int parkingAz, int parkingEl)
    {
        ASSERT_NO_FATAL_FAILURE(startSimulator(simulatorOptions + QStringList{"--speed-scale", QString::number(kSpeedScale),
                                                                              "--position-log", positionLog()}));
        writeSettings(tokyoIni());
        {
            namespace s = settings;
            TXMLIniFile ini(settingsFile());
            s::write(ini, s::station::KeepOut, QStringLiteral("100-160:20"));
            // The simulator's rates at X2, as fast as it turns them.
            s::write(ini, s::gs232::AzSpeed, 3.0 * kSpeedScale);
            s::write(ini, s::gs232::ElSpeed, 3.0 * kSpeedScale);
            s::write(ini, s::gs232::ParkingAz, parkingAz);
            s::write(ini, s::gs232::ParkingEl, parkingEl);
            ini.UpdateFile();
        }
        publishIssPass();
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForLineOpened(kWindowTimeoutMs)) << state();
        ASSERT_TRUE(program->waitForTrace(kTickTrace, 2)) << state();
        main = windows->waitFor(program->pid(), kMainWindowTitle, kWindowTimeoutMs);
        ASSERT_FALSE(main.isEmpty()) << state();
    }

    QString positionLog() const { return scratch.file(QStringLiteral("positions.log")); }

    qsizetype count(const QString& command) const { return simulator->commands().count(command); }

    QString main;
};

TEST_F(KeepOutZoneTest, TheRightKeyHeldTowardAZoneStopsShortOfIt)
{
    ASSERT_NO_FATAL_FAILURE(startStation({"--az", "80", "--el", "10"}, 200, 0));
    ASSERT_TRUE(windows->sendKeys(main, QStringLiteral("ctrl+r"))) << state();
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("R")) == 1; }, kCommandTimeoutMs)) << state();
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("A")) == 1; }, kCommandTimeoutMs)) << state();
    // The antenna comes to rest where the stop caught it.
    const std::size_t lines = sim::readPositionLog(positionLog()).size();
    ASSERT_TRUE(waitUntil([&] { return sim::readPositionLog(positionLog()).size() > lines + 10; }, kCommandTimeoutMs));
    shoot(QStringLiteral("stopped"));
    const std::vector<sim::LoggedPosition> logged = sim::readPositionLog(positionLog());
    for (const sim::LoggedPosition& at : logged)
        ASSERT_FALSE(plan::inAnyZone(kRoof, at.az, at.el)) << "in the zone at " << at.az << "/" << at.el << "\n" << state();
    EXPECT_GT(logged.back().az, 90) << "stopped far short of the zone";
    EXPECT_TRUE(program->waitForTrace(QStringLiteral("A turn by hand stopped short of a keep-out zone"), 1, kGoneTimeoutMs)) << state();
}

TEST_F(KeepOutZoneTest, ParkingInsideAZoneIsRefusedByTheOptions)
{
    ASSERT_NO_FATAL_FAILURE(startStation({}, 130, 10));
    const QByteArray before = ScratchDir::read(settingsFile());
    ASSERT_TRUE(windows->sendKeys(main, QStringLiteral("ctrl+z"))) << state();
    const QString options = windows->waitFor(program->pid(), kOptionsTitle, kWindowTimeoutMs);
    ASSERT_FALSE(options.isEmpty()) << state();
    ASSERT_TRUE(windows->clickAt(options, kOkX, kOkY)) << state();
    const QString box = windows->waitFor(program->pid(), kErrorBoxTitle, kWindowTimeoutMs);
    ASSERT_FALSE(box.isEmpty()) << "no box for the parking inside the zone\n" << state();
    shoot(QStringLiteral("refused"));
    ASSERT_TRUE(windows->sendKeys(box, QStringLiteral("Return"))) << state();
    ASSERT_TRUE(windows->waitUntilGone(program->pid(), kErrorBoxTitle, kGoneTimeoutMs)) << state();
    EXPECT_FALSE(windows->find(program->pid(), kOptionsTitle).isEmpty()) << "the dialog closed\n" << state();
    EXPECT_EQ(ScratchDir::read(settingsFile()), before) << "the file changed";
}

} // namespace
} // namespace azelin::test

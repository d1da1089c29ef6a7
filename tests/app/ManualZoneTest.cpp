// The direction buttons beside a keep-out zone, against the controller simulator and
// its log of where the antenna was: a turn stops a read-back short of the zone, one
// that would reach it before the next read-back is not started, and an antenna
// inside a zone may be turned out of it.
#include "plan/ZoneReach.h"
#include "settings/SettingsAccess.h"
#include "tests/app/TrackingRig.h"
#include "tests/rotator/SettingsFile.h"
#include "tests/support/TraceRecorder.h"
#include "tools/gs232-sim/PositionLog.h"

namespace azelin::test {
namespace {

constexpr int kSpeedScale = 2;
// The simulator's rates at X2, times the scale: what the settings tell the program.
constexpr double kAzSpeed = 3.0 * kSpeedScale;
constexpr double kElSpeed = 3.0 * kSpeedScale;
const plan::Zones kRoof{{100, 160, 20}};

class ManualZoneTest : public TrackingRig {
protected:
    void open(const QString& az, const QString& el, const QString& keepOut, int offset = 0, RigSettings rig = {})
    {
        ++opened;
        startSimulator({"--az", az, "--el", el, "--speed-scale", QString::number(kSpeedScale), "--position-log", positionLog()});
        rig.interval = 200;
        rig.offset = offset;
        writeSettings(rig);
        {
            namespace s = settings;
            TXMLIniFile ini(settingsFile());
            s::write(ini, s::gs232::AzSpeed, kAzSpeed);
            s::write(ini, s::gs232::ElSpeed, kElSpeed);
            s::write(ini, s::station::KeepOut, keepOut);
            ini.UpdateFile();
        }
        publish(kIss, QStringLiteral("1"), QStringLiteral("58139.5"), QStringLiteral("10"), QStringLiteral("5"));
        openWindow();
        ASSERT_TRUE(waitFor([&] { return window->Loop->lastPosition().has_value(); }, 5000));
        startCount = simulator->commands().size();
    }

    // One log for each simulator started.
    QString positionLog() const { return scratch.file(QStringLiteral("positions-%1.log").arg(opened)); }

    QStringList manualSent() const
    {
        QStringList manual;
        for (const QString& command : simulator->commands().mid(startCount))
            if (command.size() == 1 && QStringLiteral("LRUDAE").contains(command))
                manual << command;
        return manual;
    }

    // Every logged place of the antenna that lies in the zone, with an offset.
    std::vector<sim::LoggedPosition> insideZone(int offset) const
    {
        std::vector<sim::LoggedPosition> inside;
        for (const sim::LoggedPosition& at : sim::readPositionLog(positionLog())) {
            const plan::SkyDirection antenna = plan::antennaPointing({at.az, at.el}, offset);
            if (plan::inAnyZone(kRoof, antenna.az, antenna.el))
                inside.push_back(at);
        }
        return inside;
    }

    qsizetype startCount = 0;
    int opened = 0;
};

TEST_F(ManualZoneTest, AHeldButtonStopsShortOfTheZone)
{
    const struct {
        const char* why;
        const char* az;
        const char* el;
        int offset;
        TSpeedButton* TMainControls::*button;
        const char* start;
        const char* stop;
    } cases[] = {
        {"right toward the zone's side", "80", "10", 0, &TMainControls::bbRight, "R", "A"},
        {"down onto its top", "130", "40", 0, &TMainControls::bbDown, "D", "E"},
        // Rotator 60 is antenna 80: the zone is the antenna's, 40° on in the rotator's.
        {"right with an offset of 20", "60", "10", 20, &TMainControls::bbRight, "R", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        window.reset();
        RigSettings clearParking;
        clearParking.parkingAz = 200;
        ASSERT_NO_FATAL_FAILURE(open(QString::fromLatin1(c.az), QString::fromLatin1(c.el), QStringLiteral("100-160:20"), c.offset, clearParking));
        TSpeedButton* button = (*window).*(c.button);
        button->click();
        ASSERT_TRUE(waitFor([&] { return manualSent().size() == 2; }, 20000)) << manualSent().join(u' ').toStdString();
        EXPECT_EQ(manualSent(), (QStringList{QString::fromLatin1(c.start), QString::fromLatin1(c.stop)}));
        EXPECT_FALSE(button->Down());
        EXPECT_TRUE(window->bbLeft->isEnabled() && window->bbRight->isEnabled() && window->bbUp->isEnabled()
                    && window->bbDown->isEnabled());
        EXPECT_EQ(window->lblAOSAz->text(), QStringLiteral("Stopped short of a keep-out zone"));
        // The antenna comes to rest where the stop caught it, outside the zone.
        const int lines = int(sim::readPositionLog(positionLog()).size());
        ASSERT_TRUE(waitFor([&] { return int(sim::readPositionLog(positionLog()).size()) > lines + 10; }, 5000));
        const std::vector<sim::LoggedPosition> inside = insideZone(c.offset);
        EXPECT_TRUE(inside.empty()) << "in the zone at rotator " << inside.front().az << "/" << inside.front().el;
        const sim::LoggedPosition last = sim::readPositionLog(positionLog()).back();
        const plan::SkyDirection rest = plan::antennaPointing({last.az, last.el}, c.offset);
        EXPECT_GT(c.button == &TMainControls::bbRight ? 100 - rest.az : rest.el - 20, 0.5) << "stopped at " << rest.az << "/" << rest.el;
        EXPECT_LT(c.button == &TMainControls::bbRight ? 100 - rest.az : rest.el - 20, 8) << "stopped far short, at " << rest.az << "/" << rest.el;
    }
}

// Within a read-back of the zone a turn toward it does not start; away from it, and
// out of a zone the antenna is in, it does.
TEST_F(ManualZoneTest, ATurnThatWouldReachTheZoneIsNotStarted)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("98"), QStringLiteral("10"), QStringLiteral("100-160:20")));
    TraceRecorder trace;
    window->bbRight->click();
    ASSERT_TRUE(waitFor([&] { return window->lblAOSAz->text() == QStringLiteral("A keep-out zone is ahead: not turned"); }, 2000))
        << window->lblAOSAz->text().toStdString();
    EXPECT_FALSE(window->bbRight->Down());
    EXPECT_TRUE(window->bbOff->Down());
    EXPECT_TRUE(trace.any([](const QString& line) { return line.contains(QStringLiteral("not started")); }));
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    window->bbLeft->click();
    ASSERT_TRUE(waitFor([&] { return !manualSent().isEmpty(); }, 3000));
    window->bbLeft->click();
    ASSERT_TRUE(waitFor([&] { return manualSent().size() == 2; }, 3000));
    EXPECT_EQ(manualSent(), (QStringList{"L", "A"}));
}

TEST_F(ManualZoneTest, AnAntennaInsideAZoneIsTurnedOutOfIt)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("130"), QStringLiteral("10"), QStringLiteral("100-160:20")));
    window->bbUp->click();
    ASSERT_TRUE(waitFor([&] { return !manualSent().isEmpty(); }, 3000));
    ASSERT_TRUE(waitFor([&] { return window->Loop->lastPosition() && window->Loop->lastPosition()->rotator.el >= 25; }, 10000));
    window->bbUp->click();
    ASSERT_TRUE(waitFor([&] { return manualSent().size() == 2; }, 3000));
    EXPECT_EQ(manualSent(), (QStringList{"U", "E"}));
}

// A parking position in a keep-out zone, put in the file by hand: Go to Parking says
// so and sends nothing, and the close does not park there.
TEST_F(ManualZoneTest, ParkingInAZoneIsNeitherGoneToNorParkedAtTheClose)
{
    RigSettings rig;
    rig.parkingAz = 130;
    rig.parkingEl = 5;
    rig.goParking = true;
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("80"), QStringLiteral("10"), QStringLiteral("100-160:20"), 0, rig));
    messages.entries.clear();
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(messages.texts(), QStringList{"Parking at 130°, 5° points the antenna into the keep-out zone 100-160:20"});
    TraceRecorder trace;
    window->close();
    ASSERT_TRUE(window->Loop->rotatorClosed());
    EXPECT_TRUE(gotoCommands(simulator->commands().mid(startCount)).empty()) << simulator->commands().join(u' ').toStdString();
    EXPECT_TRUE(trace.any([](const QString& line) { return line == QStringLiteral("Not parked: the parking position is in a keep-out zone"); }));
}

// A zone of the file that is none is told on the summary line and traced once; the
// zones that are zones still stop a turn.
TEST_F(ManualZoneTest, AMalformedZoneInTheFileIsToldOnceAndTheOthersKept)
{
    TraceRecorder trace;
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("98"), QStringLiteral("10"), QStringLiteral("100-160:20;100-:20")));
    const QString told = QStringLiteral("Keep-out zones: '100-:20' is not a zone: its azimuths are whole degrees from 0 to 360");
    // Its own trace line; a summary line too long for its room is traced beside it.
    const QString traced = QStringLiteral("Settings: ") + told;
    ASSERT_TRUE(waitFor([&] { return window->lblAOSAz->text() == told; }, 3000)) << window->lblAOSAz->text().toStdString();
    const auto restart = [&] {
        window->Loop->TrackingStop();
        window->Loop->TrackingStart();
        ASSERT_TRUE(waitFor([&] { return window->Loop->started(); }, 5000));
    };
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(trace.names().filter(traced).size(), 1);
    EXPECT_EQ(window->lblAOSAz->text(), told);
    window->bbRight->click();
    EXPECT_EQ(window->lblAOSAz->text(), QStringLiteral("A keep-out zone is ahead: not turned"));

    // Put right, as the Options would, and told again once it is wrong again.
    test::writeSetting(settingsFile(), settings::station::KeepOut, "100-160:20");
    ASSERT_NO_FATAL_FAILURE(restart());
    test::writeSetting(settingsFile(), settings::station::KeepOut, "100-160:20;100-:20");
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(trace.names().filter(traced).size(), 2);
    EXPECT_EQ(window->lblAOSAz->text(), told);
    test::writeSetting(settingsFile(), settings::station::KeepOut, "100-160:20");
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_NE(window->lblAOSAz->text(), told) << "the summary line no longer tells it";
}

} // namespace
} // namespace azelin::test

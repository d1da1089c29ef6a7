#include "rotator/EComPort.h"
#include "rotator/RotatorSettings.h"
#include "tests/rotator/RotctldFixture.h"
#include "tests/support/TcpPeer.h"

#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <QTest>

#include <chrono>
#include <string>
#include <thread>

namespace azelin::test {
namespace {

namespace keys = settings::gs232;

RotatorFailure refused(const char* command, int code)
{
    return {RotatorFailure::Kind::Refused, QString::fromLatin1(command), code};
}

RotatorFailure cutShort(const char* command)
{
    return {RotatorFailure::Kind::ReplyCutShort, QString::fromLatin1(command)};
}

// What rotctld says of a GS-232 rotator; the peers below answer the rest from a script.
const std::string gs232State =
    "1\n601\nmin_az=-180.000000\nmax_az=450.000000\nmin_el=0.000000\nmax_el=180.000000\nsouth_zero=0\nrot_type=AzEl\ndone\n";

TcpPeer::Reply usualAnswer(const std::string& line)
{
    if (line == "\\dump_state")
        return {gs232State};
    if (line == "p")
        return {"100.000000\n30.000000\n"};
    return {"RPRT 0\n"};
}

TEST_F(RotctldTest, DrivesAGs232ControllerThroughRotctld)
{
    startGs232Rotctld(601, {"--speed-scale", "20"});
    set(keys::RotateSpeed, 2);
    set(keys::GsMode, 1);
    set(keys::ParkingAz, 180);
    set(keys::ParkingEl, 10);
    ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile))) << testing::PrintToString(failures.entries);
    EXPECT_EQ(driver->Mode(), TGsMode::gsOverlap) << "a max_az of 450 drives the overlap";
    EXPECT_EQ(simulator->waitForCommands(2), (QStringList{"S", "X3"}));

    driver->Start(240, 324, 44);
    driver->PlanPass({}, plan::Direction{350, 20});
    ASSERT_TRUE(driver->Move(10, 30));
    int az = -1;
    int el = -1;
    QElapsedTimer clock;
    clock.start();
    while (!(az == 10 && el == 30) && clock.elapsed() < 15000) {
        ASSERT_TRUE(driver->GetPos(az, el)) << testing::PrintToString(failures.entries);
        QTest::qWait(50);
    }
    EXPECT_EQ(az, 10);
    EXPECT_EQ(el, 30);
    EXPECT_EQ(driver->RotatorAz(), 370) << "north crossed in the overlap";

    driver->DoCmd(ManualMove::Left);
    driver->DoCmd(ManualMove::StopAzimuth);
    driver->GotoParking(readParkingSettings(settingsFile));
    driver->Close();
    const QStringList commands = simulator->waitForCommands(8);
    EXPECT_TRUE(commands.contains("W370 030")) << commands.join(u'|').toStdString();
    EXPECT_TRUE(commands.contains("L"));
    EXPECT_EQ(commands.last(), "W180 010") << commands.join(u'|').toStdString();
    EXPECT_TRUE(failures.entries.empty()) << testing::PrintToString(failures.entries);
    EXPECT_FALSE(driver->Opend());
}

// The dummy rotator turns 90° in elevation at most: flip mode cannot be driven.
TEST_F(RotctldTest, FlipOnARotatorThatStopsAtTheZenith)
{
    startDummyRotctld();
    TcpPeer relay(rotctld->port());
    useRotctldAt(relay.port());
    set(keys::GsMode, 2);
    ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile)));
    EXPECT_EQ(driver->Mode(), TGsMode::gsNone);
    const RotatorFailure limit{RotatorFailure::Kind::ModeNotDrivable, QStringLiteral("max_el"), 90};
    EXPECT_EQ(failures.entries, std::vector{limit});
    driver->Close();
    ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile)));
    EXPECT_EQ(failures.entries.size(), 1u) << "told once, not at every open";

    // A pass from 240° through north to 44°, 45° high, that flip mode would lay
    // over: in normal mode each go-to is the satellite's direction as it is.
    driver->Start(240, 324, 44);
    driver->PlanPass({}, plan::Direction{0, 0});
    std::vector<std::string> expected;
    for (int step = 0; step <= 40; ++step) {
        const int az = (240 + step * 4) % 360;
        const int el = step <= 20 ? 1 + step * 2 : 81 - step * 2;
        ASSERT_TRUE(driver->Move(az, el));
        expected.push_back("P " + std::to_string(az) + " " + std::to_string(el));
    }
    std::vector<std::string> gotos;
    for (const std::string& line : relay.lines())
        if (line.rfind("P ", 0) == 0)
            gotos.push_back(line);
    EXPECT_EQ(gotos, expected);
    EXPECT_EQ(failures.entries.size(), 1u) << testing::PrintToString(failures.entries);
}

// Hamlib's dummy takes decimals: a pass planned for it goes out in tenths, each go-to
// the plan's own, and the dummy's rotator stands at the last one.
TEST_F(RotctldTest, APassGoesOutInTenthsOfADegree)
{
    startDummyRotctld();
    TcpPeer relay(rotctld->port());
    useRotctldAt(relay.port());
    set(keys::GsMode, 1);
    ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile))) << testing::PrintToString(failures.entries);
    ASSERT_EQ(driver->Mode(), TGsMode::gsOverlap) << "the dummy's azimuth runs to 450°";

    // Two minutes rising from near where the dummy stands: each second a fraction of
    // a degree, which whole-degree go-tos can follow only to 0.7° or so.
    Pass pass;
    constexpr double start = 46000.25;
    for (int k = 0; k < 120; ++k)
        pass.Seconds.push_back({start + k / 86400.0, 2 + 0.43 * k, 12 + 0.21 * k});
    pass.Aos = pass.Seconds.front().Time;
    pass.Los = pass.Seconds.back().Time;
    pass.AosAz = 2;
    pass.MaxAz = 53;
    pass.LosAz = 53;
    driver->PlanPass(pass, std::nullopt, std::nullopt);
    const plan::PassPlan& planned = driver->PlanInForce();
    ASSERT_TRUE(planned.path);
    EXPECT_LT(planned.path->largestErrorDeg(), 0.3) << "tenths follow closer than whole degrees";
    std::vector<std::string> expected;
    for (const TrackPoint& point : pass.Seconds) {
        ASSERT_TRUE(driver->Move(*plan::wholeDegrees(point.Azimuth), *plan::wholeDegrees(point.Elevation), point.Time));
        // At the path's last second the go-tos follow on after the satellite.
        const int k = int(std::lround((point.Time - planned.pathStart) * 86400));
        const std::string goTo = rotctld::setPositionCommand(planned.path->goTo(k)).toStdString();
        if (k + 1 < planned.path->seconds() && (expected.empty() || expected.back() != goTo))
            expected.push_back(goTo);
    }
    std::vector<std::string> gotos;
    for (const std::string& line : relay.lines())
        if (line.rfind("P ", 0) == 0)
            gotos.push_back(line);
    ASSERT_GE(gotos.size(), expected.size());
    EXPECT_LE(gotos.size(), expected.size() + 1);
    EXPECT_EQ(std::vector(gotos.begin(), gotos.begin() + std::ptrdiff_t(expected.size())), expected);
    const auto inTenths = std::count_if(gotos.begin(), gotos.end(), [](const std::string& line) { return line.find('.') != std::string::npos; });
    EXPECT_GT(inTenths, std::ptrdiff_t(gotos.size() / 2)) << testing::PrintToString(gotos);

    const plan::RotatorAngles last = planned.path->goTo(planned.path->seconds() - 2);
    int az = -1;
    int el = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return driver->GetPos(az, el) && std::abs(driver->RotatorAz() - last.az) <= 0.5 && std::abs(driver->RotatorEl() - last.el) <= 0.5;
    }, 20000)) << driver->RotatorAz() << " " << driver->RotatorEl();
    EXPECT_TRUE(failures.entries.empty()) << testing::PrintToString(failures.entries);
}

TEST_F(RotctldTest, NothingListening)
{
    const quint16 port = freeLocalPort();
    useRotctldAt(port);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(driver->Open(readRotatorSettings(settingsFile)));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(driver->Opend());
    const RotatorFailure willNotOpen{RotatorFailure::Kind::PortWillNotOpen, QStringLiteral("127.0.0.1:%1").arg(port)};
    EXPECT_EQ(failures.entries, std::vector{willNotOpen});
    EXPECT_THROW(driver->Move(10, 10), EComPort);
}

// Each refusal is told with its command and Hamlib's error number; the link stays up.
TEST_F(RotctldTest, RefusalsAreToldWithTheirErrorNumber)
{
    TcpPeer peer([](const std::string& line) -> TcpPeer::Reply {
        if (line.rfind("P ", 0) == 0)
            return {"RPRT -5\n"};
        if (line == "p")
            return {"RPRT -6\n"};
        if (line == "S")
            return {"RPRT -1\n"};
        return usualAnswer(line);
    });
    useRotctldAt(peer.port());
    ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile)));
    driver->Start(100, 120, 140);
    driver->PlanPass({}, plan::Direction{0, 0});
    EXPECT_TRUE(driver->Move(100, 30));
    int az = 0;
    int el = 0;
    EXPECT_FALSE(driver->GetPos(az, el));
    driver->Stop();
    EXPECT_TRUE(driver->Move(101, 31));
    EXPECT_EQ(failures.entries, (std::vector{refused("S", -1), refused("P 100 30", -5), refused("p", -6)}))
        << "the stop at open is told; the same refusals again are not";
    EXPECT_TRUE(driver->Opend());
}

// A model without the speed level keeps its own speed; that is no failure.
TEST_F(RotctldTest, SpeedRefusedIsLeftAlone)
{
    TcpPeer peer([](const std::string& line) -> TcpPeer::Reply {
        if (line.rfind("\\set_level", 0) == 0)
            return {"RPRT -11\n"};
        return usualAnswer(line);
    });
    useRotctldAt(peer.port());
    set(keys::RotateSpeed, 3);
    ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile)));
    EXPECT_TRUE(failures.entries.empty()) << testing::PrintToString(failures.entries);
    const auto lines = peer.lines();
    EXPECT_EQ(lines, (std::vector<std::string>{"\\dump_state", "S", "\\set_level SPEED 4"}));
}

// A reply that stops part way is told once it is overdue; one whose connection goes
// with it is a lost line. Neither holds the program up for long.
TEST_F(RotctldTest, RepliesCutShort)
{
    const struct {
        const char* name;
        bool hangUp;
        RotatorFailure told;
        bool openAfter;
    } cases[] = {
        {"the rest never comes", false, cutShort("p"), true},
        {"the connection goes", true, RotatorFailure{RotatorFailure::Kind::LineLost, QString()}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcpPeer peer([&c](const std::string& line) -> TcpPeer::Reply {
            if (line == "p")
                return {"123.000000\n", c.hangUp};
            return usualAnswer(line);
        });
        useRotctldAt(peer.port());
        failures.entries.clear();
        ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile)));
        int az = 0;
        int el = 0;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(driver->GetPos(az, el));
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_EQ(failures.entries, std::vector{c.told});
        if (c.openAfter)
            EXPECT_NO_THROW(driver->Stop());
        else
            EXPECT_THROW(driver->Stop(), EComPort);
        driver->Close();
    }
}

// A daemon whose controller was slow to take the stop (Hamlib retrying the serial line)
// answers it after the link stopped waiting: that answer is the stop's, and the next
// commands each get their own, the first position query right after opening included.
TEST_F(RotctldTest, AnAnswerThatComesLateAnswersNothingAskedLater)
{
    TcpPeer peer([](const std::string& line) -> TcpPeer::Reply {
        if (line == "S")
            std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        if (line == "p")
            return {"100.000000\n30.000000\n"};
        return usualAnswer(line);
    });
    useRotctldAt(peer.port());
    ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile)));
    int az = 0;
    int el = 0;
    EXPECT_TRUE(driver->GetPos(az, el)) << testing::PrintToString(failures.entries);
    EXPECT_EQ(az, 100);
    EXPECT_EQ(el, 30);
    EXPECT_EQ(failures.entries, std::vector{cutShort("S")}) << "the stop's answer was overdue, and nothing else";
    EXPECT_TRUE(driver->GetPos(az, el));
    EXPECT_EQ(az, 100);
}

TEST_F(RotctldTest, AStateWithoutLimitsDoesNotOpen)
{
    TcpPeer peer([](const std::string& line) -> TcpPeer::Reply {
        if (line == "\\dump_state")
            return {"RPRT -11\n"};
        return usualAnswer(line);
    });
    useRotctldAt(peer.port());
    EXPECT_THROW(driver->Open(readRotatorSettings(settingsFile)), EComPort);
    EXPECT_FALSE(driver->Opend());
}

// Limits a go-to cannot be held in refuse the start, with what the daemon said;
// the settings' limits stand in for those the daemon reports, one by one or all
// four.
TEST_F(RotctldTest, ImplausibleLimitsRefuseTheStartAndTheSettingsOverrideThem)
{
    const struct {
        const char* what;
        std::string state;
        std::array<const char*, 4> overrides; // MinAz, MaxAz, MinEl, MaxEl
        std::optional<rotctld::Limits> limits; // nothing: refused
    } cases[] = {
        {"max 0 and 0", "min_az=0\nmax_az=0\nmin_el=0\nmax_el=0\ndone\n", {"", "", "", ""}, std::nullopt},
        {"max below min", "min_az=360\nmax_az=0\nmin_el=0\nmax_el=90\ndone\n", {"", "", "", ""}, std::nullopt},
        {"no elevation range", "min_az=0\nmax_az=360\nmin_el=0\nmax_el=0\ndone\n", {"", "", "", ""}, std::nullopt},
        {"overridden", "min_az=0\nmax_az=0\nmin_el=0\nmax_el=0\ndone\n", {"-180", "450", "0", "180"},
         rotctld::Limits{-180, 450, 0, 180}},
        {"one overridden", "min_az=0\nmax_az=360\nmin_el=0\nmax_el=0\ndone\n", {"", "", "", "90"}, rotctld::Limits{0, 360, 0, 90}},
        {"overridden to nothing", gs232State, {"", "", "", "0"}, std::nullopt},
        {"no limits, all four set", "RPRT -11\n", {"0", "360", "0", "90"}, rotctld::Limits{0, 360, 0, 90}},
        {"no limits, three set", "RPRT -11\n", {"0", "360", "0", ""}, std::nullopt},
    };
    const settings::TextKey keys[] = {settings::rotctld::MinAz, settings::rotctld::MaxAz, settings::rotctld::MinEl,
                                      settings::rotctld::MaxEl};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TcpPeer peer([&](const std::string& line) -> TcpPeer::Reply {
            if (line == "\\dump_state")
                return {c.state};
            return usualAnswer(line);
        });
        useRotctldAt(peer.port());
        for (int i = 0; i < 4; ++i)
            writeSetting(settingsFile, keys[i], c.overrides[i]);
        driver = std::make_unique<TGS232>(failures.handler());
        if (!c.limits) {
            try {
                driver->Open(readRotatorSettings(settingsFile));
                ADD_FAILURE() << "opened";
            } catch (const EComPort& error) {
                EXPECT_TRUE(error.text().contains(QStringLiteral("hold no go-to")) || error.text().contains(QStringLiteral("no limits")))
                    << error.text().toStdString();
            }
            EXPECT_FALSE(driver->Opend());
            continue;
        }
        ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile)));
        // The go-tos are held within the limits in force.
        const plan::Direction far{999, 999}, below{-999, -999};
        driver->GoTo(far);
        driver->GoTo(below);
        const auto lines = peer.lines();
        const std::string sentFar = rotctld::setPositionCommand(rotctld::withinLimits(far, *c.limits)).toStdString();
        const std::string sentBelow = rotctld::setPositionCommand(rotctld::withinLimits(below, *c.limits)).toStdString();
        EXPECT_NE(std::find(lines.begin(), lines.end(), sentFar), lines.end()) << sentFar;
        EXPECT_NE(std::find(lines.begin(), lines.end(), sentBelow), lines.end()) << sentBelow;
        driver->Close();
    }
}

// Hamlib's own dummy rotator set to the limits 0 to 0 that some daemons report: the
// start is refused, and the limits set in their place drive it.
TEST_F(RotctldTest, RotctldReportingNoRangeIsRefusedUntilTheLimitsAreSet)
{
    rotctld = std::make_unique<RotctldProcess>(QStringList{"-m", "1", "-C", "min_az=0,max_az=0,min_el=0,max_el=0"});
    ASSERT_TRUE(rotctld->running()) << rotctld->errors().toStdString();
    useRotctldAt(rotctld->port());
    try {
        driver->Open(readRotatorSettings(settingsFile));
        ADD_FAILURE() << "opened on limits of 0 to 0";
    } catch (const EComPort& error) {
        EXPECT_EQ(error.text(), QStringLiteral("rotctld at 127.0.0.1:%1: the rotator's limits, azimuth 0° to 0° and elevation 0° to 0°, "
                                               "hold no go-to; set the rotctld limits in Options")
                                    .arg(rotctld->port()));
    }
    EXPECT_FALSE(driver->Opend());

    // The dummy holds its rotator to the limits it was given, as a real rotator does
    // not: the go-to within the limits set goes out and the dummy's refusal is told.
    writeSetting(settingsFile, settings::rotctld::MaxAz, "360");
    writeSetting(settingsFile, settings::rotctld::MaxEl, "90");
    ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile)));
    EXPECT_TRUE(driver->Opend());
    failures.entries.clear();
    driver->GoTo({200, 45});
    ASSERT_EQ(failures.entries.size(), 1u) << testing::PrintToString(failures.entries);
    EXPECT_EQ(failures.entries[0].kind, RotatorFailure::Kind::Refused);
    EXPECT_EQ(failures.entries[0].detail, rotctld::setPositionCommand(plan::Direction{200, 45}));
}

// A daemon that is restarted: the lost connection is a lost line, and the link
// opens again once the daemon is back.
TEST_F(RotctldTest, RotctldStoppedAndStartedAgain)
{
    startGs232Rotctld(601);
    ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile)));
    int az = -1;
    int el = -1;
    ASSERT_TRUE(driver->GetPos(az, el));
    rotctld->stop();
    EXPECT_FALSE(driver->GetPos(az, el));
    EXPECT_EQ(failures.entries, std::vector{lineLost()});
    EXPECT_THROW(driver->Move(10, 10), EComPort);
    driver->Close();
    EXPECT_FALSE(driver->Open(readRotatorSettings(settingsFile)));
    ASSERT_TRUE(rotctld->start());
    ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile)));
    EXPECT_TRUE(driver->GetPos(az, el));
}

} // namespace
} // namespace azelin::test

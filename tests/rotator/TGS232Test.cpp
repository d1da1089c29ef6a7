#include "rotator/EComPort.h"
#include "rotator/RotatorSettings.h"
#include "tests/rotator/DriverFixture.h"
#include "tests/support/CommandLog.h"
#include "tests/support/RealPasses.h"
#include "tests/support/SwingCheck.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace azelin {
namespace {

using test::DriverTest;
using test::Gs232Simulator;
namespace keys = settings::gs232;

TEST_F(DriverTest, OpenInitialisesTheControllerWithItsSpeed)
{
    start();
    const char* expected[] = {"X1", "X2", "X3", "X4"};
    for (int speed = 0; speed < 4; ++speed) {
        SCOPED_TRACE(speed);
        set(keys::RotateSpeed, speed);
        markNow();
        ASSERT_TRUE(driver->Open(readRotatorSettings(settingsFile)));
        EXPECT_TRUE(driver->Opend());
        EXPECT_EQ(sent(3), (QStringList{"", "S", QString::fromLatin1(expected[speed])}));
        markNow();
        driver->Close();
        EXPECT_FALSE(driver->Opend());
        EXPECT_EQ(sentSettled(1), QStringList{""});
    }
    EXPECT_TRUE(failures.entries.empty());
}

TEST_F(DriverTest, OpenReadsTheModeAndAFailedOpenLeavesTheDriverClosed)
{
    start();
    set(keys::GsMode, 2);
    open();
    EXPECT_EQ(driver->Mode(), TGsMode::gsFlip);
    driver->Close();

    test::writePort(settingsFile, QStringLiteral("ttyAZELIN_NONE"));
    EXPECT_FALSE(driver->Open(readRotatorSettings(settingsFile)));
    EXPECT_FALSE(driver->Opend());
    EXPECT_EQ(failures.entries, std::vector{test::portWillNotOpen("ttyAZELIN_NONE")});
    EXPECT_THROW(driver->Move(10, 10), EComPort);
    EXPECT_THROW(driver->Stop(), EComPort);
    EXPECT_THROW(driver->DoCmd(ManualMove::Left), EComPort);
    EXPECT_THROW(driver->GotoParking(readParkingSettings(settingsFile)), EComPort);
    EXPECT_NO_THROW(driver->Close(readParkingSettings(settingsFile)));
}

TEST_F(DriverTest, WorkedGoToCommands)
{
    struct Case {
        int mode, offset;
        double aos, max, los;
        int az, el;
        const char* command;
    };
    const Case cases[] = {
        {1, 0, 300, 350, 30, 10, 40, "W370 040"},  {2, 0, 300, 350, 30, 10, 40, "W190 140"},
        {0, 0, 300, 350, 30, 10, 40, "W010 040"},  {1, 0, 300, 350, 30, 300, 5, "W300 005"},
        {2, 0, 300, 350, 30, 300, 5, "W120 175"},  {0, 0, 300, 350, 30, 300, 5, "W300 005"},
        {0, 20, 100, 150, 200, 10, 40, "W350 040"}, {1, 0, 100, 150, 200, 10, 40, "W010 040"},
        {2, 0, 100, 150, 200, 10, 40, "W010 040"}, {1, 0, 300.9, 350.2, 30.7, 89, 1, "W449 001"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        renew();
        set(keys::GsMode, c.mode);
        set(keys::Offset, c.offset);
        open();
        driver->Start(c.aos, c.max, c.los);
        EXPECT_TRUE(driver->Move(c.az, c.el));
        EXPECT_EQ(sent(1), QStringList{QString::fromLatin1(c.command)});
        driver->Close();
    }
}

// Whether Start takes the pass as crossing north shows in the go-to of a satellite
// just past the stop: on an overlap rotator it goes out in 360..449 only then.
TEST_F(DriverTest, StartDecidesWhetherThePassCrossesNorth)
{
    struct Case {
        int offset;
        double aos, max, los;
        bool crosses;
    };
    const Case cases[] = {
        {0, 300, 350, 30, true},  {0, 100, 150, 200, false}, {0, 200, 150, 100, false},
        {0, 30, 10, 300, true},   {120, 100, 150, 200, true}, {20, 300, 350, 30, true},
    };
    start();
    set(keys::GsMode, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aos << "/" << c.max << "/" << c.los << " offset " << c.offset);
        renew();
        set(keys::Offset, c.offset);
        open();
        driver->Start(c.aos, c.max, c.los);
        EXPECT_TRUE(driver->Move((10 + c.offset) % 360, 40)); // rotator azimuth 10
        // The go-to is the first command after the open: Start sends nothing.
        EXPECT_EQ(sent(1), QStringList{c.crosses ? QStringLiteral("W370 040") : QStringLiteral("W010 040")});
        driver->Close();
    }
}

// A planned pass begins itself: whatever pass was started before, the plan of the
// pass crossing north takes it through the overlap, without a swing.
TEST_F(DriverTest, APlannedPassBeginsItselfWhateverWasStartedBefore)
{
    const std::optional<Pass> crossing = test::realPass(test::kIssName, test::kIssCrossingMjd);
    ASSERT_TRUE(crossing && crossing->Aos);
    start({"--max-az", "450"});
    set(keys::GsMode, 1);
    open();
    driver->Start(100, 150, 200); // the last pass stayed south
    driver->PlanPass(*crossing, std::nullopt, std::nullopt);
    std::vector<plan::Direction> sentPath;
    for (const TrackPoint& point : crossing->Track) {
        const int az = plan::wholeDegrees(point.Azimuth).value() % 360;
        const int el = plan::wholeDegrees(point.Elevation).value();
        if (!driver->Move(az, el, point.Time))
            break;
    }
    // The controller answers a query only after every command before it.
    int az = 0;
    int el = 0;
    ASSERT_TRUE(driver->GetPos(az, el));
    const std::vector<plan::Direction> gotos = test::gotoCommands(simulator->commands().mid(mark));
    ASSERT_GT(gotos.size(), 5u);
    EXPECT_TRUE(test::noSwing(gotos));
    EXPECT_GE(gotos.back().az, 360) << "the pass ends in the overlap";
}

TEST_F(DriverTest, PassStateFromBeforeAosToAfterLos)
{
    start();
    open();
    driver->Start(100, 150, 200);
    EXPECT_TRUE(driver->Move(200, -5));
    EXPECT_TRUE(driver->Move(200, -5)); // the same position again sends nothing
    EXPECT_TRUE(driver->Move(210, 10));
    EXPECT_TRUE(driver->Move(220, 0));  // marks the pass over, still sent
    EXPECT_FALSE(driver->Move(230, 0));
    EXPECT_FALSE(driver->Move(240, -3));
    EXPECT_TRUE(driver->Move(250, 5));  // a rise after LOS is followed, the pass stays over
    EXPECT_FALSE(driver->Move(260, 0));
    EXPECT_EQ(sentSettled(4), (QStringList{"W200 000", "W210 010", "W220 000", "W250 005"}));

    markNow();
    driver->Start(100, 150, 200); // a new pass begins before AOS again
    EXPECT_TRUE(driver->Move(100, -1));
    EXPECT_EQ(sentSettled(1), QStringList{"W100 000"});
}

// With a dead-band a go-to goes out only when it moves the antenna by that much in
// azimuth or elevation; the first of the pass and the one at LOS always go out.
TEST_F(DriverTest, DeadBandLeavesOutSmallStepsButNeverTheFirstOrLos)
{
    start();
    set(keys::DeadBand, 3);
    open();
    driver->Start(100, 150, 200);
    for (const auto& [az, el] : {std::pair{200, -5}, {201, -5}, {203, -5}, {204, 1}, {205, 2}, {206, 3}, {207, 5}, {208, 0}})
        EXPECT_TRUE(driver->Move(az, el)) << az << "/" << el;
    EXPECT_EQ(sentSettled(4), (QStringList{"W200 000", "W203 000", "W206 003", "W208 000"}));

    markNow();
    driver->Start(100, 150, 200);
    EXPECT_TRUE(driver->Move(209, -1));
    EXPECT_EQ(sentSettled(1), QStringList{"W209 000"}) << "a new pass starts without a last command";
}

TEST_F(DriverTest, BelowTheHorizonAtLosGoesOutAsTheHorizon)
{
    struct Case {
        int mode;
        const char* inPass;
        const char* atLos;
    };
    const Case cases[] = {{0, "W010 020", "W020 000"}, {1, "W370 020", "W380 000"}, {2, "W190 160", "W200 180"}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        renew();
        set(keys::GsMode, c.mode);
        open();
        driver->Start(300, 350, 30);
        EXPECT_TRUE(driver->Move(10, 20));
        EXPECT_TRUE(driver->Move(20, -2));
        EXPECT_FALSE(driver->Move(30, -4));
        EXPECT_EQ(sent(2), (QStringList{QString::fromLatin1(c.inPass), QString::fromLatin1(c.atLos)}));
        driver->Close();
    }
}

TEST_F(DriverTest, StopAndManualMoves)
{
    start();
    open();
    driver->Stop();
    for (const ManualMove move : {ManualMove::Left, ManualMove::Right, ManualMove::Up, ManualMove::Down,
             ManualMove::StopAzimuth, ManualMove::StopElevation})
        driver->DoCmd(move);
    EXPECT_EQ(sent(7), (QStringList{"S", "L", "R", "U", "D", "A", "E"}));
}

TEST_F(DriverTest, CloseParksOnlyWhenAllowedAndAskedForInTheFileAtThatMoment)
{
    struct Case {
        bool atOpen, atClose, goHP;
        QStringList expected;
    };
    const Case cases[] = {
        {true, true, true, {"W350 020", ""}},
        {true, true, false, {""}},
        {true, false, true, {""}},
        {false, true, true, {"W350 020", ""}},
    };
    start();
    set(keys::Offset, 10);
    set(keys::ParkingAz, 0);
    set(keys::ParkingEl, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.atOpen << c.atClose << c.goHP);
        set(keys::GoParking, c.atOpen);
        open();
        set(keys::GoParking, c.atClose);
        driver->Close(c.goHP ? std::optional(readParkingSettings(settingsFile)) : std::nullopt);
        EXPECT_FALSE(driver->Opend());
        EXPECT_EQ(sentSettled(c.expected.size()), c.expected);
    }
    markNow();
    EXPECT_NO_THROW(driver->Close(readParkingSettings(settingsFile))); // closed already: nothing happens
    EXPECT_EQ(sentSettled(0), QStringList{});
}

// The driver runs on the rotator's thread, where the wait holds nothing else up.
TEST_F(DriverTest, ParkingWaitsHalfASecondBeforeTheLineCloses)
{
    start();
    set(keys::ParkingAz, 400); // beyond 359 on an overlap rotator: sent as it is
    open();
    set(keys::ParkingEl, 45);  // read again when parking
    QElapsedTimer clock;
    clock.start();
    driver->Close(readParkingSettings(settingsFile));
    EXPECT_GE(clock.elapsed(), 490);
    EXPECT_EQ(sent(2), (QStringList{"W400 045", ""}));
}

TEST_F(DriverTest, ADeadLineStillClosesTheDriver)
{
    start({"--close-after", "3"});
    open();
    ASSERT_TRUE(simulator->process().waitForFinished(3000));
    EXPECT_THROW(driver->Close(), EComPort);
    EXPECT_FALSE(driver->Opend());

    start();
    open();
    EXPECT_TRUE(driver->Opend());
}

TEST_F(DriverTest, TheAntennaArrivesWhereItWasSent)
{
    start({"--speed-scale", "100", "--form", "B"});
    open();
    driver->Start(100, 150, 200);
    ASSERT_TRUE(driver->Move(120, 45));
    int az = 0;
    int el = 0;
    QElapsedTimer clock;
    clock.start();
    while (!(driver->GetPos(az, el) && az == 120 && el == 45) && clock.elapsed() < 5000)
        QTest::qWait(50);
    EXPECT_EQ(az, 120);
    EXPECT_EQ(el, 45);
}

} // namespace
} // namespace azelin

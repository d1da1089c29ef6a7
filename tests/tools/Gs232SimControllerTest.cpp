#include "tools/gs232-sim/SimController.h"

#include <gtest/gtest.h>

#include <vector>

namespace azelin::sim {
namespace {

ControllerConfig config(ReplyForm form, double az = 190, double el = 140)
{
    ControllerConfig c;
    c.form = form;
    c.startAzimuth = az;
    c.startElevation = el;
    return c;
}

TEST(Gs232SimController, RepliesInBothForms)
{
    struct Case {
        ReplyForm form;
        const char* command;
        QByteArray reply;
    };
    const Case cases[] = {
        {ReplyForm::A, "C2", "+0190+0140\r\n"},    {ReplyForm::A, "C", "+0190\r\n"},
        {ReplyForm::A, "B", "+0140\r\n"},          {ReplyForm::B, "C2", "AZ=190  EL=140\r\n"},
        {ReplyForm::B, "C", "AZ=190\r\n"},          {ReplyForm::B, "B", "EL=140\r\n"},
        {ReplyForm::A, "c2", "+0190+0140\r\n"},    {ReplyForm::A, "", "?>\r"},
        {ReplyForm::A, "  ", "?>\r"},                  {ReplyForm::B, "S", "\r"},
        {ReplyForm::A, "A", "\r"},                 {ReplyForm::A, "E", "\r"},
        {ReplyForm::A, "L", "\r"},                 {ReplyForm::A, "R", "\r"},
        {ReplyForm::A, "U", "\r"},                 {ReplyForm::A, "D", "\r"},
        {ReplyForm::A, "X1", "\r"},                {ReplyForm::A, "X4", "\r"},
        {ReplyForm::A, "W370 040", "\r"},          {ReplyForm::A, "W450 180", "\r"},
        {ReplyForm::A, "M090", "\r"},              {ReplyForm::A, "Q", "?>\r"},
        {ReplyForm::A, "C3", "?>\r"},              {ReplyForm::A, "X5", "?>\r"},
        {ReplyForm::A, "X0", "?>\r"},              {ReplyForm::A, "W451 000", "?>\r"},
        {ReplyForm::A, "W100 181", "?>\r"},        {ReplyForm::A, "W10 20", "?>\r"},
        {ReplyForm::A, "W100-020", "?>\r"},        {ReplyForm::A, "W1x0 020", "?>\r"},
        {ReplyForm::B, "SS", "?>\r"},
        // The timed table's commands with no table stored.
        {ReplyForm::A, "N", "+0000+0000\r\n"},    {ReplyForm::B, "N", "+0000+0000\r\n"},
        {ReplyForm::A, "T", "?>\r"},               {ReplyForm::A, "W", "?>\r"},
        {ReplyForm::A, "W010 100 020", "\r"},     {ReplyForm::B, "w999 450 180 000 000", "\r"},
        {ReplyForm::A, "TT", "?>\r"},              {ReplyForm::A, "N1", "?>\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SimController controller(config(c.form));
        EXPECT_EQ(controller.handle(c.command, 0.0), c.reply);
    }
}

// What clones do differently around a reply: its line end, an echo of the line, a
// count alone for N.
TEST(Gs232SimController, CloneVariantsOfTheReplies)
{
    struct Case {
        const char* what;
        QByteArray lineEnd;
        bool echo;
        bool bareCount;
        const char* command;
        QByteArray reply;
    };
    const Case cases[] = {
        {"CR alone", "\r", false, false, "C2", "+0190+0140\r"},
        {"LF alone", "\n", false, false, "C", "+0190\n"},
        {"no line end", "", false, false, "C2", "+0190+0140"},
        {"no line end, N", "", false, false, "N", "+0000+0000"},
        {"a go-to keeps its CR", "", false, false, "W100 010", "\r"},
        {"the prompt keeps its CR", "\r", false, false, "Q", "?>\r"},
        {"echoed query", "\r\n", true, false, "C2", "C2\r+0190+0140\r\n"},
        {"echoed go-to", "\r", true, false, "W100 010", "W100 010\r\r"},
        {"echoed unknown", "\r\n", true, false, "", "\r?>\r"},
        {"bare count", "\r\n", false, true, "N", "0\r\n"},
        {"bare count, echoed, CR", "\r", true, true, "N", "N\r0\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControllerConfig cfg = config(ReplyForm::A);
        cfg.lineEnd = c.lineEnd;
        cfg.echo = c.echo;
        cfg.bareCount = c.bareCount;
        SimController controller(cfg);
        EXPECT_EQ(controller.handle(c.command, 0.0), c.reply);
    }
    ControllerConfig counting = config(ReplyForm::A);
    counting.bareCount = true;
    SimController controller(counting);
    controller.handle("W001 010 020 030 040 050 060", 0.0);
    EXPECT_EQ(controller.handle("N", 0.0), "3\r\n");
}

TEST(Gs232SimController, A360RotatorRefusesTheOverlap)
{
    ControllerConfig c = config(ReplyForm::A, 0, 0);
    c.maxAzimuth = 360;
    SimController controller(c);
    EXPECT_EQ(controller.handle("W370 000", 0.0), "?>\r");
    EXPECT_EQ(controller.handle("W360 000", 0.0), "\r");
}

TEST(Gs232SimController, AxesMoveAtTheDocumentedSpeeds)
{
    struct Case {
        const char* speed;
        double scale;
        double seconds;
        double azimuth;   // after W090 090 from 0/0
        double elevation;
        double azimuthTopSpeed = 6; // a rotator of other speeds
        double elevationSpeed = 3;
    };
    const Case cases[] = {
        {"X1", 1, 10, 15, 30}, {"X2", 1, 10, 30, 30}, {"X3", 1, 10, 45, 30},
        {"X4", 1, 10, 60, 30}, {"X4", 1, 40, 90, 90}, {"X2", 10, 1, 30, 30},
        {"X4", 1, 10, 30, 15, 3, 1.5}, {"X2", 1, 10, 15, 15, 3, 1.5}, {"X1", 1, 4, 12, 48, 12, 12},
        {"X4", 5, 2, 30, 15, 3, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " scale " << c.scale << " after " << c.seconds << " top speeds "
                                        << c.azimuthTopSpeed << "/" << c.elevationSpeed);
        ControllerConfig cfg = config(ReplyForm::A, 0, 0);
        cfg.speedScale = c.scale;
        cfg.azimuthTopSpeed = c.azimuthTopSpeed;
        cfg.elevationSpeed = c.elevationSpeed;
        SimController controller(cfg);
        controller.handle(c.speed, 0.0);
        controller.handle("W090 090", 0.0);
        EXPECT_NEAR(controller.azimuth(c.seconds), c.azimuth, 1e-9);
        EXPECT_NEAR(controller.elevation(c.seconds), c.elevation, 1e-9);
    }
}

TEST(Gs232SimController, ManualTurnsRunToTheStopsOrUntilStopped)
{
    SimController controller(config(ReplyForm::A, 100, 10));
    controller.handle("X4", 0.0);
    controller.handle("R", 0.0);
    controller.handle("D", 0.0);
    EXPECT_DOUBLE_EQ(controller.azimuth(10.0), 160.0);
    EXPECT_DOUBLE_EQ(controller.elevation(10.0), 0.0); // the elevation stop
    EXPECT_DOUBLE_EQ(controller.azimuth(100.0), 450.0); // the azimuth stop
    controller.handle("L", 100.0);
    controller.handle("U", 100.0);
    controller.handle("A", 101.0);
    EXPECT_DOUBLE_EQ(controller.azimuth(120.0), 444.0);
    EXPECT_DOUBLE_EQ(controller.elevation(102.0), 6.0);
    controller.handle("E", 102.0);
    EXPECT_DOUBLE_EQ(controller.elevation(200.0), 6.0);
    controller.handle("W000 180", 200.0);
    controller.handle("S", 201.0);
    EXPECT_DOUBLE_EQ(controller.azimuth(300.0), 438.0);
    EXPECT_DOUBLE_EQ(controller.elevation(300.0), 9.0);
    EXPECT_EQ(controller.handle("C2", 300.0), "+0438+0009\r\n");
}

TEST(Gs232SimController, FaultsSpoilTheAnswersButNotTheMotion)
{
    ControllerConfig silent = config(ReplyForm::A, 0, 0);
    silent.fault = Fault::Silent;
    SimController quiet(silent);
    EXPECT_EQ(quiet.handle("W010 000", 0.0), QByteArray());
    EXPECT_EQ(quiet.handle("C2", 100.0), QByteArray());
    EXPECT_DOUBLE_EQ(quiet.azimuth(100.0), 10.0);
    // A timed table is taken and played all the same.
    EXPECT_EQ(quiet.handle("W001 020 000 040 000", 100.0), QByteArray());
    EXPECT_EQ(quiet.handle("T", 110.0), QByteArray());
    EXPECT_DOUBLE_EQ(quiet.azimuth(200.0), 40.0);

    ControllerConfig garbage = config(ReplyForm::B, 0, 0);
    garbage.fault = Fault::Garbage;
    SimController noisy(garbage);
    const QByteArray reply = noisy.handle("C2", 0.0);
    EXPECT_FALSE(reply.isEmpty());
    EXPECT_FALSE(reply.contains("AZ="));
    EXPECT_NE(reply.size(), 12);
}

// A jammed axis stands from the jam on whatever it is told, the other turning on; a
// reversed one turns away from every go-to, and the other way by hand, until its stop.
TEST(Gs232SimController, AJammedOrReversedAxisDoesNotFollowItsGoTo)
{
    const auto jamAt = [](double seconds) { return AxisFault{.jamAfterSeconds = seconds, .reversed = false}; };
    const AxisFault reversed{.jamAfterSeconds = std::nullopt, .reversed = true};
    struct Case {
        const char* name;
        AxisFault azimuth;
        AxisFault elevation;
        const char* command; // at 0 s, from 100/10 at X4 (6 and 3 degrees a second)
        double seconds;
        double az;
        double el;
    };
    const Case cases[] = {
        {"no fault", {}, {}, "W160 040", 5, 130, 25},
        {"azimuth jammed at 2 s", jamAt(2), {}, "W160 040", 5, 112, 25},
        {"azimuth jammed at once", jamAt(0), {}, "W160 040", 5, 100, 25},
        {"jammed later than asked", jamAt(50), {}, "W160 040", 20, 160, 40},
        {"elevation jammed at 1 s", {}, jamAt(1), "W160 040", 5, 130, 13},
        {"azimuth reversed", reversed, {}, "W160 040", 5, 70, 25},
        {"azimuth reversed, to its stop", reversed, {}, "W160 040", 30, 0, 40},
        {"azimuth reversed going down", reversed, {}, "W050 010", 10, 160, 10},
        {"azimuth reversed, to its top", reversed, {}, "W050 010", 100, 450, 10},
        {"elevation reversed", {}, reversed, "W100 030", 3, 100, 1},
        {"reversed by hand", reversed, {}, "R", 5, 70, 10},
        {"jammed by hand", jamAt(1), {}, "L", 5, 94, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerConfig faulty = config(ReplyForm::A, 100, 10);
        faulty.azimuthFault = c.azimuth;
        faulty.elevationFault = c.elevation;
        SimController controller(faulty);
        controller.handle("X4", 0.0);
        controller.handle(c.command, 0.0);
        EXPECT_DOUBLE_EQ(controller.azimuth(c.seconds), c.az);
        EXPECT_DOUBLE_EQ(controller.elevation(c.seconds), c.el);
    }
}

// A jammed axis told anew still stands; the read-back is where it jammed.
TEST(Gs232SimController, AJammedAxisStaysJammedThroughNewCommands)
{
    ControllerConfig faulty = config(ReplyForm::B, 100, 10);
    faulty.azimuthFault.jamAfterSeconds = 1;
    SimController controller(faulty);
    controller.handle("W200 010", 0.0);
    controller.handle("S", 3.0);
    controller.handle("W000 020", 4.0);
    controller.handle("R", 10.0);
    EXPECT_EQ(controller.handle("C2", 20.0), "AZ=103  EL=020\r\n");
}

// "Wsss aaa eee aaa eee …" for the pairs given.
QByteArray tableCommand(int stepSeconds, const std::vector<TablePair>& pairs)
{
    QByteArray command = "W" + QByteArray::number(stepSeconds).rightJustified(3, '0');
    for (const TablePair& pair : pairs)
        command += ' ' + QByteArray::number(pair.az).rightJustified(3, '0') + ' '
                   + QByteArray::number(pair.el).rightJustified(3, '0');
    return command;
}

TEST(Gs232SimTable, StoresATableTurnsToItsFirstPairAndWaitsThere)
{
    SimController controller(config(ReplyForm::A, 0, 0)); // X2: 3°/s in azimuth and elevation
    EXPECT_EQ(controller.handle("W010 030 015 060 030 090 045", 0.0), "\r");
    EXPECT_DOUBLE_EQ(controller.azimuth(5.0), 15.0);
    EXPECT_DOUBLE_EQ(controller.elevation(5.0), 15.0);
    EXPECT_DOUBLE_EQ(controller.azimuth(10.0), 30.0);
    EXPECT_EQ(controller.handle("N", 10.0), "+0001+0003\r\n");
    EXPECT_EQ(controller.handle("C2", 1000.0), "+0030+0015\r\n") << "waits at the first pair until T";

    // A new table takes the old one's place, stepping or not, and waits at its own first pair.
    EXPECT_EQ(controller.handle("T", 1000.0), "\r");
    EXPECT_EQ(controller.handle("W001 020 010 000 000", 1000.0), "\r");
    EXPECT_EQ(controller.handle("N", 1000.0), "+0001+0002\r\n");
    EXPECT_EQ(controller.handle("C2", 1100.0), "+0020+0010\r\n");
    EXPECT_EQ(controller.handle("N", 1100.0), "+0001+0002\r\n");
}

// Pair k (from 2) is turned to (k - 2) steps after T; the speed scale runs the
// table's clock as fast as the motors.
TEST(Gs232SimTable, StepsThroughThePairsOnTimeAtEverySpeedScale)
{
    struct Case {
        int step;
        double scale;
    };
    const Case cases[] = {{2, 1}, {7, 1}, {2, 10}, {3, 0.5}, {999, 1}, {5, 96}};
    const std::vector<TablePair> pairs{{100, 10}, {110, 20}, {120, 30}, {130, 40}, {140, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " scale " << c.scale);
        ControllerConfig cfg = config(ReplyForm::A, 100, 10);
        cfg.speedScale = c.scale;
        cfg.azimuthTopSpeed = 10; // 10° takes 1 s (on the scaled clock), less than any step
        cfg.elevationSpeed = 10;
        SimController controller(cfg);
        // Every instant below is on the controller's own clock, the real one times the scale.
        const auto at = [&](double controllerSeconds) { return controllerSeconds / c.scale; };
        ASSERT_EQ(controller.handle("X4", 0.0), "\r");
        ASSERT_EQ(controller.handle(tableCommand(c.step, pairs), 0.0), "\r");
        const double started = 5;
        ASSERT_EQ(controller.handle("T", at(started)), "\r");
        EXPECT_DOUBLE_EQ(controller.azimuth(at(started + 0.5)), 105.0) << "pair 2 at once";
        for (std::size_t k = 3; k <= pairs.size(); ++k) {
            SCOPED_TRACE(k);
            const double due = started + double(k - 2) * c.step;
            const TablePair before = pairs[k - 2];
            EXPECT_NEAR(controller.azimuth(at(due - 0.01)), before.az, 1e-6);
            EXPECT_NEAR(controller.elevation(at(due - 0.01)), before.el, 1e-6);
            EXPECT_EQ(controller.handle("N", at(due - 0.01)), "+000" + QByteArray::number(k - 1) + "+0005\r\n");
            EXPECT_EQ(controller.handle("N", at(due)), "+000" + QByteArray::number(k) + "+0005\r\n");
            EXPECT_NEAR(controller.azimuth(at(due + 0.5)), before.az + 5, 1e-6);
            EXPECT_NEAR(controller.elevation(at(due + 0.5)), before.el + 5, 1e-6);
        }
        EXPECT_EQ(controller.handle("C2", at(started + 10000)), "+0140+0050\r\n") << "stays at the last pair";
        EXPECT_EQ(controller.handle("N", at(started + 10000)), "+0005+0005\r\n");
    }
}

// Steps fall due whether or not anyone asks: a controller asked only now and then
// has made the same motion as one asked all the time, each turn begun when its step
// fell due, even where the antenna lags behind the table.
TEST(Gs232SimTable, StepsAreTakenAtTheirOwnInstantHoweverSeldomAsked)
{
    for (const double askEvery : {0.1, 0.7, 3.5}) {
        SCOPED_TRACE(askEvery);
        SimController controller(config(ReplyForm::A, 0, 0));
        controller.handle("X4", 0.0); // 6°/s in azimuth, 3°/s in elevation
        ASSERT_EQ(controller.handle("W001 000 000 010 005 020 010 030 015", 0.0), "\r");
        ASSERT_EQ(controller.handle("T", 0.0), "\r");
        for (double t = askEvery; t < 3.5; t += askEvery)
            controller.azimuth(t);
        // Turned to 10 at 0, 20 at 1 (from 6), 30 at 2 (from 12): 21 at 3.5; the
        // elevation to 5, 10 at 1 (from 3), 15 at 2 (from 6): 10.5 at 3.5.
        EXPECT_NEAR(controller.azimuth(3.5), 21.0, 1e-9);
        EXPECT_NEAR(controller.elevation(3.5), 10.5, 1e-9);
        EXPECT_EQ(controller.handle("C2", 5.0), "+0030+0015\r\n");
    }
}

TEST(Gs232SimTable, TellsThePairInForceBeforeDuringAndAfterTheStepping)
{
    for (const ReplyForm form : {ReplyForm::A, ReplyForm::B}) {
        SCOPED_TRACE(form == ReplyForm::A ? "A" : "B");
        SimController controller(config(form, 100, 10));
        EXPECT_EQ(controller.handle("N", 0.0), "+0000+0000\r\n");
        ASSERT_EQ(controller.handle("W002 100 010 110 010 120 010 130 010", 0.0), "\r");
        EXPECT_EQ(controller.handle("N", 9.0), "+0001+0004\r\n");
        ASSERT_EQ(controller.handle("T", 10.0), "\r");
        EXPECT_EQ(controller.handle("N", 10.0), "+0002+0004\r\n");
        EXPECT_EQ(controller.handle("N", 11.9), "+0002+0004\r\n");
        EXPECT_EQ(controller.handle("N", 12.0), "+0003+0004\r\n");
        EXPECT_EQ(controller.handle("N", 14.0), "+0004+0004\r\n");
        EXPECT_EQ(controller.handle("N", 500.0), "+0004+0004\r\n");
        EXPECT_DOUBLE_EQ(controller.azimuth(500.0), 130.0);

        // T again starts over at pair 2, at once.
        ASSERT_EQ(controller.handle("T", 500.0), "\r");
        EXPECT_EQ(controller.handle("N", 500.0), "+0002+0004\r\n");
        EXPECT_DOUBLE_EQ(controller.azimuth(501.0), 127.0);
        EXPECT_EQ(controller.handle("N", 502.0), "+0003+0004\r\n");
    }
}

TEST(Gs232SimTable, ATableOfOnePairIsNotSteppedThrough)
{
    SimController controller(config(ReplyForm::A, 0, 0));
    ASSERT_EQ(controller.handle("W001 030 003", 0.0), "\r");
    EXPECT_EQ(controller.handle("T", 100.0), "\r");
    EXPECT_EQ(controller.handle("N", 100.0), "+0001+0001\r\n");
    EXPECT_EQ(controller.handle("C2", 200.0), "+0030+0003\r\n");
}

TEST(Gs232SimTable, ALoneWClearsTheTableAndEndsTheStepping)
{
    SimController controller(config(ReplyForm::A, 100, 10));
    ASSERT_EQ(controller.handle("W002 100 010 110 010 120 010 130 010", 0.0), "\r");
    ASSERT_EQ(controller.handle("T", 0.0), "\r");
    EXPECT_EQ(controller.handle("W", 3.0), "?>\r") << "answered with the prompt, as the manual gives it";
    EXPECT_EQ(controller.handle("N", 3.0), "+0000+0000\r\n");
    EXPECT_EQ(controller.handle("T", 3.0), "?>\r") << "nothing left to step through";
    // The turn to the pair in force (120, from 2 s) goes on; no later pair comes.
    EXPECT_EQ(controller.handle("C2", 100.0), "+0120+0010\r\n");
    EXPECT_EQ(controller.handle("W", 100.0), "?>\r");
}

// Refused whole: the table stored before, and its stepping, go on as if nothing came.
TEST(Gs232SimTable, RefusesAMalformedTableAndChangesNothing)
{
    struct Case {
        const char* command;
        int maxAzimuth = 450;
    };
    const Case cases[] = {
        {"W001 010 020 030"},            // an odd number of pair fields
        {"W001 010 020 030 040 050"},
        {"W000 010 020 030 040"},        // a step of 000
        {"W01 010 020 030 040"},         // fields not of three digits
        {"W0001 010 020 030 040"},
        {"W001 10 020 030 040"},
        {"W001 010 0200 030 040"},
        {"W001 010 02X 030 040"},
        {"W-01 010 020 030 040"},
        {"W001 +10 020 030 040"},
        {"W001  010 020 030 040"},       // two spaces
        {"W001 010 020  030 040"},
        {"W001,010,020,030,040"},
        {"W001 451 020 030 040"},        // beyond the rotator's range
        {"W001 010 181 030 040"},
        {"W001 010 020 361 040", 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ControllerConfig cfg = config(ReplyForm::A, 100, 10);
        cfg.maxAzimuth = c.maxAzimuth;
        SimController controller(cfg);
        ASSERT_EQ(controller.handle("W002 100 010 110 010 120 010 130 010", 0.0), "\r");
        ASSERT_EQ(controller.handle("T", 0.0), "\r");
        EXPECT_EQ(controller.handle(c.command, 1.0), "?>\r");
        EXPECT_EQ(controller.handle("N", 1.0), "+0002+0004\r\n");
        EXPECT_EQ(controller.handle("N", 2.0), "+0003+0004\r\n") << "still stepping";
        EXPECT_EQ(controller.handle("C2", 100.0), "+0130+0010\r\n");
    }
}

// A direct command that moves or stops the rotators ends the stepping where it is;
// the table stays, N keeps the pair reached, and T starts it again. Questions, the
// speed and refused commands leave it stepping.
TEST(Gs232SimTable, ADirectMoveEndsTheSteppingAndNothingElseDoes)
{
    struct Case {
        const char* command;
        bool ends;
    };
    const Case cases[] = {
        {"W200 050", true}, {"M200", true}, {"S", true}, {"A", true}, {"E", true}, {"L", true},
        {"R", true},        {"U", true},    {"D", true}, {"C", false}, {"C2", false}, {"B", false},
        {"N", false},       {"X1", false},  {"X4", false}, {"Q", false}, {"W451 000", false}, {"M999", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SimController controller(config(ReplyForm::A, 100, 10));
        ASSERT_EQ(controller.handle("W002 100 010 110 010 120 010 130 010", 0.0), "\r");
        ASSERT_EQ(controller.handle("T", 0.0), "\r");
        controller.handle(c.command, 1.5);
        EXPECT_EQ(controller.handle("N", 100.0), c.ends ? "+0002+0004\r\n" : "+0004+0004\r\n");
        if (c.ends)
            EXPECT_NE(controller.azimuth(100.0), 130.0) << "the last pair never turned to";
        else
            EXPECT_EQ(controller.handle("C2", 100.0), "+0130+0010\r\n");
        ASSERT_EQ(controller.handle("T", 100.0), "\r");
        EXPECT_EQ(controller.handle("N", 100.0), "+0002+0004\r\n");
        EXPECT_EQ(controller.handle("N", 104.0), "+0004+0004\r\n");
    }
}

TEST(Gs232SimTable, TakesUpTo1900Pairs)
{
    struct Case {
        int pairs;
        QByteArray reply;
        QByteArray status;
    };
    const Case cases[] = {{1900, "\r", "+0001+1900\r\n"}, {1901, "?>\r", "+0000+0000\r\n"}, {2500, "?>\r", "+0000+0000\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pairs);
        std::vector<TablePair> pairs;
        for (int k = 0; k < c.pairs; ++k)
            pairs.push_back({k % 451, k % 181});
        SimController controller(config(ReplyForm::A, 0, 0));
        EXPECT_EQ(controller.handle(tableCommand(1, pairs), 0.0), c.reply);
        EXPECT_EQ(controller.handle("N", 0.0), c.status);
    }
    // The whole of the longest: its last pair falls due 1898 steps after T.
    std::vector<TablePair> pairs;
    for (int k = 0; k < 1900; ++k)
        pairs.push_back({k / 5, 45});
    SimController controller(config(ReplyForm::A, 0, 0));
    ASSERT_EQ(controller.handle(tableCommand(1, pairs), 0.0), "\r");
    ASSERT_EQ(controller.handle("T", 100.0), "\r");
    EXPECT_EQ(controller.handle("N", 1997.9), "+1899+1900\r\n");
    EXPECT_EQ(controller.handle("N", 1998.0), "+1900+1900\r\n");
    EXPECT_EQ(controller.handle("C2", 2100.0), "+0379+0045\r\n");
}

TEST(Gs232SimTable, AControllerWithoutTablesTakesNoneOfItsCommands)
{
    ControllerConfig cfg = config(ReplyForm::A, 100, 10);
    cfg.timedTable = false;
    SimController controller(cfg);
    for (const char* command : {"W002 200 020 210 030", "W001 200 020", "W", "T", "N"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(controller.handle(command, 0.0), "?>\r");
    }
    EXPECT_EQ(controller.handle("C2", 100.0), "+0100+0010\r\n") << "never turned";
    EXPECT_EQ(controller.handle("W110 020", 100.0), "\r");
    EXPECT_EQ(controller.handle("C2", 200.0), "+0110+0020\r\n");
}

} // namespace
} // namespace azelin::sim

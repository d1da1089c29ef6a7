#include "rotator/RotctldProtocol.h"

#include <gtest/gtest.h>

namespace azelin::rotctld {
namespace {

// What rotctld 4.5 answers to "\dump_state" for the dummy rotator (-m 1).
const QString dummyState = QStringLiteral(
    "1\n1\nmin_az=-180.000000\nmax_az=450.000000\nmin_el=0.000000\nmax_el=90.000000\nsouth_zero=0\nrot_type=AzEl\ndone\n");

TEST(RotctldProtocolTest, PositionAnswers)
{
    const struct {
        const char* reply;
        std::optional<Direction> position;
    } cases[] = {
        {"0.00\n0.00\n", Direction{0, 0}},
        {"123.400000\n45.500000\n", Direction{123, 46}}, // to the nearest degree, halves to even
        {"122.500000\n44.500000\n", Direction{122, 44}},
        {"359.6\n89.49\n", Direction{360, 89}},
        {"-90.00\n10.00\n", Direction{-90, 10}},
        {"420.00\n170.00\n", Direction{420, 170}},
        {"123.4\n", std::nullopt},            // cut short
        {"123.4\n4", std::nullopt},           // cut short in the elevation, which might be 45
        {"", std::nullopt},
        {"RPRT -5\n", std::nullopt},
        {"abc\n45\n", std::nullopt},
        {"12\n45\n67\n", std::nullopt},
        {"nan\n45\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(parsePosition(QString::fromLatin1(c.reply)), c.position);
    }
}

TEST(RotctldProtocolTest, ReportsAndWhenAnAnswerIsComplete)
{
    EXPECT_EQ(parseReport(QStringLiteral("RPRT 0\n")), 0);
    EXPECT_EQ(parseReport(QStringLiteral("RPRT -11\n")), -11);
    EXPECT_EQ(parseReport(QStringLiteral("12.0\n")), std::nullopt);
    EXPECT_EQ(parseReport(QStringLiteral("RPRT x\n")), std::nullopt);

    EXPECT_TRUE(reportComplete(QStringLiteral("RPRT 0\n")));
    EXPECT_FALSE(reportComplete(QStringLiteral("RPRT -1")));
    EXPECT_TRUE(positionComplete(QStringLiteral("1.00\n2.00\n")));
    EXPECT_TRUE(positionComplete(QStringLiteral("RPRT -5\n")));
    EXPECT_FALSE(positionComplete(QStringLiteral("1.00\n2.0")));
    EXPECT_TRUE(dumpStateComplete(dummyState));
    EXPECT_FALSE(dumpStateComplete(dummyState.left(dummyState.size() - 5)));
}

TEST(RotctldProtocolTest, LimitsFromTheState)
{
    EXPECT_EQ(parseDumpState(dummyState), (Limits{-180, 450, 0, 90}));
    QString withoutMaxEl = dummyState;
    withoutMaxEl.remove(QStringLiteral("max_el=90.000000\n"));
    EXPECT_EQ(parseDumpState(withoutMaxEl), std::nullopt);
    EXPECT_EQ(parseDumpState(QStringLiteral("RPRT -11\n")), std::nullopt);
}

// Limits no go-to can be held in, or so far out that turning an azimuth into them
// would take for ever, are no limits.
TEST(RotctldProtocolTest, LimitsThatHoldNoGoToAreRefused)
{
    const struct {
        const char* az;
        const char* el;
        std::optional<Limits> limits;
        bool plausible;
    } cases[] = {
        {"min_az=-180\nmax_az=450", "min_el=0\nmax_el=180", Limits{-180, 450, 0, 180}, true},
        {"min_az=0.5\nmax_az=359.5", "min_el=0\nmax_el=90", Limits{0.5, 359.5, 0, 90}, true},
        {"min_az=450\nmax_az=-180", "min_el=0\nmax_el=90", Limits{450, -180, 0, 90}, false},
        {"min_az=0.2\nmax_az=0.8", "min_el=0\nmax_el=90", Limits{0.2, 0.8, 0, 90}, false},
        // A daemon that reports nothing it can turn through.
        {"min_az=0\nmax_az=0", "min_el=0\nmax_el=0", Limits{0, 0, 0, 0}, false},
        {"min_az=0\nmax_az=360", "min_el=0\nmax_el=0", Limits{0, 360, 0, 0}, false},
        {"min_az=0\nmax_az=360", "min_el=90\nmax_el=0", Limits{0, 360, 90, 0}, false},
        {"min_az=0\nmax_az=1", "min_el=0\nmax_el=90", Limits{0, 1, 0, 90}, true},
        {"min_az=-1e300\nmax_az=-1e299", "min_el=0\nmax_el=90", std::nullopt, false},
        {"min_az=0\nmax_az=450", "min_el=1e300\nmax_el=2e300", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.az) + " " + c.el);
        const QString state = QStringLiteral("%1\n%2\ndone\n").arg(QLatin1String(c.az), QLatin1String(c.el));
        const std::optional<Limits> limits = parseDumpState(state);
        EXPECT_EQ(limits, c.limits);
        EXPECT_EQ(limits && plausible(*limits), c.plausible);
    }
}

TEST(RotctldProtocolTest, GoToWithinTheLimits)
{
    const Limits gs232{-180, 450, 0, 180};
    const Limits halfTurns{-180, 180, 0, 90};
    const Limits fromZero{0, 360, 0, 90};
    const struct {
        const char* name;
        Limits limits;
        Direction wanted, sent;
    } cases[] = {
        {"inside", gs232, {420, 170}, {420, 170}},
        {"past the end of the overlap, pointed the same way", gs232, {460, 20}, {100, 20}},
        {"in the gap of a rotator short of a turn", Limits{0, 300, 0, 90}, {330, 20}, {300, 20}},
        {"whole turns below", fromZero, {-400, 20}, {320, 20}},
        {"west as a negative azimuth", halfTurns, {270, 45}, {-90, 45}},
        {"east as it is", halfTurns, {90, 45}, {90, 45}},
        {"laid over, held at the zenith", halfTurns, {10, 150}, {10, 90}},
        {"below the horizon", fromZero, {100, -5}, {100, 0}},
        {"overlap on a 360° rotator", fromZero, {400, 30}, {40, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withinLimits(c.wanted, c.limits), c.sent);
    }
    // In tenths the same rule, the range's ends taken to the tenth inside them.
    const struct {
        const char* name;
        Limits limits;
        plan::RotatorAngles wanted;
        plan::RotatorAngles sent;
    } tenths[] = {
        {"within", {0, 450, 0, 180}, {123.4, 45.6}, {123.4, 45.6}},
        {"a turn down into the range", {-180, 180, 0, 90}, {270.3, 10.2}, {-89.7, 10.2}},
        {"held at ends that are no tenth", {0.25, 359.97, 0.04, 89.96}, {0.1, 90}, {0.3, 89.9}},
        {"below the horizon", {0, 360, 0, 90}, {100.5, -0.4}, {100.5, 0}},
    };
    for (const auto& c : tenths) {
        SCOPED_TRACE(c.name);
        const plan::RotatorAngles sent = withinLimits(c.wanted, c.limits);
        EXPECT_NEAR(sent.az, c.sent.az, 1e-9);
        EXPECT_NEAR(sent.el, c.sent.el, 1e-9);
    }
    EXPECT_EQ(fromReported({-90, 45}), (Direction{270, 45}));
    EXPECT_EQ(fromReported({420, 45}), (Direction{420, 45}));
}

TEST(RotctldProtocolTest, Commands)
{
    EXPECT_EQ(setPositionCommand(Direction{420, 35}), "P 420 35");
    // Go-tos in tenths: a whole degree without its decimal, anything finer to the tenth.
    const struct {
        plan::RotatorAngles goTo;
        const char* command;
    } fine[] = {
        {{123.4, 45.6}, "P 123.4 45.6"}, {{420, 35}, "P 420 35"},      {{0.05, 89.96}, "P 0.1 90"},
        {{359.94, 0.04}, "P 359.9 0"},    {{-90.25, 179.9}, "P -90.3 179.9"},
    };
    for (const auto& c : fine) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(setPositionCommand(c.goTo), QString::fromLatin1(c.command));
    }
    EXPECT_EQ(speedCommand(0), "\\set_level SPEED 1");
    EXPECT_EQ(speedCommand(3), "\\set_level SPEED 4");
    const struct {
        ManualMove move;
        int rotateSpeed;
        const char* command;
    } manual[] = {
        {ManualMove::Left, 1, "M 8 50"},  {ManualMove::Right, 1, "M 16 50"},     {ManualMove::Up, 1, "M 2 50"},
        {ManualMove::Down, 1, "M 4 50"},  {ManualMove::StopAzimuth, 1, "S"},     {ManualMove::StopElevation, 1, "S"},
        {ManualMove::Left, 0, "M 8 25"},  {ManualMove::Right, 3, "M 16 100"},
    };
    for (const auto& c : manual) {
        SCOPED_TRACE(testing::Message() << int(c.move) << " speed " << c.rotateSpeed);
        EXPECT_EQ(manualCommand(c.move, c.rotateSpeed), QString::fromLatin1(c.command));
    }
}

} // namespace
} // namespace azelin::rotctld

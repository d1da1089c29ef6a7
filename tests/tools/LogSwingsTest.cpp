/*
 * Runs the log-swings script on command logs made up by the tests and checks the number of swings
 * it prints. One test generates a log from pairs of directions and takes the expected count from
 * plan::isSwing; the other gives short hand-written logs with the count each must yield. Both go
 * through logSwings, which writes the log to a scratch directory, so the script sees an ordinary
 * file.
 */
#include "plan/Direction.h"
#include "tests/support/ScratchDir.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <vector>

namespace azelin::test {
namespace {

struct Counted {
    // Stays -1 when the script gave no usable count, so a failed run cannot pass for a log with 0
    // swings.
    int swings = -1;
    QString told; // stderr: each swing
};

Counted logSwings(const ScratchDir& dir, const QByteArray& log)
{
    const QString path = dir.write(QStringLiteral("commands.log"), log);
    QProcess script;
    // With AZELIN_SOURCE_DIR unset the path becomes /scripts/log-swings; a script that cannot be
    // started ends in the -1 result below.
    script.start(qEnvironmentVariable("AZELIN_SOURCE_DIR") + QStringLiteral("/scripts/log-swings"), {path});
    if (!script.waitForFinished(10000) || script.exitCode() != 0)
        return {};
    // Empty or non-numeric output would convert to 0, a valid count; ok tells the two apart.
    bool ok = false;
    const int swings = script.readAllStandardOutput().trimmed().toInt(&ok);
    return {ok ? swings : -1, QString::fromUtf8(script.readAllStandardError())};
}

QByteArray gotoLine(double time, plan::Direction d)
{
    // Three digits with leading zeros, as the controller's command has them: time 0.2, azimuth 1
    // and elevation 45 give "0.2", a tab and "W001 045".
    return QString::asprintf("%.1f\tW%03d %03d\n", time, d.az, d.el).toLatin1();
}

// The soak counts swings in the controller's log with a shell rule of its own; on
// every pair of go-tos across the range of both axes it must say what the planner's
// plan::isSwing says.
TEST(LogSwingsTest, TheSoaksRuleIsThePlanners)
{
    ScratchDir dir;
    const int azimuths[] = {0, 1, 89, 90, 179, 180, 181, 269, 270, 271, 359, 360, 361, 449, 450};
    const int elevations[] = {0, 45, 89, 90, 91, 135, 180};
    std::vector<plan::Direction> directions;
    for (const int az : azimuths)
        for (const int el : elevations)
            directions.push_back({az, el});
    QByteArray log;
    int expected = 0;
    double time = 0;
    // 15 azimuths by 7 elevations make 105 directions, so 11025 ordered pairs, each direction also
    // paired with itself.
    for (const plan::Direction from : directions) {
        for (const plan::Direction to : directions) {
            // A stop before each pair: the first go-to after it is a catch-up.
            log += QString::asprintf("%.1f\tS\n", time += 0.1).toLatin1();
            log += gotoLine(time += 0.1, from);
            log += gotoLine(time += 0.1, to);
            expected += plan::isSwing(from, to);
        }
    }
    // Without enough swings expected, a script that hardly ever finds one could still agree.
    ASSERT_GT(expected, 1000) << "the table must hold swings of both kinds";
    EXPECT_EQ(logSwings(dir, log).swings, expected);
}

TEST(LogSwingsTest, WhatCountsInALog)
{
    ScratchDir dir;
    // In the malformed table, 010 012 020 leaves an azimuth without its elevation; the next go-to
    // is then judged from 350, and 350 to 355 is no swing.
    const struct {
        const char* what;
        const char* log;
        int swings;
    } cases[] = {
        {"across north in the overlap", "1.0\tW350 010\n1.1\tW361 012\n1.2\tW370 014\n", 0},
        {"round through the stop", "1.0\tW350 010\n1.1\tW010 012\n", 1},
        {"over the top and back", "1.0\tW200 100\n1.1\tW020 080\n1.2\tW200 100\n", 2},
        {"through the zenith at one azimuth", "1.0\tW200 088\n1.1\tW201 090\n1.2\tW201 092\n1.3\tW202 095\n", 0},
        {"a catch-up after a stop", "1.0\tW350 010\n1.1\tS\n1.2\tW010 012\n", 0},
        {"other commands between go-tos", "1.0\tW350 010\n1.1\tC2\n1.2\tX4\n1.3\tW010 012\n", 1},
        {"no go-to at all", "1.0\tS\n1.1\tC2\n", 0},
        // A timed table turns the antenna through its pairs in order.
        {"a table's pairs, one round through the stop", "1.0\tW350 010\n1.1\tW001 355 010 005 012\n1.2\tT\n", 1},
        {"a table across north in the overlap", "1.0\tW001 350 010 361 012 370 014\n1.1\tT\n", 0},
        {"a table laid over the top and back", "1.0\tW002 200 100 020 080 200 100\n", 2},
        {"a table as the catch-up after a stop", "1.0\tW350 010\n1.1\tS\n1.2\tW001 010 012 020 014\n", 0},
        {"a go-to after a table, from its last pair", "1.0\tW001 350 010 355 010\n1.1\tW010 010\n", 1},
        {"a malformed table is no go-to", "1.0\tW350 010\n1.1\tW001 010 012 020\n1.2\tW355 010\n", 0},
        {"a lone W is no go-to", "1.0\tW350 010\n1.1\tW\n1.2\tW355 010\n", 0},
        {"an empty log", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Counted counted = logSwings(dir, QByteArray(c.log));
        EXPECT_EQ(counted.swings, c.swings);
        // The messages must match the count too, one for each swing.
        EXPECT_EQ(int(counted.told.count(QStringLiteral("swing in the command log"))), c.swings) << counted.told.toStdString();
    }
}

} // namespace
} // namespace azelin::test

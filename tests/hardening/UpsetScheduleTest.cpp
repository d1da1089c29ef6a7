// gs232-sim upsets its controller at random moments chosen from a seed.
#include "tests/support/Gs232Simulator.h"

#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace azelin::test {
namespace {

QStringList upsetsOf(const Gs232Simulator& simulator)
{
    return simulator.commands().filter(QStringLiteral("upset "));
}

TEST(UpsetScheduleTest, TheSameSeedGivesTheSameUpsetsAndAnotherSeedOthers)
{
    Gs232Simulator first({"--upsets-every", "1", "--upsets-seed", "7"});
    Gs232Simulator again({"--upsets-every", "1", "--upsets-seed", "7"});
    Gs232Simulator other({"--upsets-every", "1", "--upsets-seed", "8"});
    ASSERT_TRUE(first.started() && again.started() && other.started());
    QDeadlineTimer deadline(30000);
    while ((upsetsOf(first).size() < 6 || upsetsOf(again).size() < 6 || upsetsOf(other).size() < 6)
           && !deadline.hasExpired())
        QThread::msleep(100);

    const QStringList seven = upsetsOf(first).mid(0, 6);
    ASSERT_EQ(seven.size(), 6);
    EXPECT_EQ(upsetsOf(again).mid(0, 6), seven);
    EXPECT_NE(upsetsOf(other).mid(0, 6), seven);
    for (qsizetype i = 0; i < seven.size(); ++i) {
        SCOPED_TRACE(seven[i].toStdString());
        // Each upset is told, with its kind and length, and then its end.
        if (i % 2 == 0)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^upset (silence|garbage|late-reply|unplug) [2-5]\\.\\d s$"))
                            .match(seven[i]).hasMatch());
        else
            EXPECT_EQ(seven[i], QStringLiteral("upset over"));
    }
}

TEST(UpsetScheduleTest, BadUpsetOptionsAreRefused)
{
    for (const QStringList& options : {QStringList{"--upsets-every", "0"}, QStringList{"--upsets-every", "x"},
                                       QStringList{"--upsets-every", "5", "--upsets-seed", "-1"}}) {
        SCOPED_TRACE(options.join(u' ').toStdString());
        QProcess simulator;
        simulator.start(Gs232Simulator::executable(), options);
        ASSERT_TRUE(simulator.waitForFinished(10000));
        EXPECT_EQ(simulator.exitCode(), 2);
        EXPECT_TRUE(simulator.readAllStandardError().contains("--upsets-"));
    }
}

} // namespace
} // namespace azelin::test

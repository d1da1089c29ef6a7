#include "platform/AzelinError.h"
#include "tests/hardening/ChurnValues.h"
#include "tests/support/ScratchDir.h"

#include <QElapsedTimer>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <random>

namespace azelin {
namespace {

constexpr int kKills = 200;

QString churnProgram()
{
    return qEnvironmentVariable("AZELIN_BUILD_DIR") + QStringLiteral("/tests/hardening/settings-churn");
}

// Starts the saver, lets it save for a while, and kills it with SIGKILL.
bool killWhileSaving(const QString& file, int afterMs)
{
    QProcess churn;
    churn.start(churnProgram(), {file});
    if (!churn.waitForStarted(5000) || !churn.waitForReadyRead(10000))
        return false;
    QThread::msleep(afterMs);
    ::kill(pid_t(churn.processId()), SIGKILL);
    churn.waitForFinished(5000);
    return churn.exitStatus() == QProcess::CrashExit;
}

TEST(SettingsKillTest, EveryGroupHoldsTheOldOrTheNewValuesAfterAKillMidSave)
{
    test::ScratchDir dir;
    const QString file = dir.file(QStringLiteral("azelin.xml"));
    // One whole round first: the file then exists, and its time (mostly the disk's
    // flushes) sets the span in which the kills fall.
    QElapsedTimer round;
    round.start();
    QProcess first;
    first.start(churnProgram(), {file, QStringLiteral("1")});
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_EQ(first.exitCode(), 0);

    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> afterMs(0, int(round.elapsed()));
    int mixed = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        ASSERT_TRUE(killWhileSaving(file, afterMs(random)));
        try {
            TXMLIniFile ini(file);
            std::vector<int> generations;
            for (const auto& group : test::churn::groups) {
                generations.push_back(test::churn::generationOf(ini, group));
                ASSERT_NE(generations.back(), -1) << "a group holds values of neither generation";
            }
            mixed += std::adjacent_find(generations.begin(), generations.end(), std::not_equal_to<>()) != generations.end();
        } catch (const AzelinError& error) {
            FAIL() << "the settings file does not load after a kill: " << error.text().toStdString();
        }
    }
    // Files with groups of both generations show the kills landed between and in saves.
    const QStringList leftovers = QDir(dir.path()).entryList({QStringLiteral("azelin.xml.*")}, QDir::Files);
    std::printf("kills %d over %lld ms rounds, files with groups of both generations %d, unfinished temporary files %lld\n",
                kKills, static_cast<long long>(afterMs.max()), mixed, static_cast<long long>(leftovers.size()));
    EXPECT_GT(mixed, kKills / 10);
}

} // namespace
} // namespace azelin

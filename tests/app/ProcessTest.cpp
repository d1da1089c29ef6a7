#include "tests/app/SavedPosition.h"
#include "tests/support/ProgramInstance.h"
#include "tests/support/ScratchDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// The program as the operator meets it: real processes of the built executable on
// the offscreen platform, each copy in a scratch folder so that its settings file
// lands beside it, and a scratch runtime folder for the single-instance lock.

namespace azelin {
namespace {

using test::ProgramInstance;

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(binFolder));
        const QString built = qEnvironmentVariable("AZELIN_BUILD_DIR") + QStringLiteral("/app/azelin");
        ASSERT_TRUE(QFile::copy(built, program)) << built.toStdString();
    }

    std::unique_ptr<ProgramInstance> start(const QStringList& prefix = {})
    {
        if (prefix.isEmpty())
            return std::make_unique<ProgramInstance>(program, QStringList{}, environment);
        return std::make_unique<ProgramInstance>(prefix.first(), prefix.mid(1) + QStringList{program}, environment);
    }

    static void expectCleanEnd(ProgramInstance& instance)
    {
        ASSERT_TRUE(instance.finish()) << instance.errors().toStdString();
        EXPECT_EQ(instance.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(instance.process().exitCode(), 0) << instance.errors().toStdString();
    }

    test::ScratchDir scratch;
    QString binFolder = scratch.file(QStringLiteral("bin"));
    QString program = binFolder + QStringLiteral("/azelin");
    QString settingsFile = binFolder + QStringLiteral("/azelin.xml");
    QString runtimeFolder = scratch.file(QStringLiteral("runtime"));
    QProcessEnvironment environment = test::offscreenProgramEnvironment(runtimeFolder);
};

TEST_F(ProcessTest, SecondInstanceEndsAtOnceWithoutAWindow)
{
    auto first = start();
    ASSERT_TRUE(first->waitForTrace(QStringLiteral("FormActivate"))) << first->errors().toStdString();

    auto second = start();
    expectCleanEnd(*second);
    EXPECT_FALSE(second->traced(QStringLiteral("FormCreate"))) << second->errors().toStdString();
    EXPECT_EQ(first->process().state(), QProcess::Running);

    first->signal(SIGTERM);
    expectCleanEnd(*first);
}

TEST_F(ProcessTest, KilledInstanceDoesNotBlockTheNextStart)
{
    auto first = start();
    ASSERT_TRUE(first->waitForTrace(QStringLiteral("FormActivate"))) << first->errors().toStdString();
    first->process().kill();
    ASSERT_TRUE(first->finish());
    EXPECT_EQ(first->process().exitStatus(), QProcess::CrashExit);

    auto next = start();
    ASSERT_TRUE(next->waitForTrace(QStringLiteral("FormActivate"))) << next->errors().toStdString();
    next->signal(SIGTERM);
    expectCleanEnd(*next);
}

TEST_F(ProcessTest, TerminationSignalsCloseTheWindowAndSaveItsPlace)
{
    struct Case {
        const char* name;
        int signalNumber;
    };
    const Case cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(settingsFile);
        auto instance = start();
        ASSERT_TRUE(instance->waitForTrace(QStringLiteral("FormActivate"))) << instance->errors().toStdString();
        EXPECT_EQ(test::savedPosition(settingsFile), std::nullopt);

        instance->signal(c.signalNumber);
        expectCleanEnd(*instance);
        EXPECT_TRUE(instance->traced(QStringLiteral("FormClose")));
        const std::optional<QPoint> saved = test::savedPosition(settingsFile);
        ASSERT_TRUE(saved.has_value());
        EXPECT_GT(saved->x(), 0) << "the first start centres the window";
        EXPECT_GT(saved->y(), 0);
    }
}

// An installed program cannot write beside itself: its settings go to the
// per-user configuration folder. Run as an unprivileged user, since the
// superuser writes anywhere.
TEST_F(ProcessTest, ReadOnlyProgramFolderKeepsSettingsInTheUserConfigFolder)
{
    const QString configHome = scratch.file(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(configHome));
    QStringList prefix;
    if (::geteuid() == 0) {
        constexpr uid_t nobody = 65534;
        ::chmod(QFile::encodeName(scratch.path()).constData(), 0755);
        ::chmod(QFile::encodeName(configHome).constData(), 0777);
        ASSERT_EQ(::chown(QFile::encodeName(runtimeFolder).constData(), nobody, nobody), 0);
        prefix = {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
    }
    ::chmod(QFile::encodeName(binFolder).constData(), 0555);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("HOME"), scratch.path());

    auto instance = start(prefix);
    ASSERT_TRUE(instance->waitForTrace(QStringLiteral("FormActivate"))) << instance->errors().toStdString();
    instance->signal(SIGTERM);
    expectCleanEnd(*instance);
    ::chmod(QFile::encodeName(binFolder).constData(), 0755);

    EXPECT_FALSE(QFileInfo::exists(settingsFile));
    EXPECT_TRUE(test::savedPosition(configHome + QStringLiteral("/azelin/azelin.xml")).has_value());
}

// The settings file can be read but its folder not written (the folder of an
// installed copy, say, once the file is there): the close's save fails, and the
// program says so and ends with status 1 instead of leaving as if all were saved.
TEST_F(ProcessTest, ASaveThatFailsAtCloseIsToldAndEndsWithStatusOne)
{
    test::writePosition(settingsFile, {40, 50});
    const QByteArray before = test::ScratchDir::read(settingsFile);
    QStringList prefix;
    if (::geteuid() == 0) {
        constexpr uid_t nobody = 65534;
        ::chmod(QFile::encodeName(scratch.path()).constData(), 0755);
        ASSERT_EQ(::chown(QFile::encodeName(runtimeFolder).constData(), nobody, nobody), 0);
        prefix = {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
    }
    ::chmod(QFile::encodeName(binFolder).constData(), 0555);

    auto instance = start(prefix);
    ASSERT_TRUE(instance->waitForTrace(QStringLiteral("FormActivate"))) << instance->errors().toStdString();
    instance->signal(SIGTERM);
    ASSERT_TRUE(instance->finish()) << instance->errors().toStdString();
    ::chmod(QFile::encodeName(binFolder).constData(), 0755);

    EXPECT_EQ(instance->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(instance->process().exitCode(), 1) << instance->errors().toStdString();
    EXPECT_TRUE(instance->errors().contains(QStringLiteral("azelin: the settings were not saved: ") + settingsFile))
        << instance->errors().toStdString();
    EXPECT_TRUE(instance->traced(QStringLiteral("FormClose")));
    EXPECT_EQ(test::ScratchDir::read(settingsFile), before);
    EXPECT_EQ(QDir(binFolder).entryList(QDir::Files), (QStringList{QStringLiteral("azelin"), QStringLiteral("azelin.xml")}));
}

// What a save killed before its rename left beside the file goes at the next start;
// files that only look like it stay.
TEST_F(ProcessTest, TheNextStartRemovesWhatAKilledSaveLeft)
{
    test::writePosition(settingsFile, {40, 50});
    const QString leftover = settingsFile + QStringLiteral(".Qx7pLm");
    scratch.write(QStringLiteral("bin/azelin.xml.Qx7pLm"), "<?xml version=\"1.0\"?>\n<root>\n\t<Ma");
    const QString lookAlike = settingsFile + QStringLiteral(".bak");
    QFile::copy(settingsFile, lookAlike);

    auto instance = start();
    ASSERT_TRUE(instance->waitForTrace(QStringLiteral("FormActivate"))) << instance->errors().toStdString();
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(lookAlike));
    EXPECT_TRUE(instance->errors().contains(QStringLiteral("Removed the temporary file of a save that did not finish: ") + leftover))
        << instance->errors().toStdString();
    instance->signal(SIGTERM);
    expectCleanEnd(*instance);
}

} // namespace
} // namespace azelin

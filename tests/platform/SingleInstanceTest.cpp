#include "platform/SingleInstance.h"
#include "tests/support/ScratchDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

namespace azelin {
namespace {

class SingleInstanceTest : public testing::Test {
protected:
    test::ScratchDir locks;
    test::ScratchDir stations;
    QString settings = stations.file(QStringLiteral("dish/azelin.xml"));
    QString otherSettings = stations.file(QStringLiteral("yagis/azelin.xml"));

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(stations.file(QStringLiteral("dish"))));
        ASSERT_TRUE(QDir().mkpath(stations.file(QStringLiteral("yagis"))));
    }
};

// Locks are per open file, so two guards in one process stand for two instances.
TEST_F(SingleInstanceTest, SecondGuardOnTheSameSettingsFileIsRefusedUntilTheFirstGoes)
{
    auto first = std::make_unique<SingleInstance>(settings, locks.path());
    ASSERT_TRUE(first->acquire());
    EXPECT_TRUE(QFileInfo::exists(QDir(locks.path()).filePath(SingleInstance::guardName(settings))));

    SingleInstance second(settings, locks.path());
    EXPECT_FALSE(second.acquire());

    first.reset();
    SingleInstance third(settings, locks.path());
    EXPECT_TRUE(third.acquire());
}

// Two rotators from one PC: each copy on its own settings file.
TEST_F(SingleInstanceTest, GuardsOnDifferentSettingsFilesDoNotMeet)
{
    SingleInstance dish(settings, locks.path());
    SingleInstance yagis(otherSettings, locks.path());
    EXPECT_TRUE(dish.acquire());
    EXPECT_TRUE(yagis.acquire());
}

// However the file is named, with the file there yet or not, it is the same file.
TEST_F(SingleInstanceTest, TwoSpellingsOfOneFileMeet)
{
    const QString link = stations.file(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(stations.file(QStringLiteral("dish")), link));
    const QString spellings[] = {
        stations.file(QStringLiteral("yagis/../dish/azelin.xml")),
        link + QStringLiteral("/azelin.xml"),
        stations.file(QStringLiteral("dish//azelin.xml")),
    };
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "the file there" : "no file yet");
        if (exists) {
            ASSERT_TRUE(QFile(settings).open(QIODevice::WriteOnly));
        }
        SingleInstance first(settings, locks.path());
        ASSERT_TRUE(first.acquire());
        for (const QString& spelling : spellings) {
            SCOPED_TRACE(spelling.toStdString());
            EXPECT_EQ(SingleInstance::identity(spelling), SingleInstance::identity(settings));
            SingleInstance second(spelling, locks.path());
            EXPECT_FALSE(second.acquire());
        }
    }
    EXPECT_NE(SingleInstance::guardName(settings), SingleInstance::guardName(otherSettings));
    EXPECT_TRUE(SingleInstance::guardName(settings).startsWith(QStringLiteral("MutexAzelinEx-")));
}

// A guard that cannot be made lets start-up go on, as a failed mutex wait does.
TEST_F(SingleInstanceTest, FolderThatCannotHoldTheLockLetsStartUpGoOn)
{
    SingleInstance guard(settings, locks.file(QStringLiteral("missing/folder")));
    EXPECT_TRUE(guard.acquire());
}

TEST(SingleInstanceFolderTest, DefaultFolderIsTheRuntimeFolder)
{
    test::ScratchDir scratch;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", scratch.path().toLocal8Bit());
    const QString folder = SingleInstance::defaultFolder();
    qputenv("XDG_RUNTIME_DIR", saved);
    EXPECT_EQ(folder, scratch.path());
}

} // namespace
} // namespace azelin

#include "platform/SingleInstance.h"
#include "tests/support/ScratchDir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

namespace azelin {
namespace {

// Locks are per open file, so two guards in one process stand for two instances.
TEST(SingleInstanceTest, SecondGuardOnTheSameFolderIsRefusedUntilTheFirstGoes)
{
    test::ScratchDir scratch;
    auto first = std::make_unique<SingleInstance>(scratch.path());
    ASSERT_TRUE(first->acquire());
    EXPECT_TRUE(QFileInfo::exists(scratch.file(QStringLiteral("MutexAzelinEx"))));

    SingleInstance second(scratch.path());
    EXPECT_FALSE(second.acquire());

    first.reset();
    SingleInstance third(scratch.path());
    EXPECT_TRUE(third.acquire());
}

TEST(SingleInstanceTest, GuardsInDifferentFoldersDoNotMeet)
{
    test::ScratchDir one;
    test::ScratchDir other;
    SingleInstance first(one.path());
    SingleInstance second(other.path());
    EXPECT_TRUE(first.acquire());
    EXPECT_TRUE(second.acquire());
}

// A guard that cannot be made lets start-up go on, as a failed mutex wait does.
TEST(SingleInstanceTest, FolderThatCannotHoldTheLockLetsStartUpGoOn)
{
    test::ScratchDir scratch;
    SingleInstance guard(scratch.file(QStringLiteral("missing/folder")));
    EXPECT_TRUE(guard.acquire());
}

TEST(SingleInstanceTest, DefaultFolderIsTheRuntimeFolder)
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

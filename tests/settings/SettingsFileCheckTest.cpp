#include "settings/SettingsFileCheck.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/UnprivilegedUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>

// The check the program makes before its window: a file it cannot read stops the
// start with the reason, and the file stays byte for byte what it was.

namespace azelin {
namespace {

using test::ScratchDir;
using test::UnprivilegedUser;

struct UnreadableCase {
    const char* name;
    QByteArray contents;
    const char* reason; // a part of the text the user is shown
};

TEST(SettingsFileCheck, FilesThatDoNotParseAreRefusedAndLeftAlone)
{
    const UnreadableCase cases[] = {
        {"empty", "", "line 1"},
        {"cut off", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n\t<Main>\n", "line 4"},
        {"not XML", "[Main]\nLeft=10\n", "line 1, column 1"},
        {"two roots", "<root/>\n<root/>\n", "line 2"},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const QString file = dir.write(QStringLiteral("azelin.xml"), c.contents);
        const std::optional<QString> failure = settingsFileFailure(file);
        ASSERT_TRUE(failure.has_value());
        EXPECT_TRUE(failure->startsWith(file)) << failure->toStdString();
        EXPECT_TRUE(failure->contains(QString::fromLatin1(c.reason))) << failure->toStdString();
        EXPECT_EQ(ScratchDir::read(file), c.contents);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("azelin.xml")});
    }
}

TEST(SettingsFileCheck, AFolderInPlaceOfTheFileIsRefused)
{
    ScratchDir dir;
    const QString file = dir.file(QStringLiteral("azelin.xml"));
    ASSERT_TRUE(QDir().mkpath(file));
    EXPECT_TRUE(settingsFileFailure(file).has_value());
    EXPECT_TRUE(QFileInfo(file).isDir());
}

TEST(SettingsFileCheck, AFileOnlyItsOwnerMayReadIsRefusedToOthers)
{
    ScratchDir dir;
    UnprivilegedUser::openToOthers(dir.path());
    const QByteArray contents = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root/>\n";
    const QString file = dir.write(QStringLiteral("azelin.xml"), contents);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::optional<QString> failure;
    {
        UnprivilegedUser asUser;
        failure = settingsFileFailure(file);
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->startsWith(file)) << failure->toStdString();
    EXPECT_EQ(ScratchDir::read(file), contents);
}

TEST(SettingsFileCheck, AGoodFileIsReadAndNotWritten)
{
    ScratchDir dir;
    const QByteArray contents = "<?xml version=\"1.0\"?>\n<settings>\n  <Main><Left Type=\"9\">12</Left></Main>\n</settings>\n";
    const QString file = dir.write(QStringLiteral("azelin.xml"), contents);
    EXPECT_EQ(settingsFileFailure(file), std::nullopt);
    EXPECT_EQ(ScratchDir::read(file), contents);
}

// A first start on a named file makes it, as a first start beside the program does.
TEST(SettingsFileCheck, AMissingFileIsCreatedAndAMissingFolderRefused)
{
    ScratchDir dir;
    const QString file = dir.file(QStringLiteral("azelin.xml"));
    EXPECT_EQ(settingsFileFailure(file), std::nullopt);
    EXPECT_TRUE(QFileInfo::exists(file));

    const QString nowhere = dir.file(QStringLiteral("no-such-folder/azelin.xml"));
    const std::optional<QString> failure = settingsFileFailure(nowhere);
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

} // namespace
} // namespace azelin

#include "settings/LeftoverSaves.h"
#include "tests/support/ScratchDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// A save killed before its rename leaves its temporary file beside the settings
// file; the next start removes exactly those, and nothing that only looks alike.

namespace azelin {
namespace {

using test::ScratchDir;

TEST(LeftoverSaves, RemovesOnlyTheSavesTemporaryFiles)
{
    const struct {
        const char* name;
        bool removed;
    } files[] = {
        {"azelin.xml.Ab3xYz", true},
        {"azelin.xml.ZZZZZZ", true},
        {"azelin.xml.123456", true},
        {"azelin.xml", false},         // the settings file itself
        {"azelin.xml.Ab3xY", false},   // five characters
        {"azelin.xml.Ab3xYz7", false}, // seven
        {"azelin.xml.Ab3-Yz", false},  // not a letter or digit
        {"azelin.xml.Ab3xY\xc3\xa9", false}, // a letter beyond ASCII
        {"azelin.xmlXAb3xYz", false},  // no dot
        {"Azelin.xml.Ab3xYz", false},  // another file's (letter case counts)
        {"other.xml.Ab3xYz", false},
        {"azelin.xml.bak", false},
        {"azelin.trace", false},
    };
    ScratchDir dir;
    QStringList expectedCut;
    for (const auto& f : files)
        dir.write(QString::fromUtf8(f.name), "x");
    // Of that name, but a folder and a link: neither is a save's file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("azelin.xml.Folder")));
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("other.xml.Ab3xYz")), dir.file(QStringLiteral("azelin.xml.LinkXY"))));
    // A save's name in another folder is not beside the file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    dir.write(QStringLiteral("sub/azelin.xml.Ab3xYz"), "x");

    // A whole document under such a name is a copy somebody made, not a cut-off save.
    const QByteArray wholeDocument = "<?xml version=\"1.0\"?>\n<Azelin><Main/></Azelin>\n";
    dir.write(QStringLiteral("azelin.xml.backup"), wholeDocument);
    dir.write(QStringLiteral("azelin.xml.Cut4Me"), wholeDocument.left(30));

    QStringList removed = removeLeftoverSaves(dir.file(QStringLiteral("azelin.xml")));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("azelin.xml.backup"))));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("azelin.xml.Cut4Me"))));
    expectedCut << dir.file(QStringLiteral("azelin.xml.Cut4Me"));

    QStringList expected = expectedCut;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = dir.file(QString::fromUtf8(f.name));
        EXPECT_EQ(QFileInfo::exists(path), !f.removed);
        if (f.removed)
            expected << path;
    }
    removed.sort();
    expected.sort();
    EXPECT_EQ(removed, expected);
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("azelin.xml.Folder"))).isDir());
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("azelin.xml.LinkXY"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("sub/azelin.xml.Ab3xYz"))));
}

TEST(LeftoverSaves, AFolderWithoutThemIsLeftAsItIs)
{
    ScratchDir dir;
    EXPECT_TRUE(removeLeftoverSaves(dir.file(QStringLiteral("azelin.xml"))).isEmpty());
    EXPECT_TRUE(removeLeftoverSaves(dir.file(QStringLiteral("missing/azelin.xml"))).isEmpty());
}

} // namespace
} // namespace azelin

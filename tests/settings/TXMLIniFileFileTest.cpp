#include "platform/AzelinError.h"
#include "settings/TXMLIniFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/UnprivilegedUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace azelin {
namespace {

using test::FileSizeLimit;
using test::ScratchDir;
using test::UnprivilegedUser;

const QByteArray freshFile = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root/>\n";

TEST(TXMLIniFileFile, FirstOpenCreatesTheFileEvenWhenOnlyReading)
{
    ScratchDir dir;
    const QString path = dir.file("azelin.xml");
    {
        TXMLIniFile store(path);
        EXPECT_EQ(store.ReadInteger("Left", 7), 7);
    }
    EXPECT_EQ(ScratchDir::read(path), freshFile);
}

TEST(TXMLIniFileFile, InMemoryStoreNeverTouchesTheDisk)
{
    ScratchDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        TXMLIniFile store(QString{});
        store.OpenNode("/Main", true);
        store.WriteInteger("Left", 1);
        store.UpdateFile();
        EXPECT_EQ(store.RootNodeName(), "root");
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    QDir::setCurrent(before);
}

TEST(TXMLIniFileFile, SavedFileHasTheDeclarationTabsTypesAndDoubleEscaping)
{
    ScratchDir dir;
    const QString path = dir.file("azelin.xml");
    {
        TXMLIniFile store(path);
        store.OpenNode("/Options/Com", true);
        store.WriteString("Port", "COM3");
        store.OpenNode("/Options/GS232", true);
        store.WriteBool("GoParking", true);
        store.OpenNode("/Main", true);
        store.WriteString("Name", "a&b");
        store.CloseNode();
        store.UpdateFile();
    }
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<root>\n"
        "\t<Options>\n"
        "\t\t<Com>\n"
        "\t\t\t<Port Type=\"10\">COM3</Port>\n"
        "\t\t</Com>\n"
        "\t\t<GS232>\n"
        "\t\t\t<GoParking Type=\"2\">-1</GoParking>\n"
        "\t\t</GS232>\n"
        "\t</Options>\n"
        "\t<Main>\n"
        "\t\t<Name Type=\"10\">a&amp;amp;b</Name>\n"
        "\t</Main>\n"
        "</root>\n";
    EXPECT_EQ(ScratchDir::read(path), expected);

    TXMLIniFile reread(path);
    reread.OpenNode("/Main", false);
    EXPECT_EQ(reread.ReadString("Name", ""), "a&b");
}

TEST(TXMLIniFileFile, StringsWithEntityTextSurviveTheFile)
{
    ScratchDir dir;
    const QString path = dir.file("azelin.xml");
    const QString tricky = "C:\\a&b\\<x> \"q\" &amp; &gt;";
    {
        TXMLIniFile store(path);
        store.OpenNode("/Options/App", true);
        store.WriteString("Inifile", tricky);
        store.UpdateFile();
    }
    TXMLIniFile store(path);
    store.OpenNode("/Options/App", false);
    EXPECT_EQ(store.ReadString("Inifile", ""), tricky);
}

TEST(TXMLIniFileFile, NothingIsWrittenWithoutAChange)
{
    ScratchDir dir;
    // Hand-written, with its own whitespace and no Type attribute: any rewrite would show.
    const QByteArray handWritten = "<?xml version=\"1.0\"?>\n<settings>\n  <Main><Left>120</Left>  <Top>0</Top></Main>\n</settings>";
    const QString path = dir.write("azelin.xml", handWritten);
    {
        TXMLIniFile store(path);
        EXPECT_EQ(store.RootNodeName(), "settings");
        ASSERT_TRUE(store.OpenNode("/Main", false));
        EXPECT_EQ(store.ReadInteger("Left", 0), 120);
        EXPECT_EQ(store.ReadInteger("Top", 5), 0);
        store.UpdateFile();
    }
    {
        TXMLIniFile store(path);
        store.OpenNode("/Main", true);
        store.WriteInteger("Left", 130);
    } // freed without UpdateFile: the change is lost
    EXPECT_EQ(ScratchDir::read(path), handWritten);
}

TEST(TXMLIniFileFile, CreatedNodeOrEqualValueCountsAsAChange)
{
    ScratchDir dir;
    const QString path = dir.write("azelin.xml", "<?xml version=\"1.0\"?><root><Main><Left Type=\"9\">5</Left></Main></root>");
    {
        TXMLIniFile store(path);
        store.OpenNode("/Main", true);
        store.WriteInteger("Left", 5);
        store.UpdateFile();
    }
    EXPECT_TRUE(ScratchDir::read(path).contains("\n\t<Main>\n"));
    {
        TXMLIniFile store(path);
        store.OpenNode("/Options/Com", true);
        store.UpdateFile();
    }
    EXPECT_TRUE(ScratchDir::read(path).contains("<Com/>"));
}

TEST(TXMLIniFileFile, AnotherRootNameWorksTheSame)
{
    ScratchDir dir;
    const QString path = dir.write("azelin.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config/>\n");
    {
        TXMLIniFile store(path);
        store.OpenNode("/Main", true);
        store.WriteInteger("Top", 120);
        store.UpdateFile();
    }
    TXMLIniFile store(path);
    EXPECT_EQ(store.RootNodeName(), "config");
    ASSERT_TRUE(store.OpenNode("/Main/", false));
    EXPECT_EQ(store.ReadInteger("Top", 0), 120);
}

TEST(TXMLIniFileFile, CorruptOrEmptyFileIsAnErrorAndStaysUntouched)
{
    const QByteArray contents[] = {"", "<root><Main></root>", "not xml at all", "<?xml version=\"1.0\"?>"};
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toStdString());
        ScratchDir dir;
        const QString path = dir.write("azelin.xml", content);
        EXPECT_THROW(TXMLIniFile store(path), AzelinError);
        EXPECT_EQ(ScratchDir::read(path), content);
    }
}

TEST(TXMLIniFileFile, CreateInAMissingFolderIsAnError)
{
    ScratchDir dir;
    EXPECT_THROW(TXMLIniFile store(dir.file("missing/azelin.xml")), AzelinError);
}

TEST(TXMLIniFileFile, FailedSaveRaisesAndLeavesTheOldFileIntact)
{
    ScratchDir dir;
    const QString path = dir.file("azelin.xml");
    {
        TXMLIniFile store(path);
        store.OpenNode("/Main", true);
        store.WriteInteger("Left", 120);
        store.UpdateFile();
    }
    const QByteArray saved = ScratchDir::read(path);

    TXMLIniFile store(path);
    store.OpenNode("/Options/App", true);
    store.WriteString("Inifile", QString(4096, u'x'));
    {
        FileSizeLimit limit(64);
        EXPECT_THROW(store.UpdateFile(), AzelinError);
    }
    EXPECT_EQ(ScratchDir::read(path), saved);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"azelin.xml"});
}

TEST(TXMLIniFileFile, SaveIntoAReadOnlyFolderRaisesAndKeepsTheOldFile)
{
    ScratchDir dir;
    const QString folder = dir.file("ro");
    QDir().mkpath(folder);
    const QString path = folder + "/azelin.xml";
    { TXMLIniFile store(path); }
    const QByteArray saved = ScratchDir::read(path);
    const auto readAndEnter = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QFile::setPermissions(dir.path(), readAndEnter | QFileDevice::WriteOwner);
    QFile::setPermissions(folder, readAndEnter);

    TXMLIniFile store(path);
    store.OpenNode("/Main", true);
    store.WriteInteger("Left", 120);
    {
        UnprivilegedUser asUser;
        EXPECT_THROW(store.UpdateFile(), AzelinError);
    }
    QFile::setPermissions(folder, readAndEnter | QFileDevice::WriteOwner);
    EXPECT_EQ(ScratchDir::read(path), saved);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"azelin.xml"});
}

} // namespace
} // namespace azelin

#include "platform/AzelinError.h"
#include "platform/RegFile.h"
#include "platform/RegistryHive.h"
#include "platform/RegistryReader.h"
#include "tests/support/ScratchDir.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace azelin {
namespace {

QStringList& loggedLines()
{
    static QStringList lines;
    return lines;
}

void keepLine(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    if (QByteArray(context.category) == "azelin.trace")
        loggedLines() << text;
}

constexpr const char* parentKey = "Software\\Parent\\Calsat32";

class RegistryReaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(scratch.path()).mkpath(QStringLiteral("registry"))); }

    QString hive() const { return registryFolderBeside(scratch.file(QStringLiteral("azelin.xml"))); }

    void put(const QString& name, const QByteArray& contents) const
    {
        QFile file(QDir(hive()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    test::ScratchDir scratch;
};

TEST_F(RegistryReaderTest, HiveIsTheFolderBesideTheSettingsFile)
{
    EXPECT_EQ(hive(), QDir(scratch.path()).filePath(QStringLiteral("registry")));
}

TEST_F(RegistryReaderTest, ReadsStringValuesWithKeyPathsInAnyLetterCase)
{
    put("parent.reg", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Parent\\Calsat32]\n"
                      "\"Satellite\"=\"AO-7[B]\"\n\"MJD\"=\"58496.5\"\n\"Count\"=dword:00000001\n");
    RegistryReader reg(hive());
    ASSERT_TRUE(reg.openKeyReadOnly(QStringLiteral("SOFTWARE\\parent\\CALSAT32")));
    EXPECT_EQ(reg.readString(QStringLiteral("Satellite")), QStringLiteral("AO-7[B]"));
    EXPECT_EQ(reg.readString(QStringLiteral("mjd")), QStringLiteral("58496.5"));
    EXPECT_EQ(reg.readString(QStringLiteral("Azimuth")), QString()) << "a missing value reads as empty text";
    try {
        reg.readString(QStringLiteral("Count"));
        FAIL() << "a dword is not a string value";
    } catch (const AzelinError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Invalid data type for 'Count'"));
    }
}

TEST_F(RegistryReaderTest, OpeningKeysNoFileHoldsFails)
{
    put("parent.reg", "REGEDIT4\n[HKCU\\Software\\Parent\\Calsat32]\n\"A\"=\"1\"\n");
    RegistryReader reg(hive());
    const struct {
        RegistryRoot root;
        const char* path;
        bool opens;
    } cases[] = {
        {RegistryRoot::CurrentUser, parentKey, true},
        {RegistryRoot::CurrentUser, "Software\\Parent", true}, // holds a key below it
        {RegistryRoot::CurrentUser, "\\Software\\Parent\\Calsat32\\", true},
        {RegistryRoot::CurrentUser, "Software\\Parent\\Calsat99", false},
        {RegistryRoot::CurrentUser, "Software\\Par", false},
        {RegistryRoot::LocalMachine, parentKey, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        reg.setRootKey(c.root);
        EXPECT_EQ(reg.openKeyReadOnly(QString::fromUtf8(c.path)), c.opens);
        EXPECT_EQ(reg.hasOpenKey(), c.opens);
    }
    reg.closeKey();
    EXPECT_EQ(reg.readString(QStringLiteral("A")), QString()) << "no open key reads as missing";
    EXPECT_FALSE(RegistryReader(scratch.file("nowhere")).openKeyReadOnly(QString::fromUtf8(parentKey)));
}

TEST_F(RegistryReaderTest, LaterFilesWinInNameOrderAndMalformedFilesAreSkipped)
{
    put("10-base.reg", "REGEDIT4\n[HKCU\\Software\\Parent\\Calsat32]\n\"A\"=\"base\"\n\"B\"=\"base\"\n\"C\"=\"base\"\n");
    put("20-over.reg", "Windows Registry Editor Version 5.00\n[HKCU\\SOFTWARE\\PARENT\\CALSAT32]\n\"a\"=\"over\"\n\"C\"=-\n");
    put("30-broken.reg", "REGEDIT4\n[HKCU\\Software\\Parent\\Calsat32]\n\"B\"=\"broken\" junk\n");
    put("40-notes.txt", "REGEDIT4\n[HKCU\\Software\\Parent\\Calsat32]\n\"B\"=\"not a reg file\"\n");
    RegistryReader reg(hive());
    loggedLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepLine);
    const bool opened = reg.openKeyReadOnly(QString::fromUtf8(parentKey));
    qInstallMessageHandler(previous);
    ASSERT_TRUE(opened);
    ASSERT_EQ(loggedLines().size(), 1) << "one trace line for the one broken file";
    EXPECT_TRUE(loggedLines().front().contains(QStringLiteral("30-broken.reg")));
    EXPECT_EQ(reg.readString(QStringLiteral("A")), QStringLiteral("over"));
    EXPECT_EQ(reg.readString(QStringLiteral("B")), QStringLiteral("base"));
    EXPECT_EQ(reg.readString(QStringLiteral("C")), QString());
}

TEST_F(RegistryReaderTest, DeletedKeyTakesItsSubkeysWithIt)
{
    put("1.reg", "REGEDIT4\n[HKCU\\Software\\Parent\\Calsat32]\n\"A\"=\"1\"\n[HKCU\\Software\\Other]\n\"A\"=\"2\"\n");
    put("2.reg", "REGEDIT4\n[-HKCU\\Software\\Parent]\n");
    RegistryReader reg(hive());
    EXPECT_FALSE(reg.openKeyReadOnly(QString::fromUtf8(parentKey)));
    EXPECT_TRUE(reg.openKeyReadOnly(QStringLiteral("Software\\Other")));
}

TEST_F(RegistryReaderTest, EveryReadSeesTheFilesAsTheyAreNow)
{
    put("parent.reg", "REGEDIT4\n[HKCU\\Software\\Parent\\Calsat32]\n\"MJD\"=\"1\"\n");
    RegistryReader reg(hive());
    ASSERT_TRUE(reg.openKeyReadOnly(QString::fromUtf8(parentKey)));
    put("parent.reg", "REGEDIT4\n[HKCU\\Software\\Parent\\Calsat32]\n\"MJD\"=\"2\"\n");
    EXPECT_EQ(reg.readString(QStringLiteral("MJD")), QStringLiteral("2"));
    ASSERT_TRUE(QFile::remove(QDir(hive()).filePath("parent.reg")));
    EXPECT_EQ(reg.readString(QStringLiteral("MJD")), QString()) << "the open key vanished: values read as missing";
}

TEST_F(RegistryReaderTest, ListsTheStringValuesOfTheSerialPortKey)
{
    put("ports.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n"
                     "\"\\\\Device\\\\Serial0\"=\"COM1\"\n\"Odd\"=dword:00000002\n\"\\\\Device\\\\VCP0\"=\"COM7\"\n");
    RegistryReader reg(hive(), RegistryRoot::LocalMachine);
    ASSERT_TRUE(reg.openKeyReadOnly(QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM")));
    const auto values = reg.readStringValues();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], std::make_pair(QStringLiteral("\\Device\\Serial0"), QStringLiteral("COM1")));
    EXPECT_EQ(values[1], std::make_pair(QStringLiteral("\\Device\\VCP0"), QStringLiteral("COM7")));
}

TEST_F(RegistryReaderTest, WriterRefusesLineBreaksAndKeepsTheOldFile)
{
    const QString file = QDir(hive()).filePath("parent.reg");
    const std::vector<RegFileSection> good{{RegistryRoot::CurrentUser, QString::fromUtf8(parentKey), false,
        {{QStringLiteral("Satellite"), RegFileValue::Kind::String, QStringLiteral("ISS")}}}};
    ASSERT_TRUE(writeRegFile(file, good));
    std::vector<RegFileSection> bad = good;
    bad.front().values.front().text = QStringLiteral("two\nlines");
    EXPECT_FALSE(writeRegFile(file, bad));
    RegistryReader reg(hive());
    ASSERT_TRUE(reg.openKeyReadOnly(QString::fromUtf8(parentKey)));
    EXPECT_EQ(reg.readString(QStringLiteral("Satellite")), QStringLiteral("ISS"));
    EXPECT_FALSE(writeRegFile(scratch.file("no/such/folder/x.reg"), good));
}

// A reader running beside a writer that keeps replacing its file must always see a
// whole file: one of the two versions, never a missing key or a cut value.
TEST_F(RegistryReaderTest, ReaderNeverSeesHalfAWrittenFile)
{
    const QString file = QDir(hive()).filePath("parent.reg");
    const QString longText = QString(20000, u'x');
    auto version = [&](const QString& tag) {
        return std::vector<RegFileSection>{{RegistryRoot::CurrentUser, QString::fromUtf8(parentKey), false,
            {{QStringLiteral("Long"), RegFileValue::Kind::String, longText},
                {QStringLiteral("Tag"), RegFileValue::Kind::String, tag}}}};
    };
    ASSERT_TRUE(writeRegFile(file, version(QStringLiteral("a"))));
    std::atomic<bool> done{false};
    std::atomic<int> writeFailures{0};
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i)
            if (!writeRegFile(file, version(i % 2 ? QStringLiteral("a") : QStringLiteral("b"))))
                ++writeFailures;
        done = true;
    });
    RegistryReader reg(hive());
    int reads = 0;
    while (!done || reads < 50) {
        ASSERT_TRUE(reg.openKeyReadOnly(QString::fromUtf8(parentKey)));
        const QString tag = reg.readString(QStringLiteral("Tag"));
        ASSERT_TRUE(tag == u"a" || tag == u"b") << tag.toStdString();
        ASSERT_EQ(reg.readString(QStringLiteral("Long")).size(), longText.size());
        ++reads;
    }
    writer.join();
    EXPECT_EQ(writeFailures, 0);
}

} // namespace
} // namespace azelin

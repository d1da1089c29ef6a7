#include "parent/ElementsFile.h"
#include "parent/ObserverIni.h"
#include "platform/AzelinError.h"
#include "platform/BoundedFileRead.h"
#include "platform/RegistryHive.h"
#include "settings/TXMLIniFile.h"
#include "tests/support/ScratchDir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace azelin {
namespace {

// A real file that every reader would take if it were not for its size: the
// useful part first, then a comment or a value that carries it past the limit.
QByteArray pastTheLimit(const QByteArray& head, const QByteArray& paddingStart, char fill, const QByteArray& tail)
{
    return head + paddingStart + QByteArray(kMaxInputFileBytes, fill) + tail;
}

TEST(BoundedFileReadTest, TakesUpToTheLimitAndRefusesOneByteMore)
{
    test::ScratchDir dir;
    const struct {
        qsizetype size;
        bool refused;
    } cases[] = {{0, false}, {9, false}, {10, false}, {11, false}, {12, true}, {4096, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QString file = dir.write(QStringLiteral("f"), QByteArray(c.size, 'x'));
        const auto read = readBoundedFile(file, 11);
        if (c.refused) {
            ASSERT_TRUE(std::holds_alternative<FileReadFailure>(read));
            EXPECT_EQ(std::get<FileReadFailure>(read), FileReadFailure::TooLarge);
        } else {
            ASSERT_TRUE(std::holds_alternative<QByteArray>(read));
            EXPECT_EQ(std::get<QByteArray>(read).size(), c.size);
        }
    }
}

TEST(BoundedFileReadTest, AStreamThatNeverEndsIsCutAtTheLimit)
{
    const auto read = readBoundedFile(QStringLiteral("/dev/zero"), 1024);
    ASSERT_TRUE(std::holds_alternative<FileReadFailure>(read));
    EXPECT_EQ(std::get<FileReadFailure>(read), FileReadFailure::TooLarge);
}

TEST(BoundedFileReadTest, MissingFileAndFolderCannotBeRead)
{
    test::ScratchDir dir;
    for (const QString& name : {dir.file(QStringLiteral("absent")), dir.path()}) {
        SCOPED_TRACE(name.toStdString());
        const auto read = readBoundedFile(name);
        ASSERT_TRUE(std::holds_alternative<FileReadFailure>(read));
        EXPECT_EQ(std::get<FileReadFailure>(read), FileReadFailure::CannotRead);
    }
}

TEST(OversizedInputTest, SettingsFileIsRefusedWithItsErrorAndLeftAsItWas)
{
    test::ScratchDir dir;
    const QByteArray contents = pastTheLimit(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><Main><Left Type=\"9\">42</Left></Main>",
        "<!--", 'x', "--></root>\n");
    const QString file = dir.write(QStringLiteral("azelin.xml"), contents);
    try {
        TXMLIniFile settings(file);
        FAIL() << "an oversized settings file was read";
    } catch (const AzelinError& error) {
        EXPECT_EQ(error.text(), file + QStringLiteral(": larger than 16 MiB, not read"));
    }
    EXPECT_EQ(QFileInfo(file).size(), contents.size());
}

TEST(OversizedInputTest, ParentFilesAreRefusedAsTooLarge)
{
    test::ScratchDir dir;
    const QString ini = dir.write(QStringLiteral("calsat32.ini"),
        pastTheLimit("[MYQTH]\r\nMyIdo=35.7\r\nMyKeido=139.7\r\n", ";", 'x', "\r\n"));
    const QString elements = dir.write(QStringLiteral("elem.txt"),
        pastTheLimit("ISS\n"
                     "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
                     "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\n",
                     "PADDING ", 'x', "\n"));

    const auto observer = ReadObserverFile(ini, QStringLiteral("CALSAT32"), TObservationPoint());
    ASSERT_TRUE(std::holds_alternative<ParentFileFailure>(observer));
    EXPECT_EQ(std::get<ParentFileFailure>(observer), ParentFileFailure::TooLarge);

    const auto set = ReadElementSet(elements, QStringLiteral("ISS"));
    ASSERT_TRUE(std::holds_alternative<ParentFileFailure>(set));
    EXPECT_EQ(std::get<ParentFileFailure>(set), ParentFileFailure::TooLarge);
}

TEST(OversizedInputTest, RegistryFileIsSkippedWhileItsNeighboursStillCount)
{
    test::ScratchDir dir;
    const QByteArray header = "Windows Registry Editor Version 5.00\r\n\r\n";
    dir.write(QStringLiteral("a-small.reg"),
              header + "[HKEY_CURRENT_USER\\Software\\Small]\r\n\"Satellite\"=\"ISS\"\r\n");
    dir.write(QStringLiteral("b-large.reg"),
              pastTheLimit(header + "[HKEY_CURRENT_USER\\Software\\Large]\r\n\"Satellite\"=\"AO-7\"\r\n",
                           "\"Pad\"=\"", 'x', "\"\r\n"));

    const RegistryHive hive = RegistryHive::load(dir.path());
    const auto small = hive.value(RegistryRoot::CurrentUser, QStringLiteral("Software\\Small"), QStringLiteral("Satellite"));
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->text, QStringLiteral("ISS"));
    EXPECT_FALSE(hive.keyExists(RegistryRoot::CurrentUser, QStringLiteral("Software\\Large")));
}

} // namespace
} // namespace azelin

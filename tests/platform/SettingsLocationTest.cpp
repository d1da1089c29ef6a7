#include "platform/ExecutablePath.h"
#include "platform/SettingsLocation.h"
#include "tests/support/ScratchDir.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace azelin {
namespace {

TEST(SettingsLocationTest, ExtensionOfTheProgramIsReplacedByXml)
{
    struct Case {
        const char* program;
        const char* settings;
    };
    const Case cases[] = {
        {"/opt/azelin/azelin", "/opt/azelin/azelin.xml"},
        {"/opt/azelin/azelin.exe", "/opt/azelin/azelin.xml"},
        {"/opt/azelin/azelin.bin.exe", "/opt/azelin/azelin.bin.xml"},
        {"/opt/azelin-1.2/azelin", "/opt/azelin-1.2/azelin.xml"},
        {"C:\\Program Files\\Az.elin\\Azelin.exe", "C:\\Program Files\\Az.elin\\Azelin.xml"},
        {"C:\\Az.elin\\Azelin", "C:\\Az.elin\\Azelin.xml"},
        {"azelin", "azelin.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(settingsFileBesideExecutable(QString::fromUtf8(c.program)), QString::fromUtf8(c.settings));
    }
}

TEST(SettingsLocationTest, WritableProgramFolderKeepsTheSettingsBesideTheProgram)
{
    test::ScratchDir scratch;
    EXPECT_EQ(settingsFilePath(scratch.file(QStringLiteral("azelin"))), scratch.file(QStringLiteral("azelin.xml")));
}

TEST(SettingsLocationTest, ExecutablePathIsTheRunningBinary)
{
    const QString path = executablePath();
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}

} // namespace
} // namespace azelin

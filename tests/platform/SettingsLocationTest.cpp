#include "platform/ExecutablePath.h"
#include "platform/SettingsLocation.h"
#include "tests/support/ScratchDir.h"

#include <QCoreApplication>
#include <QFile>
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

// Also for the superuser, who could write there: the package manager owns the folder.
TEST(SettingsLocationTest, InstalledProgramKeepsTheSettingsInTheUserConfigFolder)
{
    test::ScratchDir scratch;
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.path()));
    for (const char* program : {"/usr/bin/azelin", "/usr/local/bin/azelin"}) {
        SCOPED_TRACE(program);
        const QString settings = settingsFilePath(QString::fromLatin1(program));
        EXPECT_TRUE(settings.startsWith(scratch.path() + u'/')) << settings.toStdString();
        EXPECT_TRUE(settings.endsWith(QStringLiteral("/azelin.xml"))) << settings.toStdString();
        EXPECT_TRUE(QFileInfo(QFileInfo(settings).path()).isDir()) << "the folder is made for the file";
    }
    if (configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
}

TEST(SettingsLocationTest, ExecutablePathIsTheRunningBinary)
{
    const QString path = executablePath();
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}

} // namespace
} // namespace azelin

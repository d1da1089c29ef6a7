#include "tests/desktop/DesktopRig.h"

#include <QDir>
#include <QFileInfo>

// A settings file named on the command line that cannot be read: the operator
// gets the error box and, once it is closed, the program has ended without a
// main window and without a byte of the file changed.

namespace azelin::test {
namespace {

struct UnreadableSettings {
    const char* name;
    QByteArray contents; // empty: a folder stands where the file should be
    bool (*dismiss)(const DesktopWindows& windows, const QString& box);
};

void PrintTo(const UnreadableSettings& value, std::ostream* out)
{
    *out << value.name;
}

const UnreadableSettings kUnreadable[] = {
    {"CutOffFileClosedWithReturn", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n\t<Main>\n\t\t<Left Type=\"9\">40",
        [](const DesktopWindows& windows, const QString& box) { return windows.sendKeys(box, QStringLiteral("Return")); }},
    {"FolderClosedWithAClick", {},
        [](const DesktopWindows& windows, const QString& box) { return windows.clickBoxButton(box); }},
};

class SettingsErrorBoxTest : public DesktopRig, public ::testing::WithParamInterface<UnreadableSettings> {};

TEST_P(SettingsErrorBoxTest, ShowsTheBoxAndEndsLeavingTheFileAlone)
{
    const UnreadableSettings& c = GetParam();
    const QString station = scratch.file(QStringLiteral("station"));
    ASSERT_TRUE(QDir().mkpath(station));
    const QString file = station + QStringLiteral("/azelin.xml");
    if (c.contents.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(file));
    } else {
        scratch.write(QStringLiteral("station/azelin.xml"), c.contents);
    }

    startProgram({"--settings", file});
    const QString box = windows->waitFor(program->pid(), kErrorBoxTitle, kWindowTimeoutMs);
    ASSERT_FALSE(box.isEmpty()) << state();
    shoot(QStringLiteral("box"));
    EXPECT_TRUE(windows->find(program->pid(), kMainWindowTitle).isEmpty()) << "the main window came up behind the box";
    ASSERT_TRUE(c.dismiss(*windows, box)) << state();

    ASSERT_TRUE(program->finish(kGoneTimeoutMs)) << "the program went on after the box\n" << state();
    EXPECT_EQ(program->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->process().exitCode(), 1);
    EXPECT_FALSE(program->traced(QStringLiteral("FormCreate")));
    if (c.contents.isEmpty()) {
        EXPECT_TRUE(QFileInfo(file).isDir());
    } else {
        EXPECT_EQ(ScratchDir::read(file), c.contents);
    }
    EXPECT_EQ(QDir(station).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("azelin.xml")});
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(programFile()).dir().filePath(QStringLiteral("azelin.xml"))));
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsErrorBoxTest, ::testing::ValuesIn(kUnreadable),
    [](const ::testing::TestParamInfo<UnreadableSettings>& param) { return std::string(param.param.name); });

} // namespace
} // namespace azelin::test

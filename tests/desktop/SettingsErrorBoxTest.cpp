#include "tests/desktop/DesktopRig.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <csignal>

// A settings file named on the command line that cannot be read. The operator gets
// the error box and, once it is closed (or a termination signal comes while it is
// up), the program has ended without a main window. An unattended station gets no
// box at all: the program ends by itself, saying why on standard error. Either
// way not a byte of the file changes.

namespace azelin::test {
namespace {

constexpr int kOverReadLimit = 16 * 1024 * 1024 + 1;

struct UnreadableSettings {
    const char* name;
    QByteArray contents; // empty: a folder stands where the file should be
    const char* says;    // in the error's text
    bool closedByClick;  // the box is closed with the mouse, else with the keyboard
    qsizetype paddedTo = 0; // the contents followed by blanks up to this size
};

void PrintTo(const UnreadableSettings& value, std::ostream* out)
{
    *out << value.name;
}

const UnreadableSettings kUnreadable[] = {
    {"CutOff", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n\t<Main>\n\t\t<Left Type=\"9\">40", "line 4", false},
    {"NotXml", "[Main]\nLeft=40\n", "line 1", true},
    {"Folder", {}, "azelin.xml", true},
    // Well-formed, but beyond what the program reads.
    {"TooLarge", "<root/>", "larger than 16 MiB", false, kOverReadLimit},
};

class SettingsFileRig : public DesktopRig {
protected:
    // The station folder with the unreadable file in it; returns the file's path.
    QString placeUnreadable(const UnreadableSettings& c)
    {
        EXPECT_TRUE(QDir().mkpath(station()));
        if (c.contents.isEmpty())
            EXPECT_TRUE(QDir().mkpath(file()));
        else
            scratch.write(QStringLiteral("station/azelin.xml"), contentsOf(c));
        return file();
    }

    void expectLeftAlone(const UnreadableSettings& c)
    {
        if (c.contents.isEmpty()) {
            EXPECT_TRUE(QFileInfo(file()).isDir());
        } else {
            EXPECT_TRUE(ScratchDir::read(file()) == contentsOf(c)) << "the file was changed";
        }
        EXPECT_EQ(QDir(station()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("azelin.xml")});
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(programFile()).dir().filePath(QStringLiteral("azelin.xml"))));
    }

    static QByteArray contentsOf(const UnreadableSettings& c)
    {
        return c.contents + QByteArray(std::max<qsizetype>(0, c.paddedTo - c.contents.size()), ' ');
    }

    QString station() const { return scratch.file(QStringLiteral("station")); }
    QString file() const { return station() + QStringLiteral("/azelin.xml"); }
};

class SettingsErrorBoxTest : public SettingsFileRig, public ::testing::WithParamInterface<UnreadableSettings> {};

TEST_P(SettingsErrorBoxTest, ShowsTheBoxAndEndsOnceItIsClosed)
{
    const UnreadableSettings& c = GetParam();
    startProgram({"--settings", placeUnreadable(c)});
    const QString box = windows->waitFor(program->pid(), kErrorBoxTitle, kWindowTimeoutMs);
    ASSERT_FALSE(box.isEmpty()) << state();
    shoot(QStringLiteral("box"));
    EXPECT_TRUE(windows->find(program->pid(), kMainWindowTitle).isEmpty()) << "the main window came up behind the box";
    ASSERT_TRUE(c.closedByClick ? windows->clickBoxButton(box) : windows->sendKeys(box, QStringLiteral("Return"))) << state();

    ASSERT_TRUE(program->finish(kGoneTimeoutMs)) << "the program went on after the box\n" << state();
    EXPECT_EQ(program->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->process().exitCode(), 1);
    EXPECT_FALSE(program->traced(QStringLiteral("FormCreate")));
    expectLeftAlone(c);
}

class UnattendedSettingsErrorTest : public SettingsFileRig, public ::testing::WithParamInterface<UnreadableSettings> {};

// Ending by itself is the proof that no box waited: nobody is there to close one.
TEST_P(UnattendedSettingsErrorTest, EndsByItselfWithStatusOneAndSaysWhy)
{
    const UnreadableSettings& c = GetParam();
    startProgram({"--track", "--settings", placeUnreadable(c)});
    ASSERT_TRUE(program->finish(kWindowTimeoutMs)) << "still running: a box is waiting\n" << state();
    EXPECT_EQ(program->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->process().exitCode(), 1);
    const QString errors = program->errors();
    EXPECT_TRUE(errors.contains(QStringLiteral("azelin: ") + file())) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QString::fromLatin1(c.says))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("The settings file cannot be read, ending: ") + file())) << "not in the trace";
    EXPECT_FALSE(program->traced(QStringLiteral("FormCreate")));
    expectLeftAlone(c);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsErrorBoxTest, ::testing::ValuesIn(kUnreadable),
    [](const ::testing::TestParamInfo<UnreadableSettings>& param) { return std::string(param.param.name); });
INSTANTIATE_TEST_SUITE_P(Files, UnattendedSettingsErrorTest, ::testing::ValuesIn(kUnreadable),
    [](const ::testing::TestParamInfo<UnreadableSettings>& param) { return std::string(param.param.name); });

struct EndingSignal {
    const char* name;
    int number;
};

void PrintTo(const EndingSignal& value, std::ostream* out)
{
    *out << value.name;
}

class SettingsErrorBoxSignalTest : public SettingsFileRig, public ::testing::WithParamInterface<EndingSignal> {};

// A start script or a service manager must be able to end a program whose box
// nobody will close.
TEST_P(SettingsErrorBoxSignalTest, EndsTheProgramWhileTheBoxIsUp)
{
    const UnreadableSettings& c = kUnreadable[0];
    startProgram({"--settings", placeUnreadable(c)});
    ASSERT_FALSE(windows->waitFor(program->pid(), kErrorBoxTitle, kWindowTimeoutMs).isEmpty()) << state();

    program->signal(GetParam().number);
    ASSERT_TRUE(program->finish(kGoneTimeoutMs)) << "still running after the signal\n" << state();
    EXPECT_EQ(program->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->process().exitCode(), 1);
    EXPECT_FALSE(program->traced(QStringLiteral("FormCreate")));
    expectLeftAlone(c);
}

INSTANTIATE_TEST_SUITE_P(Signals, SettingsErrorBoxSignalTest,
    ::testing::Values(EndingSignal{"SIGTERM", SIGTERM}, EndingSignal{"SIGINT", SIGINT}, EndingSignal{"SIGHUP", SIGHUP}),
    [](const ::testing::TestParamInfo<EndingSignal>& param) { return std::string(param.param.name); });

} // namespace
} // namespace azelin::test

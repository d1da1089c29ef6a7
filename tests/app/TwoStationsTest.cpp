/*
 * Runs the built program as real processes against simulated controllers and judges it from
 * outside: by the commands each controller received, the trace, and how each process ended. The
 * fixture lays out a scratch directory with one copy of the program; setUpStation then gives each
 * station a settings file and a registry folder, which have to be there before a process is
 * started on them. Both stations read the same parent values, so what keeps them apart is the
 * settings file and the controller device named in it.
 */
#include "platform/RegFile.h"
#include "platform/RegistryHive.h"
#include "settings/SettingsAccess.h"
#include "settings/SettingsSchema.h"
#include "settings/TXMLIniFile.h"
#include "tests/support/Gs232Simulator.h"
#include "tests/support/ProgramInstance.h"
#include "tests/support/ScratchDir.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>

// Two rotators from one PC (a dish beside the yagis): two copies of the program, each
// on its own settings file and its own controller, following the parent side by side;
// a third copy on a file one of them has ends at once.

namespace azelin {
namespace {

using test::Gs232Simulator;
using test::ProgramInstance;

constexpr const char* kParentKey = "Software\\Parent\\Calsat32";
// Bounds each wait separately, start of the process included; two stations awaited in turn can
// take twice this.
constexpr int kGoToTimeoutMs = 20000;

class TwoStationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QFile::copy creates no directories, so both must exist before anything is put in them.
        ASSERT_TRUE(QDir().mkpath(scratch.file(QStringLiteral("yagis"))));
        ASSERT_TRUE(QDir().mkpath(scratch.file(QStringLiteral("dish"))));
        // With AZELIN_BUILD_DIR unset this becomes "/app/azelin"; the copy then fails and the
        // message shows that path.
        const QString built = qEnvironmentVariable("AZELIN_BUILD_DIR") + QStringLiteral("/app/azelin");
        // Copied next to yagisSettings, so that a start without --settings has its file beside the
        // program.
        ASSERT_TRUE(QFile::copy(built, yagisProgram)) << built.toStdString();
        scratch.write(QStringLiteral("tokyo.ini"), "[MYQTH]\nMyIdo=35.6895\nMyKeido=139.6917\nMyTakasa=40\n"
                                                   "[TIMEOFFSET]\nTimeOffset=32400\nChrLST=JST\n");
    }

    // A station's settings on its controller, and the parent showing ISS 29° up over
    // Tokyo in its registry folder.
    void setUpStation(const QString& settingsFile, const Gs232Simulator& controller) const
    {
        namespace s = settings;
        {
            TXMLIniFile ini(settingsFile);
            s::write(ini, s::main_window::Interval, 200);
            s::write(ini, s::app::App, QStringLiteral("CALSAT32"));
            s::write(ini, s::app::Inifile, scratch.file(QStringLiteral("tokyo.ini")));
            s::write(ini, s::app::Elements,
                     qEnvironmentVariable("AZELIN_SOURCE_DIR") + QStringLiteral("/tests/data/elements.txt"));
            s::write(ini, s::app::RegKey, QString::fromLatin1(kParentKey));
            s::write(ini, s::com::Port, controller.devicePath());
            s::write(ini, s::com::FlowControl, QStringLiteral("NONE"));
            s::write(ini, s::gs232::GsMode, 1);
            s::write(ini, s::gs232::GoParking, false);
            ini.UpdateFile();
        }
        const auto text = [](const char* name, const char* value) {
            return RegFileValue{QString::fromLatin1(name), RegFileValue::Kind::String, QString::fromLatin1(value)};
        };
        // Derived from the settings path, so each station gets a registry folder of its own
        // although both hold the same key.
        const QString hive = registryFolderBeside(settingsFile);
        ASSERT_TRUE(QDir().mkpath(hive));
        ASSERT_TRUE(writeRegFile(QDir(hive).filePath(QStringLiteral("parent.reg")),
            {{RegistryRoot::CurrentUser, QString::fromLatin1(kParentKey), false,
                {text("Satellite", "ISS (ZARYA)"), text("Revolution", "9569"), text("MJD", "58139.47300000"),
                    text("Azimuth", "267.245732"), text("Elevation", "29.349578")}}}));
    }

    std::unique_ptr<ProgramInstance> start(const QStringList& arguments)
    {
        // The dish runs this same binary; its arguments alone make it another station.
        return std::make_unique<ProgramInstance>(yagisProgram, arguments, environment);
    }

    static bool wentTo(const Gs232Simulator& controller)
    {
        // Each poll reads the whole command list again, so a go-to sent before the call counts
        // too.
        return QTest::qWaitFor([&] {
            const QStringList commands = controller.commands();
            return std::any_of(commands.begin(), commands.end(), [](const QString& c) { return c.startsWith(u'W'); });
        }, kGoToTimeoutMs);
    }

    static void expectCleanEnd(ProgramInstance& instance)
    {
        // A failed ASSERT leaves this helper only, and the calling test goes on.
        ASSERT_TRUE(instance.finish()) << instance.errors().toStdString();
        // Checked beside the exit code, which means nothing after a crash. A process killed by
        // SIGTERM reports CrashExit, so this also shows that the program handled the signal.
        EXPECT_EQ(instance.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(instance.process().exitCode(), 0) << instance.errors().toStdString();
    }

    // Must stay the first member: the initialisers below call scratch.file, and members are
    // initialised in order of declaration.
    test::ScratchDir scratch;
    QString yagisProgram = scratch.file(QStringLiteral("yagis/azelin"));
    QString yagisSettings = scratch.file(QStringLiteral("yagis/azelin.xml"));
    QString dishSettings = scratch.file(QStringLiteral("dish/dish.xml"));
    QProcessEnvironment environment = test::offscreenProgramEnvironment(scratch.file(QStringLiteral("runtime")));
};

TEST_F(TwoStationsTest, TwoSettingsFilesTrackSideBySideAndAThirdCopyOnOneEndsAtOnce)
{
    Gs232Simulator yagisController;
    Gs232Simulator dishController;
    // Checked before the settings are written, because setUpStation stores each controller's
    // device path.
    ASSERT_TRUE(yagisController.started());
    ASSERT_TRUE(dishController.started());
    ASSERT_NO_FATAL_FAILURE(setUpStation(yagisSettings, yagisController));
    ASSERT_NO_FATAL_FAILURE(setUpStation(dishSettings, dishController));

    // The yagis' settings beside the program, the dish's named on the command line.
    auto yagis = start({QStringLiteral("--track")});
    auto dish = start({QStringLiteral("--settings"), dishSettings, QStringLiteral("--track")});
    EXPECT_TRUE(wentTo(yagisController)) << yagis->errors().toStdString();
    EXPECT_TRUE(wentTo(dishController)) << dish->errors().toStdString();
    // Commands stay listed after their sender has died, so a go-to alone does not prove that the
    // copy still runs.
    ASSERT_TRUE(yagis->running());
    ASSERT_TRUE(dish->running());

    // The same files again, one of them spelt another way.
    const QString sameFiles[] = {scratch.file(QStringLiteral("dish/../yagis/azelin.xml")), dishSettings};
    // The first path resolves to yagis/azelin.xml, though as text it differs from the one in use.
    for (const QString& file : sameFiles) {
        SCOPED_TRACE(file.toStdString());
        auto third = start({QStringLiteral("--settings"), file});
        expectCleanEnd(*third);
        // A clean exit could also follow a full start; the missing trace line tells the two apart.
        EXPECT_FALSE(third->traced(QStringLiteral("FormCreate"))) << third->errors().toStdString();
    }
    EXPECT_TRUE(yagis->running());
    EXPECT_TRUE(dish->running());

    // Both are signalled before either is awaited, so they shut down side by side.
    yagis->signal(SIGTERM);
    dish->signal(SIGTERM);
    expectCleanEnd(*yagis);
    expectCleanEnd(*dish);
}

} // namespace
} // namespace azelin

#include "settings/SettingsAccess.h"
#include "tests/support/ScratchDir.h"

#include <QProcess>
#include <gtest/gtest.h>

// azelin-settings as scripts use it: a real process on a real settings file.

namespace azelin::test {
namespace {

class AzelinSettingsTest : public ::testing::Test {
protected:
    int run(const QStringList& arguments)
    {
        QProcess tool;
        tool.start(qEnvironmentVariable("AZELIN_BUILD_DIR") + QStringLiteral("/tools/azelin-settings/azelin-settings"),
            QStringList{file} + arguments);
        EXPECT_TRUE(tool.waitForFinished(30000));
        errors = QString::fromUtf8(tool.readAllStandardError());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    ScratchDir scratch;
    QString file = scratch.file(QStringLiteral("azelin.xml"));
    QString errors;
};

TEST_F(AzelinSettingsTest, WritesEachKeyInItsKindWithPathsAsTheyAre)
{
    const QString odd = scratch.file(QStringLiteral("a <b> & \"c\".ini"));
    ASSERT_EQ(run({"/Main/Interval=0", "/Options/GS232/ElOffset=-90", "/Options/GS232/Offset=359"}), 0) << errors.toStdString();
    {
        TXMLIniFile ini(file);
        EXPECT_EQ(settings::read(ini, settings::main_window::Interval), 0) << "0 ticks never, and is taken";
        EXPECT_EQ(settings::read(ini, settings::gs232::ElOffset), -90);
        EXPECT_EQ(settings::read(ini, settings::gs232::Offset), 359);
    }
    ASSERT_EQ(run({"/Main/Interval=250", "/Options/App/Inifile=" + odd, "/Options/GS232/GoParking=false",
                  "/Options/GS232/GsMode=2", "/Options/GS232/StallSeconds=6", "/Options/PassRecord/Keep=40",
                  "/Registry/CALSAT32=Software\\CALSAT32", "/Options/Station/KeepOut=100-160:20;350-10:15",
                  "/Options/Rotctld/MaxEl=90", "/Options/Rotctld/MinEl="}),
        0)
        << errors.toStdString();
    TXMLIniFile ini(file);
    EXPECT_EQ(settings::read(ini, settings::main_window::Interval), 250);
    EXPECT_EQ(settings::read(ini, settings::app::Inifile), odd);
    EXPECT_FALSE(settings::read(ini, settings::gs232::GoParking));
    EXPECT_EQ(settings::read(ini, settings::gs232::GsMode), 2);
    EXPECT_EQ(settings::read(ini, settings::gs232::StallSeconds), 6);
    EXPECT_EQ(settings::read(ini, settings::pass_record::Keep), 40);
    EXPECT_EQ(settings::read(ini, settings::rotctld::MaxEl), QStringLiteral("90"));
    EXPECT_EQ(settings::read(ini, settings::rotctld::MinEl), QString());
    EXPECT_EQ(settings::registryKeyOf(ini, QStringLiteral("CALSAT32")), QStringLiteral("Software\\CALSAT32"));
    EXPECT_EQ(settings::read(ini, settings::station::KeepOut), QStringLiteral("100-160:20;350-10:15"));
    EXPECT_EQ(ini.GetNodeType(QStringLiteral("GsMode"), ini.ChildNodeByName(QStringLiteral("GS232"),
                                                       ini.ChildNodeByName(QStringLiteral("Options"), ini.RootNode()))),
        TXMLNodeType::xdtInteger);
}

TEST_F(AzelinSettingsTest, ABadAssignmentWritesNothing)
{
    ASSERT_EQ(run({"/Main/Interval=250"}), 0);
    const QByteArray before = ScratchDir::read(file);
    const struct {
        const char* why;
        QStringList arguments;
        const char* says;
    } cases[] = {
        {"no such key", {"/Options/App/Inifile=x", "/Options/Nothing=1"}, "'/Options/Nothing' is no settings key"},
        {"not a number", {"/Main/Interval=fast"}, "'fast' is not a value of /Main/Interval"},
        {"not a switch", {"/Options/GS232/GoParking=yes"}, "'yes' is not a value of /Options/GS232/GoParking"},
        {"no value", {"/Main/Interval"}, "'/Main/Interval' is not PATH=VALUE"},
        {"a limit that is no number", {"/Options/Rotctld/MaxEl=high"}, "'high' is not a value of /Options/Rotctld/MaxEl"},
        {"a limit beyond any rotator", {"/Options/Rotctld/MinAz=-1e300"}, "'-1e300' is not a value of /Options/Rotctld/MinAz"},
        {"an interval below 0", {"/Main/Interval=-5"}, "'-5' is out of the range of /Main/Interval (0 to 3600000)"},
        {"an interval beyond an hour", {"/Main/Interval=2147483647"}, "'2147483647' is out of the range of /Main/Interval (0 to 3600000)"},
        {"a mode that is none", {"/Options/GS232/GsMode=99"}, "'99' is out of the range of /Options/GS232/GsMode (0 to 3)"},
        {"an azimuth offset of a turn", {"/Options/GS232/Offset=360"}, "'360' is out of the range of /Options/GS232/Offset (-359 to 359)"},
        {"an elevation offset past the zenith", {"/Options/GS232/ElOffset=100000"}, "'100000' is out of the range of /Options/GS232/ElOffset (-90 to 90)"},
        {"a negative dead band", {"/Options/GS232/DeadBand=-1"}, "'-1' is out of the range of /Options/GS232/DeadBand (0 or more)"},
        {"a negative speed", {"/Options/GS232/AzSpeed=-1.5"}, "'-1.5' is out of the range of /Options/GS232/AzSpeed (0 or more)"},
        {"a malformed keep-out zone", {"/Options/Station/KeepOut=300-330:40;100-:20"},
         "/Options/Station/KeepOut: '100-:20' is not a zone: its azimuths are whole degrees from 0 to 360"},
        {"a horizon below 1°", {"/Main/Interval=300", "/Options/Station/Horizon=0-360:0"},
         "/Options/Station/Horizon: '0-360:0' is not a zone: its elevation is a whole degree from 1 to 90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(run(c.arguments), 2);
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.says))) << errors.toStdString();
        EXPECT_EQ(ScratchDir::read(file), before);
    }
}

TEST_F(AzelinSettingsTest, AFileThatDoesNotParseIsLeftAsItIs)
{
    const QByteArray corrupt = "<?xml version=\"1.0\"?>\n<root><Main>";
    scratch.write(QStringLiteral("azelin.xml"), corrupt);
    EXPECT_EQ(run({"/Main/Interval=250"}), 1);
    EXPECT_FALSE(errors.isEmpty());
    EXPECT_EQ(ScratchDir::read(file), corrupt);
}

} // namespace
} // namespace azelin::test

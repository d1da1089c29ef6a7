#include "plan/PassPreview.h"
#include "plan/RotatorMotion.h"
#include "plan/Zones.h"
#include "settings/SettingsAccess.h"
#include "tests/orbit/OrbitFixture.h"
#include "tests/support/RealPasses.h"
#include "tests/support/ParentFiles.h"
#include "tests/support/ScratchDir.h"
#include "tests/tools/PredictorProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace azelin {
namespace {

using test::predict;
using test::ProcessRun;
using test::ScratchDir;

class AzelinPredictTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariable("AZELIN_BUILD_DIR").isEmpty());
        elements = dir.write(QStringLiteral("elements.txt"),
                             test::tleText(QStringLiteral("WORKED EXAMPLE"), test::TleValues()));
        ini = test::writeObserverIni(dir, test::kExampleLatitude, test::kExampleLongitude, test::kExampleHeightM);
    }

    QStringList workedExample(const QStringList& more = {}) const
    {
        // 58496.5 is the epoch, 2019 day 13.5.
        return QStringList{QStringLiteral("--elements"), elements, QStringLiteral("--sat"),
                           QStringLiteral("WORKED EXAMPLE"), QStringLiteral("--ini"), ini, QStringLiteral("--mjd"),
                           QStringLiteral("58496.5")}
            + more;
    }

    // The plan of the ISS pass across north over Tokyo, from the rotator at 0/0.
    static QStringList issCrossingPlan(const QString& tokyo, const QString& settingsFile, const QStringList& more)
    {
        return QStringList{QStringLiteral("--elements"), test::projectElementsFile(), QStringLiteral("--sat"), test::kIssName,
                   QStringLiteral("--ini"), tokyo, QStringLiteral("--mjd"),
                   QString::number(test::searchStartMjd(test::kIssCrossingMjd), 'f', 10), QStringLiteral("--plan"),
                   QStringLiteral("--settings"), settingsFile, QStringLiteral("--rotator"), QStringLiteral("0,0")}
            + more;
    }

    ScratchDir dir;
    QString elements;
    QString ini;
};

// The worked example's published figures, computed independently of this code.
struct Figures {
    double mjd, az, el, range;
    int rev;
};
const Figures kFigures[] = {
    {58496.5, 33.90, -36.67, 8302.05, 10000},
    {58496.75, 277.51, -4.31, 2884.16, 10003},
};

TEST_F(AzelinPredictTest, TextMatchesTheWorkedExample)
{
    const ProcessRun run = predict(workedExample({QStringLiteral("--at"), QStringLiteral("58496.5,58496.75")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("AosAz=182 MaxAz=126 MaxEl=13 LosAz=66 EpochRev=10001"));

    const QRegularExpression form(
        QStringLiteral(R"(^MJD=(\S+) Az=(\d+\.\d{6}) El=(-?\d+\.\d{6}) Range=(\d+\.\d{6}) Rev=(\d+)$)"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(lines[i + 1].toStdString());
        const QRegularExpressionMatch match = form.match(lines[i + 1]);
        ASSERT_TRUE(match.hasMatch());
        EXPECT_EQ(match.captured(1).toDouble(), kFigures[i].mjd);
        EXPECT_NEAR(match.captured(2).toDouble(), kFigures[i].az, 0.01);
        EXPECT_NEAR(match.captured(3).toDouble(), kFigures[i].el, 0.01);
        EXPECT_NEAR(match.captured(4).toDouble(), kFigures[i].range, 0.01);
        EXPECT_EQ(match.captured(5).toInt(), kFigures[i].rev);
    }
}

TEST_F(AzelinPredictTest, JsonCarriesTheSameAtFullPrecision)
{
    const ProcessRun text = predict(workedExample({QStringLiteral("--at"), QStringLiteral("58496.5"), QStringLiteral("--at"),
                                            QStringLiteral("58496.75")}));
    const ProcessRun json = predict(workedExample(
        {QStringLiteral("--json"), QStringLiteral("--at"), QStringLiteral("58496.5,58496.75")}));
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    ASSERT_EQ(text.exitCode, 0);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    const QJsonObject pass = document.object().value(QStringLiteral("pass")).toObject();
    EXPECT_EQ(pass.value(QStringLiteral("AosAz")).toDouble(), 182);
    EXPECT_EQ(pass.value(QStringLiteral("MaxAz")).toDouble(), 126);
    EXPECT_EQ(pass.value(QStringLiteral("MaxEl")).toDouble(), 13);
    EXPECT_EQ(pass.value(QStringLiteral("LosAz")).toDouble(), 66);
    EXPECT_EQ(pass.value(QStringLiteral("EpochRev")).toInt(), 10001);

    const QJsonArray at = document.object().value(QStringLiteral("at")).toArray();
    ASSERT_EQ(at.size(), 2);
    const QStringList textLines = text.out.split(u'\n', Qt::SkipEmptyParts);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject look = at[i].toObject();
        EXPECT_EQ(look.value(QStringLiteral("mjd")).toDouble(), kFigures[i].mjd);
        EXPECT_NEAR(look.value(QStringLiteral("az")).toDouble(), kFigures[i].az, 0.01);
        EXPECT_NEAR(look.value(QStringLiteral("el")).toDouble(), kFigures[i].el, 0.01);
        EXPECT_NEAR(look.value(QStringLiteral("range")).toDouble(), kFigures[i].range, 0.01);
        EXPECT_EQ(look.value(QStringLiteral("rev")).toInt(), kFigures[i].rev);
        // The text line is the same value rounded to six decimals.
        const QString az = QString::number(look.value(QStringLiteral("az")).toDouble(), 'f', 6);
        EXPECT_TRUE(textLines[i + 1].contains(QStringLiteral("Az=") + az + u' ')) << textLines[i + 1].toStdString();
    }
}

TEST_F(AzelinPredictTest, RealElementsFileAndOtherLayouts)
{
    const QString real = qEnvironmentVariable("AZELIN_SOURCE_DIR") + QStringLiteral("/tests/data/elements.txt");
    const QString ksat = dir.write(QStringLiteral("ksat.ini"), "[POSITION]\nIdo=35\nKeido=139\nTAKASA=35\n");
    const QString calsat99 = dir.write(QStringLiteral("calsat99.ini"), "[MYQTH]\nLocator=PM95\n");
    struct Case {
        const char* sat;
        const char* app;
        QString iniFile;
    };
    const Case cases[] = {
        {"ISS (ZARYA)", "CALSAT32", ini},
        {"MOLNIYA 1-91", "KSAT", ksat},
        {"HIMAWARI-8", "CALSAT99", calsat99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sat);
        // 58139 is 2018-01-21, a day after the sets' epochs.
        const ProcessRun run = predict({QStringLiteral("--elements"), real, QStringLiteral("--sat"), QString::fromLatin1(c.sat),
                                 QStringLiteral("--ini"), c.iniFile, QStringLiteral("--app"), QString::fromLatin1(c.app),
                                 QStringLiteral("--mjd"), QStringLiteral("58139"), QStringLiteral("--at"),
                                 QStringLiteral("58139.25")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("AosAz="))) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("MJD=58139.25 Az="))) << lines[1].toStdString();
    }
}

// A satellite in an equatorial low orbit never rises over Tokyo: no pass, not a
// pass of zeros.
TEST_F(AzelinPredictTest, ASatelliteThatDoesNotRiseHasNoPass)
{
    test::TleValues equatorial;
    equatorial.inclination = 0.05;
    const QString file = dir.write(QStringLiteral("equator.txt"), test::tleText(QStringLiteral("EQUATOR"), equatorial));
    const ProcessRun run = predict({QStringLiteral("--elements"), file, QStringLiteral("--sat"), QStringLiteral("EQUATOR"),
                                    QStringLiteral("--ini"), ini, QStringLiteral("--mjd"), QStringLiteral("58496.5"),
                                    QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object();
    ASSERT_TRUE(report.contains(QStringLiteral("pass"))) << run.out.toStdString();
    EXPECT_TRUE(report.value(QStringLiteral("pass")).isNull()) << run.out.toStdString();

    const ProcessRun rising = predict(workedExample({QStringLiteral("--json")}));
    EXPECT_TRUE(QJsonDocument::fromJson(rising.out.toUtf8()).object().value(QStringLiteral("pass")).isObject());
}

TEST_F(AzelinPredictTest, FileProblemsEndWithStatusOne)
{
    const QString missing = dir.file(QStringLiteral("missing.txt"));
    const QString broken = dir.write(QStringLiteral("broken.txt"), "WORKED EXAMPLE\nshort line 1\nshort line 2\n");
    test::TleValues eccentric;
    eccentric.eccentricityDigits = 9999999;
    const QString throughTheEarth = dir.write(QStringLiteral("eccentric.txt"), test::tleText(QStringLiteral("WORKED EXAMPLE"), eccentric));
    struct Case {
        const char* what;
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
        {"satellite not in the file",
         {QStringLiteral("--elements"), elements, QStringLiteral("--sat"), QStringLiteral("worked example"),
          QStringLiteral("--ini"), ini, QStringLiteral("--mjd"), QStringLiteral("58496.5")},
         QStringLiteral("ELEM.Txt Invalid format. (no element set of 'worked example' in %1)\n").arg(elements)},
        {"elements file missing",
         {QStringLiteral("--elements"), missing, QStringLiteral("--sat"), QStringLiteral("WORKED EXAMPLE"),
          QStringLiteral("--ini"), ini, QStringLiteral("--mjd"), QStringLiteral("58496.5")},
         missing + QStringLiteral(" Not found\n")},
        {"INI file missing",
         {QStringLiteral("--elements"), elements, QStringLiteral("--sat"), QStringLiteral("WORKED EXAMPLE"),
          QStringLiteral("--ini"), missing, QStringLiteral("--mjd"), QStringLiteral("58496.5")},
         missing + QStringLiteral(" Not found\n")},
        {"element lines that fail their checksum",
         {QStringLiteral("--elements"), broken, QStringLiteral("--sat"), QStringLiteral("WORKED EXAMPLE"),
          QStringLiteral("--ini"), ini, QStringLiteral("--mjd"), QStringLiteral("58496.5")},
         QStringLiteral("Line 1 of the element set of 'WORKED EXAMPLE' fails its checksum (") + broken + QStringLiteral(")\n")},
        {"elements file a folder",
         {QStringLiteral("--elements"), dir.path(), QStringLiteral("--sat"), QStringLiteral("WORKED EXAMPLE"),
          QStringLiteral("--ini"), ini, QStringLiteral("--mjd"), QStringLiteral("58496.5")},
         dir.path() + QStringLiteral(" Not found (a folder, not a file)\n")},
        {"an orbit through the Earth",
         {QStringLiteral("--elements"), throughTheEarth, QStringLiteral("--sat"), QStringLiteral("WORKED EXAMPLE"),
          QStringLiteral("--ini"), ini, QStringLiteral("--mjd"), QStringLiteral("58496.5")},
         QStringLiteral("The orbit of 'WORKED EXAMPLE' runs through the Earth: no pass to predict\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessRun run = predict(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.message);
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(AzelinPredictTest, BadUsageEndsWithStatusTwo)
{
    const QStringList valid = workedExample();
    struct Case {
        const char* what;
        QStringList arguments;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"no --mjd", valid.mid(0, 6)},
        {"no --sat", valid.mid(0, 2) + valid.mid(4)},
        {"--mjd not a number", valid.mid(0, 7) + QStringList{QStringLiteral("soon")}},
        {"--mjd not finite", valid.mid(0, 7) + QStringList{QStringLiteral("inf")}},
        {"--mjd beyond the year 2199", valid.mid(0, 7) + QStringList{QStringLiteral("1e300")}},
        {"--mjd before the year 1900", valid.mid(0, 7) + QStringList{QStringLiteral("-1e300")}},
        {"--at beyond the year 2199", workedExample({QStringLiteral("--at"), QStringLiteral("58496.5,124593")})},
        {"--mjd with a group separator", valid.mid(0, 7) + QStringList{QStringLiteral("58,496")}},
        {"--at with a gap", workedExample({QStringLiteral("--at"), QStringLiteral("58496.5,,58497")})},
        {"--at with a word", workedExample({QStringLiteral("--at"), QStringLiteral("58496.5,later")})},
        {"--at without value", workedExample({QStringLiteral("--at")})},
        {"unknown option", workedExample({QStringLiteral("--verbose")})},
        {"unknown parent", workedExample({QStringLiteral("--app"), QStringLiteral("calsat32")})},
        {"stray argument", workedExample({QStringLiteral("extra")})},
        {"--rotator without --plan", workedExample({QStringLiteral("--rotator"), QStringLiteral("10,10")})},
        {"--rotator beyond the overlap", workedExample({QStringLiteral("--plan"), QStringLiteral("--rotator"), QStringLiteral("451,0")})},
        {"--rotator with one angle", workedExample({QStringLiteral("--plan"), QStringLiteral("--rotator"), QStringLiteral("10")})},
        {"--plan with --at", workedExample({QStringLiteral("--plan"), QStringLiteral("--at"), QStringLiteral("58496.5")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessRun run = predict(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Usage: azelin-predict"))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }

    const ProcessRun help = predict({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--elements")));
}

// With the station's keep-out zones from the settings, the printed plan keeps out of
// them: a tree across the ISS's way near its top is gone round, no go-to pointing into
// it; with the pass hidden behind the horizon and a roof where it rises, the go-tos
// into the roof are held and the plan says so, in JSON and in text.
TEST_F(AzelinPredictTest, PlanKeepsOutOfTheStationsZones)
{
    const struct {
        const char* what;
        const char* keepOut;
        const char* horizon;
        bool held;
    } cases[] = {
        {"a tree at the top", "315-335:50", "", false},
        {"hidden, a roof where it rises", "210-270:8", "0-360:46", true},
    };
    const QString tokyo = test::writeObserverIni(dir, 35.6895, 139.6917, 40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString settingsFile = dir.file(QStringLiteral("azelin.xml"));
        {
            TXMLIniFile settings(settingsFile);
            settings::write(settings, settings::gs232::GsMode, 1);
            settings::write(settings, settings::gs232::RotateSpeed, 1);
            settings::write(settings, settings::station::KeepOut, QString::fromLatin1(c.keepOut));
            settings::write(settings, settings::station::Horizon, QString::fromLatin1(c.horizon));
            settings.UpdateFile();
        }
        const plan::Zones keepOut = plan::readZones(c.keepOut).zones;
        const ProcessRun run = predict(issCrossingPlan(tokyo, settingsFile, {QStringLiteral("--step"), QStringLiteral("1"), QStringLiteral("--json")}));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject plan = QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("plan")).toObject();
        const QJsonArray commands = plan.value(QStringLiteral("commands")).toArray();
        ASSERT_GT(commands.size(), 20);
        for (const QJsonValue& command : commands) {
            const plan::SkyDirection antenna = plan::antennaPointing(
                {command.toObject().value(QStringLiteral("az")).toDouble(), command.toObject().value(QStringLiteral("el")).toDouble()}, 0);
            EXPECT_FALSE(plan::inAnyZone(keepOut, antenna.az, antenna.el)) << antenna.az << "/" << antenna.el;
        }
        EXPECT_EQ(plan.value(QStringLiteral("keptOut")).toArray().isEmpty(), !c.held);
        const ProcessRun text = predict(issCrossingPlan(tokyo, settingsFile, {}));
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        EXPECT_EQ(text.out.contains(QRegularExpression(QStringLiteral("^KeptOut FromMJD=\\S+ ToMJD=\\S+ MaxError=\\d+$"),
                      QRegularExpression::MultilineOption)),
            c.held)
            << text.out.toStdString();
    }
}

// The plan of the ISS pass across north on a 450° rotator, as the predictor prints
// it, is the preview the program works out for the same pass.
TEST_F(AzelinPredictTest, PlanOfANorthCrossingPassAsJson)
{
    const QString settingsFile = dir.file(QStringLiteral("azelin.xml"));
    {
        TXMLIniFile settings(settingsFile);
        settings::write(settings, settings::gs232::GsMode, 1);
        settings::write(settings, settings::gs232::RotateSpeed, 3);
        settings.UpdateFile();
    }
    const QString tokyo = test::writeObserverIni(dir, 35.6895, 139.6917, 40);
    const ProcessRun run = predict(issCrossingPlan(tokyo, settingsFile, {QStringLiteral("--json")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject plan = QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("plan")).toObject();
    ASSERT_FALSE(plan.isEmpty()) << run.out.toStdString();

    const std::optional<Pass> pass = test::realPass(test::kIssName, test::kIssCrossingMjd);
    ASSERT_TRUE(pass);
    plan::PreviewSettings overlap;
    overlap.mode = plan::TGsMode::gsOverlap;
    overlap.rotateSpeed = 3;
    overlap.speeds = plan::controllerSpeeds(3);
    const plan::PassPreview preview = plan::previewPass(*pass, overlap, plan::Direction{0, 0});

    EXPECT_EQ(plan.value(QStringLiteral("mode")).toString(), QStringLiteral("overlap"));
    EXPECT_EQ(plan.value(QStringLiteral("reason")).toString(), QStringLiteral("crosses north between 325° and 12°: overlap, rotator 372°–405°"));
    ASSERT_TRUE(preview.reason.crossing);
    EXPECT_EQ(preview.reason.rotatorLow, 372);
    EXPECT_NEAR(plan.value(QStringLiteral("aosMjd")).toDouble(), DateTimeToMJD(preview.aos), 1e-9);
    EXPECT_NEAR(plan.value(QStringLiteral("losMjd")).toDouble(), DateTimeToMJD(preview.los), 1e-9);
    const plan::Direction first = preview.commands.front().command;
    EXPECT_DOUBLE_EQ(plan.value(QStringLiteral("slewSeconds")).toDouble(), std::max(first.az / 6.0, first.el / 3.0));
    EXPECT_TRUE(plan.value(QStringLiteral("zenithMjd")).toArray().isEmpty()) << "an overlap rotator never lays over";
    EXPECT_TRUE(plan.value(QStringLiteral("holds")).toArray().isEmpty());
    EXPECT_TRUE(plan.value(QStringLiteral("swings")).toArray().isEmpty());
    const QJsonArray commands = plan.value(QStringLiteral("commands")).toArray();
    ASSERT_EQ(std::size_t(commands.size()), preview.commands.size());
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const QJsonObject command = commands[i].toObject();
        const plan::PlannedCommand& expected = preview.commands[std::size_t(i)];
        SCOPED_TRACE(testing::Message() << "command " << i << ": W" << expected.command.az << " " << expected.command.el);
        EXPECT_NEAR(command.value(QStringLiteral("mjd")).toDouble(), DateTimeToMJD(expected.time), 1e-9);
        EXPECT_EQ(command.value(QStringLiteral("az")).toInt(), expected.command.az);
        EXPECT_EQ(command.value(QStringLiteral("el")).toInt(), expected.command.el);
    }
    EXPECT_GE(commands.last().toObject().value(QStringLiteral("az")).toInt(), 360) << "set in the overlap";
    // The observer read from the INI file lies a hair from the test's own.
    EXPECT_NEAR(plan.value(QStringLiteral("predictedMaxErrorDeg")).toDouble(), preview.predictedMaxErrorDeg, 0.05);
    EXPECT_NEAR(plan.value(QStringLiteral("secondsBeyondHalfBeam")).toDouble(), preview.secondsBeyondHalfBeam, 0.5);
    EXPECT_GT(preview.predictedMaxErrorDeg, 0);
    EXPECT_LT(preview.predictedMaxErrorDeg, 6) << "a 6 °/s rotator keeps up with this pass";

    // The loop's own go-tos, one a second: the same plan at every step.
    const ProcessRun everySecond = predict(
        issCrossingPlan(tokyo, settingsFile, {QStringLiteral("--step"), QStringLiteral("1"), QStringLiteral("--json")}));
    ASSERT_EQ(everySecond.exitCode, 0) << everySecond.err.toStdString();
    const QJsonArray perSecond
        = QJsonDocument::fromJson(everySecond.out.toUtf8()).object().value(QStringLiteral("plan")).toObject().value(QStringLiteral("commands")).toArray();
    overlap.stepSeconds = 1;
    const plan::PassPreview loopPreview = plan::previewPass(*pass, overlap, plan::Direction{0, 0});
    ASSERT_EQ(std::size_t(perSecond.size()), loopPreview.commands.size());
    EXPECT_GT(perSecond.size(), 4 * commands.size()) << "a go-to for nearly every second the direction changes";
    for (qsizetype i = 1; i < perSecond.size(); ++i) {
        const QJsonObject from = perSecond[i - 1].toObject();
        const QJsonObject to = perSecond[i].toObject();
        EXPECT_FALSE(plan::isSwing({from.value(QStringLiteral("az")).toInt(), from.value(QStringLiteral("el")).toInt()},
            {to.value(QStringLiteral("az")).toInt(), to.value(QStringLiteral("el")).toInt()})) << "go-to " << i;
        EXPECT_EQ(to.value(QStringLiteral("az")).toInt(), loopPreview.commands[std::size_t(i)].command.az);
    }
    const ProcessRun badStep = predict({QStringLiteral("--elements"), test::projectElementsFile(), QStringLiteral("--sat"), test::kIssName,
        QStringLiteral("--ini"), tokyo, QStringLiteral("--mjd"), QStringLiteral("58139.47"), QStringLiteral("--plan"),
        QStringLiteral("--step"), QStringLiteral("0")});
    EXPECT_EQ(badStep.exitCode, 2);
    EXPECT_TRUE(badStep.err.contains(QStringLiteral("--step"))) << badStep.err.toStdString();

    const ProcessRun missing = predict({QStringLiteral("--elements"), test::projectElementsFile(), QStringLiteral("--sat"), test::kIssName,
        QStringLiteral("--ini"), tokyo, QStringLiteral("--mjd"), QStringLiteral("58139.47"), QStringLiteral("--plan"),
        QStringLiteral("--settings"), dir.file(QStringLiteral("none.xml"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, dir.file(QStringLiteral("none.xml")) + QStringLiteral(" Not found\n"));
}

// A hand-edited file: the plan is made with the defaults of what is out of range,
// as the program makes it, and standard error says which.
TEST_F(AzelinPredictTest, PlanWithSettingsOutOfRangeUsesTheirDefaultsAndSaysSo)
{
    const QString settingsFile = dir.file(QStringLiteral("azelin.xml"));
    {
        TXMLIniFile settings(settingsFile);
        settings::write(settings, settings::gs232::GsMode, 99);
        settings::write(settings, settings::gs232::ElOffset, 100000);
        settings.UpdateFile();
    }
    const QString tokyo = test::writeObserverIni(dir, 35.6895, 139.6917, 40);
    const ProcessRun run = predict(issCrossingPlan(tokyo, settingsFile, {QStringLiteral("--json")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject plan = QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("plan")).toObject();
    EXPECT_EQ(plan.value(QStringLiteral("mode")).toString(), QStringLiteral("normal")) << run.out.toStdString();
    EXPECT_EQ(run.err,
        QStringLiteral("azelin-predict: /Options/GS232/GsMode in the settings file is 99, out of range (0 to 3): the default 0 is used\n"
                       "azelin-predict: /Options/GS232/ElOffset in the settings file is 100000, out of range (-90 to 90): the default 0 is used\n"));
    for (const QJsonValue command : plan.value(QStringLiteral("commands")).toArray())
        EXPECT_LE(command.toObject().value(QStringLiteral("el")).toInt(), 90) << "no elevation offset of 100000";
}

} // namespace
} // namespace azelin

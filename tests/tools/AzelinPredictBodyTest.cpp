#include "tests/support/ParentFiles.h"
#include "tests/support/ScratchDir.h"
#include "tests/tools/PredictorProcess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

namespace azelin {
namespace {

using test::predict;
using test::ProcessRun;
using test::ScratchDir;

// Rows of the reference table of tests/orbit/SunMoonTest.cpp (PyEphem's
// apparent topocentric places, printed by tests/data/sun-moon-reference).
struct Reference {
    const char* name;
    const char* body; // as the command line names it
    const char* app;
    double mjd;
    double az;
    double el;
    double rangeKm;   // the Moon's; 0 for the Sun
    double tolerance; // degrees, as the orbit test holds each body
};
const Reference kReference[] = {
    {"Sun, Tokyo 2038-06-21, 31° below", "sun", "CALSAT32", 65595.61327828, 0.00001, -30.87939, 0, 0.001},
    {"Moon, Tokyo 2026-12-19, rising", "Moon", "CALSAT32", 61393.15543447, 78.05930, 2.99999, 377906.7, 0.008},
    {"Sun, Buenos Aires 1975-06-20, rising", "SUN", "KSAT", 42583.47316522, 58.66818, 3.00000, 0, 0.001},
};

class AzelinPredictBodyTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariable("AZELIN_BUILD_DIR").isEmpty());
        tokyo = test::writeObserverIni(dir, 35.6895, 139.6917, 40);
        buenosAires = dir.write(QStringLiteral("ksat.ini"), "[POSITION]\nIdo=-34.6037\nKeido=-58.3816\nTAKASA=25\n");
    }

    QStringList arguments(const Reference& r, const QStringList& more = {}) const
    {
        const bool ksat = QString::fromLatin1(r.app) == QStringLiteral("KSAT");
        return QStringList{QStringLiteral("--body"), QString::fromLatin1(r.body), QStringLiteral("--ini"), ksat ? buenosAires : tokyo,
                           QStringLiteral("--app"), QString::fromLatin1(r.app), QStringLiteral("--mjd"), QString::number(r.mjd, 'f', 8)}
            + more;
    }

    ScratchDir dir;
    QString tokyo;
    QString buenosAires;
};

// The azimuth's difference across the sky: wrapped to ±180° and times cos(el).
double azimuthAcrossSky(double azimuth, double reference, double elevationDeg)
{
    return std::remainder(azimuth - reference, 360.0) * std::cos(elevationDeg * 3.14159265358979 / 180);
}

TEST_F(AzelinPredictBodyTest, PrintsWhereTheBodyStandsAsJsonAndText)
{
    for (const Reference& r : kReference) {
        SCOPED_TRACE(r.name);
        const ProcessRun json = predict(arguments(r, {QStringLiteral("--json")}));
        ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
        EXPECT_TRUE(json.err.isEmpty());
        QJsonParseError error;
        const QJsonObject place = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
        EXPECT_EQ(place.value(QStringLiteral("body")).toString(), QString::fromLatin1(r.body).toLower());
        EXPECT_EQ(place.value(QStringLiteral("mjd")).toDouble(), r.mjd);
        const double az = place.value(QStringLiteral("az")).toDouble();
        const double el = place.value(QStringLiteral("el")).toDouble();
        EXPECT_NEAR(el, r.el, r.tolerance);
        EXPECT_NEAR(azimuthAcrossSky(az, r.az, r.el), 0, r.tolerance);
        const double range = place.value(QStringLiteral("range")).toDouble();
        if (r.rangeKm > 0)
            EXPECT_NEAR(range, r.rangeKm, 20);
        else
            EXPECT_NEAR(range, 1.496e8, 0.026e8);

        // The text line: the same figures to six decimals, in the form of an --at line.
        const ProcessRun text = predict(arguments(r));
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        const QRegularExpressionMatch line
            = QRegularExpression(QStringLiteral(R"(^MJD=(\S+) Az=(\d+\.\d{6}) El=(-?\d+\.\d{6}) Range=(\d+\.\d{6})\n$)")).match(text.out);
        ASSERT_TRUE(line.hasMatch()) << text.out.toStdString();
        EXPECT_EQ(line.captured(1).toDouble(), r.mjd);
        EXPECT_EQ(line.captured(2), QString::number(az, 'f', 6));
        EXPECT_EQ(line.captured(3), QString::number(el, 'f', 6));
        EXPECT_EQ(line.captured(4), QString::number(range, 'f', 6));
    }
}

TEST_F(AzelinPredictBodyTest, BadUsageSaysWhatIsWrongAndEndsWithStatusTwo)
{
    const QStringList sun{QStringLiteral("--body"), QStringLiteral("sun"), QStringLiteral("--ini"), tokyo,
                          QStringLiteral("--mjd"), QStringLiteral("61393.5")};
    struct Case {
        const char* what;
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {"an unknown body", {QStringLiteral("--body"), QStringLiteral("venus"), QStringLiteral("--ini"), tokyo, QStringLiteral("--mjd"), QStringLiteral("61393.5")},
         "azelin-predict: Unknown --body: venus (sun or moon)\n"},
        {"no body named", {QStringLiteral("--ini"), tokyo, QStringLiteral("--mjd"), QStringLiteral("61393.5"), QStringLiteral("--body")},
         "azelin-predict: Missing value after '--body'.\n"},
        {"--body with --sat", sun + QStringList{QStringLiteral("--sat"), QStringLiteral("ISS (ZARYA)")},
         "azelin-predict: --body does not go with --sat\n"},
        {"--body with --elements", sun + QStringList{QStringLiteral("--elements"), dir.file(QStringLiteral("elements.txt"))},
         "azelin-predict: --body does not go with --elements\n"},
        {"--body with --at", sun + QStringList{QStringLiteral("--at"), QStringLiteral("61393.6")},
         "azelin-predict: --body does not go with --at\n"},
        {"--body with --plan", sun + QStringList{QStringLiteral("--plan")}, "azelin-predict: --body does not go with --plan\n"},
        {"--body without --ini", {QStringLiteral("--body"), QStringLiteral("moon"), QStringLiteral("--mjd"), QStringLiteral("61393.5")},
         "azelin-predict: Missing --ini\n"},
        {"--body without --mjd", {QStringLiteral("--body"), QStringLiteral("moon"), QStringLiteral("--ini"), tokyo},
         "azelin-predict: Missing --mjd\n"},
        {"--body with an --mjd that is no number", sun.mid(0, 5) + QStringList{QStringLiteral("noon")},
         "azelin-predict: --mjd is not a number from 15020 to 124593 (the years 1900 to 2199): noon\n"},
        {"--body far beyond the calendar", sun.mid(0, 5) + QStringList{QStringLiteral("1e300")},
         "azelin-predict: --mjd is not a number from 15020 to 124593 (the years 1900 to 2199): 1e300\n"},
        {"--body before 1900", sun.mid(0, 5) + QStringList{QStringLiteral("-1e300")},
         "azelin-predict: --mjd is not a number from 15020 to 124593 (the years 1900 to 2199): -1e300\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessRun run = predict(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("azelin-predict --body sun|moon --ini FILE"))) << "the usage follows";
        EXPECT_TRUE(run.out.isEmpty());
    }

    const ProcessRun missing = predict({QStringLiteral("--body"), QStringLiteral("sun"), QStringLiteral("--ini"),
                                        dir.file(QStringLiteral("none.ini")), QStringLiteral("--mjd"), QStringLiteral("61393.5")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, dir.file(QStringLiteral("none.ini")) + QStringLiteral(" Not found\n"));
    EXPECT_TRUE(missing.out.isEmpty());

    const ProcessRun help = predict({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--body <NAME>"))) << help.out.toStdString();
}

} // namespace
} // namespace azelin

/*
 * Runs the parent-sim tool as a process and checks what it publishes in a registry kept as files
 * in a scratch folder. The fixture writes the observer's ini file, run starts the tool with that
 * file, the shared elements and the extra options of a test, and value reads back one published
 * entry. The expected position comes from our own TOrbit, fed the same ini file and elements. Both
 * AZELIN_BUILD_DIR and AZELIN_SOURCE_DIR must be set.
 */
#include "orbit/TOrbit.h"
#include "orbit/TimeConversions.h"
#include "parent/TOrbitFiles.h"
#include "platform/RegistryReader.h"
#include "tests/support/ScratchDir.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace azelin {
namespace {

// Given to the tool as --key and opened again by value, so writer and reader agree on the place.
constexpr const char* kKey = "Software\\Parent\\Calsat32";
constexpr double kIssPassAos = 58139.47025; // a Tokyo pass of ISS near its element epoch

QString toolPath()
{
    return qEnvironmentVariable("AZELIN_BUILD_DIR") + QStringLiteral("/tools/parent-sim/parent-sim");
}

QString elementsPath()
{
    return qEnvironmentVariable("AZELIN_SOURCE_DIR") + QStringLiteral("/tests/data/elements.txt");
}

class ParentSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The offset is in seconds: 32400 is the nine hours of JST.
        scratch.write("tokyo.ini", "[MYQTH]\nMyIdo=35.6895\nMyKeido=139.6917\nMyTakasa=40\n"
                                   "[TIMEOFFSET]\nTimeOffset=32400\nChrLST=JST\n");
    }

    QString hive() const { return scratch.file("registry"); }

    // Runs the tool to its end; its exit code.
    int run(const QStringList& extra, const QString& locale = QStringLiteral("C.UTF-8"))
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL overrides the other locale variables of the machine, so the tool's number format
        // depends on the test alone.
        environment.insert(QStringLiteral("LC_ALL"), locale);
        process.setProcessEnvironment(environment);
        process.start(toolPath(), QStringList{"--hive", hive(), "--key", kKey, "--elements", elementsPath(), "--ini",
                                      scratch.file("tokyo.ini")} + extra);
        EXPECT_TRUE(process.waitForFinished(30000)) << "parent-sim did not end";
        errors = QString::fromLocal8Bit(process.readAllStandardError());
        // A crash gives -1, apart from the 0 and 2 the tests expect.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString value(const char* name) const
    {
        // Opened afresh on each call, so it sees what the latest run left in the hive.
        RegistryReader reg(hive());
        EXPECT_TRUE(reg.openKeyReadOnly(QString::fromUtf8(kKey)));
        return reg.readString(QString::fromUtf8(name));
    }

    test::ScratchDir scratch;
    // The tool's stderr from the latest run; each run replaces it.
    QString errors;
};

TEST_F(ParentSimTest, PublishesTheSatelliteAsOurPropagatorSeesItWithPointDecimals)
{
    // Three minutes are 3/1440 of a day, so the moment is about 58139.472333. Eight decimals pass
    // it on to within a millisecond.
    const double mjd = kIssPassAos + 3.0 / 1440;
    for (const char* locale : {"C.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        ASSERT_EQ(run({"--satellite", "ISS (ZARYA)", "--decoration", "[ARISS]", "--start-mjd", QString::number(mjd, 'f', 8),
                          "--once"},
                      QString::fromLatin1(locale)),
            0) << errors.toStdString();

        TOrbit orbit;
        ASSERT_EQ(SetObsPoint(orbit, QStringLiteral("CALSAT32"), scratch.file("tokyo.ini")), std::nullopt);
        ASSERT_EQ(SetOrbitaEle(orbit, elementsPath(), QStringLiteral("ISS (ZARYA)")), std::nullopt);
        orbit.CalcOrbit(orbit.KeplerEle(), orbit.ObsPoint(), MJDToDateTime(mjd));

        EXPECT_EQ(value("Satellite"), QStringLiteral("ISS (ZARYA)[ARISS]"));
        EXPECT_EQ(value("Revolution"), QString::number(orbit.OrbitEle_N().EpochRev));
        // 1e-7 of a day is 8.64 ms, the room left for that run of the clock.
        EXPECT_NEAR(value("MJD").toDouble(), mjd, 1e-7); // the tool's clock has run a little
        EXPECT_NEAR(value("Azimuth").toDouble(), orbit.Az_d(), 0.01);
        EXPECT_NEAR(value("Elevation").toDouble(), orbit.El_d(), 0.01);
        EXPECT_GT(value("Elevation").toDouble(), 0) << "three minutes into the pass";
        for (const char* name : {"MJD", "Azimuth", "Elevation"})
            EXPECT_FALSE(value(name).contains(u',')) << name;
    }
}

TEST_F(ParentSimTest, SwitchesSatelliteAtTheGivenMoment)
{
    // The switch at 58139.0 lies half a day before the start at 58139.5, so the first thing
    // published is already the second satellite. Below, 58140.0 lies half a day ahead and the
    // first satellite stays.
    ASSERT_EQ(run({"--satellite", "ISS (ZARYA)", "--switch-to", "OSCAR 7 (AO-7)", "--switch-at", "58139.0", "--start-mjd",
                  "58139.5", "--once"}),
        0) << errors.toStdString();
    EXPECT_EQ(value("Satellite"), QStringLiteral("OSCAR 7 (AO-7)"));
    ASSERT_EQ(run({"--satellite", "ISS (ZARYA)", "--switch-to", "OSCAR 7 (AO-7)", "--switch-at", "58140.0", "--start-mjd",
                  "58139.5", "--once"}),
        0);
    EXPECT_EQ(value("Satellite"), QStringLiteral("ISS (ZARYA)"));
}

TEST_F(ParentSimTest, PlaysTimeAtTheSpeedFactorAndEndsAtTheGivenInstant)
{
    // 600× from the AOS: half a simulated minute passes in 50 ms of real time, so the
    // tool reaches its end after a few of its 20 ms periods.
    ASSERT_EQ(run({"--satellite", "ISS (ZARYA)", "--start-mjd", QString::number(kIssPassAos, 'f', 8), "--speed", "600",
                  "--period", "20", "--until-mjd", QString::number(kIssPassAos + 0.5 / 1440, 'f', 8)}),
        0) << errors.toStdString();
    // One 20 ms period at 600× is 12 simulated seconds, so the 30 seconds take three periods. The
    // upper bound of five simulated minutes leaves half a real second for a slow machine.
    EXPECT_GE(value("MJD").toDouble(), kIssPassAos + 0.5 / 1440);
    EXPECT_LT(value("MJD").toDouble(), kIssPassAos + 5.0 / 1440);
}

TEST_F(ParentSimTest, RefusesWhatItCannotPublishAndWritesNothing)
{
    const struct {
        const char* why;
        QStringList arguments;
    } cases[] = {
        {"unknown satellite", {"--satellite", "NO SUCH SAT", "--once"}},
        {"unknown switch target", {"--satellite", "ISS (ZARYA)", "--switch-to", "NOPE", "--switch-at", "1", "--once"}},
        {"switch moment alone", {"--satellite", "ISS (ZARYA)", "--switch-at", "1", "--once"}},
        {"speed not a number", {"--satellite", "ISS (ZARYA)", "--speed", "fast", "--once"}},
        {"speed zero", {"--satellite", "ISS (ZARYA)", "--speed", "0", "--once"}},
        {"period zero", {"--satellite", "ISS (ZARYA)", "--period", "0", "--once"}},
        {"no satellite", {"--once"}},
    };
    // The cases share one hive, so the absent file also shows that no earlier case wrote it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(run(c.arguments), 2);
        EXPECT_FALSE(errors.isEmpty());
        EXPECT_FALSE(QDir(hive()).exists(QStringLiteral("parent-sim.reg")));
    }
}

} // namespace
} // namespace azelin

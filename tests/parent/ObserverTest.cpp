#include "orbit/OrbitConstants.h"
#include "orbit/TOrbit.h"
#include "parent/LocatorToLonLat.h"
#include "parent/ObserverIni.h"
#include "parent/TOrbitFiles.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/UnprivilegedUser.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>

namespace azelin {
namespace {

using test::ScratchDir;
using test::UnprivilegedUser;

struct ObserverCase {
    const char* what;
    const char* app;
    const char* ini;
    double latitudeDeg;
    double longitudeDeg;
    double heightKm;
    double timeOffsetDays;
    const char* label;
};

const ObserverCase kObserverCases[] = {
    {"CALSAT32 complete", "CALSAT32",
     "[MYQTH]\r\nMyIdo=35\r\nMyKeido=139\r\nMyTakasa=35\r\n[TIMEOFFSET]\r\nTimeOffset=32400\r\nChrLST=JST\r\n", 35, 139,
     0.035, 0.375, "JST"},
    {"CALSAT32 in other letter case", "CALSAT32",
     "[myqth]\nmyido=-33.5\nMYKEIDO=-70.25\nmytakasa=520\n[TimeOffset]\ntimeoffset=-14400\nchrlst=CLT\n", -33.5,
     -70.25, 0.52, -14400.0 / 86400, "CLT"},
    {"CALSAT32 without MYQTH and ChrLST", "CALSAT32", "[TIMEOFFSET]\nTimeOffset=3600\n", 0, 0, 0, 3600.0 / 86400,
     "JST"},
    {"CALSAT32 without TimeOffset takes nine hours", "CALSAT32", "[MYQTH]\nMyIdo=35\n", 35, 0, 0, 0.375, "JST"},
    {"CALSAT32 with values that are no numbers", "CALSAT32",
     "[MYQTH]\nMyIdo=north\nMyKeido=\nMyTakasa=35m\n[TIMEOFFSET]\nTimeOffset=JST\nChrLST=\n", 0, 0, 0, 0.375, ""},
    {"KSAT complete", "KSAT", "[POSITION]\nIdo=35.5\nKeido=139.5\nTAKASA=100\n[JIKAN]\nJISA=32400\n", 35.5, 139.5, 0.1,
     0.375, "UTC+9"},
    {"KSAT at UT", "KSAT", "[JIKAN]\nJISA=0\n", 0, 0, 0, 0, "UTC+0"},
    {"KSAT west of Greenwich", "KSAT", "[JIKAN]\nJISA=-18000\n", 0, 0, 0, -18000.0 / 86400, "UTC-5"},
    {"KSAT half hour", "KSAT", "[jikan]\njisa=19800\n", 0, 0, 0, 19800.0 / 86400, "UTC+5.5"},
    {"KSAT without JISA", "KSAT", "[POSITION]\nIdo=1\n", 1, 0, 0, 0.375, "UTC+9"},
    {"CALSAT99 locator", "CALSAT99", "[MYQTH]\nLocator=PM95VR\nMyIdo=1\nMyTakasa=99\n", 35 + 17.0 / 24, 139.75, 0,
     0.375, "JST"},
    {"CALSAT99 four-character locator", "CALSAT99", "[myqth]\nlocator=PM95\n", 35, 138, 0, 0.375, "JST"},
    {"CALSAT99 without locator", "CALSAT99", "[MYQTH]\nMyIdo=35\n", 0, 0, 0, 0.375, "JST"},
    {"CALSAT99 malformed locator", "CALSAT99", "[MYQTH]\nLocator=PM9\n", 0, 0, 0, 0.375, "JST"},
};

class ObserverTest : public testing::TestWithParam<ObserverCase> {};

TEST_P(ObserverTest, ReadsTheParentLayout)
{
    const ObserverCase& c = GetParam();
    ScratchDir dir;
    TOrbit orbit;
    ASSERT_EQ(SetObsPoint(orbit, QString::fromLatin1(c.app), dir.write(QStringLiteral("parent.ini"), c.ini)),
              std::nullopt);

    const TObservationPoint& point = orbit.ObsPoint();
    EXPECT_NEAR(point.Latitude, c.latitudeDeg * kDegToRad, 1e-12);
    EXPECT_NEAR(point.Longitude, c.longitudeDeg * kDegToRad, 1e-12);
    EXPECT_NEAR(point.Height, c.heightKm, 1e-12);
    EXPECT_NEAR(point.TimeOffset, c.timeOffsetDays, 1e-12);
    EXPECT_EQ(point.LocalTimeStr, QString::fromUtf8(c.label));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ObserverTest, testing::ValuesIn(kObserverCases));

TEST(ObserverFileTest, MissingFileChangesNothing)
{
    ScratchDir dir;
    TOrbit orbit;
    const QString ini = dir.write(QStringLiteral("parent.ini"), "[MYQTH]\nMyIdo=35\nMyKeido=139\n");
    ASSERT_EQ(SetObsPoint(orbit, QStringLiteral("CALSAT32"), ini), std::nullopt);

    const QString missing = dir.file(QStringLiteral("gone.ini"));
    for (const QString& name : {missing, dir.path(), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(SetObsPoint(orbit, QStringLiteral("KSAT"), name),
                  name == dir.path() ? ParentFileFailure::IsFolder : ParentFileFailure::FileMissing);
        EXPECT_NEAR(orbit.ObsPoint().Latitude, 35 * kDegToRad, 1e-12);
        EXPECT_EQ(orbit.ObsPoint().LocalTimeStr, QStringLiteral("JST"));
    }
}

TEST(ObserverFileTest, UnknownParentKeepsTheLocation)
{
    ScratchDir dir;
    TOrbit orbit;
    const QString ini = dir.write(QStringLiteral("parent.ini"), "[MYQTH]\nMyIdo=35\nMyKeido=139\n"
                                                                "[POSITION]\nIdo=10\nKeido=20\n");
    // The identifiers match with letter case only; anything else reads no key.
    for (const char* app : {"calsat32", "Ksat", "", "CALSAT"}) {
        SCOPED_TRACE(app);
        EXPECT_EQ(SetObsPoint(orbit, QString::fromLatin1(app), ini), std::nullopt);
        EXPECT_EQ(orbit.ObsPoint().Latitude, 0);
        EXPECT_EQ(orbit.ObsPoint().LocalTimeStr, QString());
    }
    ASSERT_EQ(SetObsPoint(orbit, QStringLiteral("CALSAT32"), ini), std::nullopt);
    EXPECT_EQ(SetObsPoint(orbit, QStringLiteral("calsat32"), ini), std::nullopt);
    EXPECT_NEAR(orbit.ObsPoint().Latitude, 35 * kDegToRad, 1e-12);
}

TEST(ObserverFileTest, UnreadableFileIsNoObserverAtZero)
{
    ScratchDir dir;
    TOrbit orbit;
    orbit.SetObserver(TObservationPoint{{0.1, 0.2, 0.3}, 0.375, QStringLiteral("JST")});
    const QString ini = dir.write(QStringLiteral("parent.ini"), "[MYQTH]\nMyIdo=35\n");
    QFile::setPermissions(ini, QFileDevice::WriteOwner);
    UnprivilegedUser::openToOthers(dir.path());
    UnprivilegedUser asUser;
    ASSERT_FALSE(QFile(ini).open(QIODevice::ReadOnly)) << "the file is unreadable for this user";
    EXPECT_EQ(SetObsPoint(orbit, QStringLiteral("CALSAT32"), ini), ParentFileFailure::ReadError);
    EXPECT_EQ(orbit.ObsPoint().Longitude, 0.1);
    EXPECT_EQ(orbit.ObsPoint().Latitude, 0.2);
}

TEST(LocatorTest, DecodesTheSouthWestCorner)
{
    struct Case {
        const char* locator;
        double lon;
        double lat;
    };
    const Case cases[] = {
        {"PM95", 138, 35},
        {"PM95AA", 138, 35},
        {"PM95VR", 139.75, 35 + 17.0 / 24},
        {"pm95vr", 139.75, 35 + 17.0 / 24},
        {"JJ00AA", 0, 0},
        {"AA00AA", -180, -90},
        {"RR99XX", 180 - 1.0 / 12, 90 - 1.0 / 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locator);
        double lon = 1000;
        double lat = 1000;
        EXPECT_TRUE(LocatorToLonLat(QString::fromLatin1(c.locator), lon, lat));
        EXPECT_NEAR(lon, c.lon, 1e-12);
        EXPECT_NEAR(lat, c.lat, 1e-12);
    }
}

TEST(LocatorTest, RejectsWhatIsNoLocator)
{
    for (const char* locator : {"", "PM9", "PM95V", "PM95VRX", "PM95VR12", "SM95", "PS95", "PMA5", "PM9A", "PM95YA",
                                "PM95AY", " PM95", "PM95 "}) {
        SCOPED_TRACE(locator);
        double lon = 1000;
        double lat = 1000;
        EXPECT_FALSE(LocatorToLonLat(QString::fromLatin1(locator), lon, lat));
        EXPECT_EQ(lon, 1000);
        EXPECT_EQ(lat, 1000);
    }
}

TEST(UtcOffsetLabelTest, HoursWithTheirSign)
{
    struct Case {
        double days;
        const char* label;
    };
    const Case cases[] = {
        {0, "UTC+0"},          {-0.0, "UTC+0"},         {0.375, "UTC+9"},        {-5.0 / 24, "UTC-5"},
        {5.75 / 24, "UTC+5.75"}, {-9.5 / 24, "UTC-9.5"}, {1.0 / 86400, "UTC+0.000277777777777778"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(UtcOffsetLabel(c.days), QString::fromLatin1(c.label));
    }
}

} // namespace
} // namespace azelin

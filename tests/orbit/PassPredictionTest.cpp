#include "orbit/TOrbit.h"
#include "tests/orbit/OrbitFixture.h"
#include "tests/support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace azelin {
namespace {

using test::RecordedMessages;
using test::ScratchDir;

// Element-file values of a geostationary satellite over the given east
// longitude at the worked example's epoch (2019 day 13.5).
test::TleValues geostationaryValues(double longitudeDeg)
{
    const TDateTime epoch = EncodeDate(2019, 1, 1) + 12.5;
    test::TleValues v;
    v.inclination = 0;
    v.node = 0;
    v.eccentricityDigits = 0;
    v.perigee = 0;
    v.anomaly = std::fmod(SiderealTime(epoch, 0) * 360 + longitudeDeg, 360);
    v.meanMotion = 1.00273791;
    v.revolution = 1500;
    return v;
}

class PassPredictionTest : public testing::Test {
protected:
    void SetUp() override
    {
        elements = dir.write(QStringLiteral("elements.txt"),
                             test::tleText(QStringLiteral("WORKED EXAMPLE"), test::TleValues())
                                 + test::tleText(QStringLiteral("GEO 140E"), geostationaryValues(140))
                                 + test::tleText(QStringLiteral("GEO 139.2E"), geostationaryValues(139.2))
                                 + test::tleText(QStringLiteral("GEO 140.2E"), geostationaryValues(140.2)));
        observe(test::kExampleLatitude, test::kExampleLongitude, test::kExampleHeightM);
    }

    void observe(double latitudeDeg, double longitudeDeg, double heightM)
    {
        ASSERT_TRUE(orbit.SetObsPoint(QStringLiteral("CALSAT32"),
                                      test::writeObserverIni(dir, latitudeDeg, longitudeDeg, heightM)));
    }

    void load(const char* name) { ASSERT_TRUE(orbit.SetOrbitaEle(elements, QString::fromLatin1(name))); }

    void expectPass(double aos, double maxAz, double maxEl, double los, int epochRev)
    {
        EXPECT_EQ(orbit.AosAz(), aos);
        EXPECT_EQ(orbit.MaxAz(), maxAz);
        EXPECT_EQ(orbit.MaxEl(), maxEl);
        EXPECT_EQ(orbit.LosAz(), los);
        EXPECT_EQ(orbit.EpochRev(), epochRev);
    }

    // Whole-degree elevation at the given minute of a search from start, the
    // instant reached by adding one minute at a time as the search does.
    double truncatedElevationAt(TDateTime start, int step)
    {
        TDateTime t = start;
        for (int i = 0; i < step; ++i)
            t += 1.0 / 1440;
        orbit.CalcOrbit(orbit.KeplerEle(), orbit.ObsPoint(), t);
        return std::trunc(orbit.El_d());
    }

    ScratchDir dir;
    RecordedMessages messages;
    TOrbit orbit{messages};
    QString elements;
};

TEST_F(PassPredictionTest, WorkedExamplePass)
{
    load("WORKED EXAMPLE");
    const TDateTime epoch = orbit.KeplerEle().Epoch;
    orbit.CalcAosLos(epoch);
    expectPass(182, 126, 13, 66, 10001);

    // AOS at the 168th minute, highest at the 172nd, LOS at the 177th.
    EXPECT_LT(truncatedElevationAt(epoch, 167), 0);
    EXPECT_GE(truncatedElevationAt(epoch, 168), 0);
    EXPECT_EQ(truncatedElevationAt(epoch, 172), 13);
    for (int step : {169, 170, 171, 173, 174, 175, 176}) {
        SCOPED_TRACE(step);
        EXPECT_GE(truncatedElevationAt(epoch, step), 0);
        EXPECT_LE(truncatedElevationAt(epoch, step), 13);
    }
    EXPECT_LT(truncatedElevationAt(epoch, 177), 0);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(PassPredictionTest, SatelliteAlreadyUpTakesTheRestOfThePass)
{
    load("WORKED EXAMPLE");
    // The first minute looked at is the 174th, after the highest point.
    const TDateTime start = orbit.KeplerEle().Epoch + 173.0 / 1440;
    orbit.CalcOrbit(orbit.KeplerEle(), orbit.ObsPoint(), start + 1.0 / 1440);
    const double firstAz = std::trunc(orbit.Az_d());
    const double firstEl = std::trunc(orbit.El_d());
    ASSERT_GE(firstEl, 1);

    orbit.CalcAosLos(start);
    EXPECT_EQ(orbit.AosAz(), firstAz);
    EXPECT_EQ(orbit.MaxEl(), firstEl); // descending from here on
    EXPECT_EQ(orbit.MaxAz(), firstAz);
    EXPECT_LT(orbit.MaxEl(), 13);
    EXPECT_EQ(orbit.LosAz(), 66);
}

TEST_F(PassPredictionTest, GrazingPassKeepsHighestPointAndRevolution)
{
    load("WORKED EXAMPLE");
    orbit.CalcAosLos(orbit.KeplerEle().Epoch);
    ASSERT_EQ(orbit.EpochRev(), 10001);

    // About six days on, a pass peaks at 0.8°: it rises at -0.48° (above -1°
    // counts as up) and never reaches a whole degree.
    orbit.CalcAosLos(orbit.KeplerEle().Epoch + 8600.0 / 1440);
    expectPass(141, 0, 0, 89, 10001);
}

TEST_F(PassPredictionTest, NoPassInTheWindowLeavesZerosAndTheRevolution)
{
    load("WORKED EXAMPLE");
    orbit.CalcAosLos(orbit.KeplerEle().Epoch);
    ASSERT_EQ(orbit.EpochRev(), 10001);

    // A 51.6° orbit never comes above -1° for an observer at 85° north.
    observe(85, 139, 0);
    orbit.CalcAosLos(orbit.KeplerEle().Epoch);
    expectPass(0, 0, 0, 0, 10001);
}

TEST_F(PassPredictionTest, GeostationarySatellitesRiseAndNeverSet)
{
    struct Case {
        const char* name;
        double latitude;
        double aos;
        double maxEl;
    };
    const Case cases[] = {
        {"GEO 140E", 35.7, 179, 48},
        {"GEO 139.2E", -35, 359, 49}, // a hair west of north truncates to 359
        {"GEO 140.2E", -35, 0, 49},   // a hair east of north truncates to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        observe(c.latitude, 139.7, 0);
        load(c.name);
        orbit.CalcAosLos(orbit.KeplerEle().Epoch);
        expectPass(c.aos, c.aos, c.maxEl, 0, 1500);
    }
}

TEST_F(PassPredictionTest, WithoutElementsNothingIsPropagated)
{
    orbit.CalcAosLos(EncodeDate(2019, 1, 13));
    expectPass(0, 0, 0, 0, 0);
    EXPECT_EQ(orbit.Az_d(), 0);
    EXPECT_EQ(orbit.El_d(), 0);
    EXPECT_EQ(orbit.Range_km(), 0);

    load("WORKED EXAMPLE");
    orbit.CalcAosLos(orbit.KeplerEle().Epoch);
    ASSERT_EQ(orbit.EpochRev(), 10001);
    const double az = orbit.Az_d();

    // A failed load leaves no set: the next search finds nothing, keeps the
    // revolution number and produces no NaN.
    EXPECT_FALSE(orbit.SetOrbitaEle(elements, QStringLiteral("NOT IN FILE")));
    orbit.CalcAosLos(EncodeDate(2019, 1, 13));
    expectPass(0, 0, 0, 0, 10001);
    EXPECT_EQ(orbit.Az_d(), az);
    EXPECT_FALSE(std::isnan(orbit.El_d()));
}

} // namespace
} // namespace azelin

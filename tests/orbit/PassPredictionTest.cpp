#include "orbit/TOrbit.h"
#include "tests/orbit/OrbitFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace azelin {
namespace {

// A geostationary satellite over the given east longitude from the worked
// example's epoch on (2019 day 13.5).
Elements geostationaryFromExampleEpoch(double longitudeDeg)
{
    Elements set = test::geostationarySet(test::workedExampleSet().Epoch, longitudeDeg);
    set.EpochRev = 1500;
    return set;
}

class PassPredictionTest : public testing::Test {
protected:
    void SetUp() override { observe(test::kExampleLatitude, test::kExampleLongitude, test::kExampleHeightM); }

    void observe(double latitudeDeg, double longitudeDeg, double heightM)
    {
        orbit.SetObserver(test::observerAt(latitudeDeg, longitudeDeg, heightM));
    }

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

    TOrbit orbit;
};

TEST_F(PassPredictionTest, WorkedExamplePass)
{
    orbit.SetElements(test::workedExampleSet());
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
}

TEST_F(PassPredictionTest, SatelliteAlreadyUpTakesTheRestOfThePass)
{
    orbit.SetElements(test::workedExampleSet());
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
    orbit.SetElements(test::workedExampleSet());
    orbit.CalcAosLos(orbit.KeplerEle().Epoch);
    ASSERT_EQ(orbit.EpochRev(), 10001);

    // About six days on, a pass peaks at 0.8°: it rises at -0.48° (above -1°
    // counts as up) and never reaches a whole degree.
    orbit.CalcAosLos(orbit.KeplerEle().Epoch + 8600.0 / 1440);
    expectPass(141, 0, 0, 89, 10001);
}

TEST_F(PassPredictionTest, NoPassInTheWindowLeavesZerosAndTheRevolution)
{
    orbit.SetElements(test::workedExampleSet());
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
        double longitude;
        double latitude;
        double aos;
        double maxEl;
    };
    const Case cases[] = {
        {"GEO 140E", 140, 35.7, 179, 48},
        {"GEO 139.2E", 139.2, -35, 359, 49}, // a hair west of north truncates to 359
        {"GEO 140.2E", 140.2, -35, 0, 49},   // a hair east of north truncates to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        observe(c.latitude, 139.7, 0);
        orbit.SetElements(geostationaryFromExampleEpoch(c.longitude));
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

    orbit.SetElements(test::workedExampleSet());
    orbit.CalcAosLos(orbit.KeplerEle().Epoch);
    ASSERT_EQ(orbit.EpochRev(), 10001);
    const double az = orbit.Az_d();

    // No set (as a failed load leaves): the next search finds nothing, keeps the
    // revolution number and produces no NaN.
    orbit.SetElements(Elements());
    orbit.CalcAosLos(EncodeDate(2019, 1, 13));
    expectPass(0, 0, 0, 0, 10001);
    EXPECT_EQ(orbit.Az_d(), az);
    EXPECT_FALSE(std::isnan(orbit.El_d()));
}

} // namespace
} // namespace azelin

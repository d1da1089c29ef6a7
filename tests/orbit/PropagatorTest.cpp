#include "orbit/Kepler.h"
#include "orbit/Station.h"
#include "orbit/TOrbit.h"
#include "tests/orbit/OrbitFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace azelin {
namespace {

TEST(StationTest, ObserverAt35North139East)
{
    GeodeticPosition position;
    position.Latitude = 35 * kDegToRad;
    position.Longitude = 139 * kDegToRad;
    position.Height = 0.035;
    const Station c = StationOf(position);

    struct Case {
        const char* name;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"N", c.N, 6384.410455},
        {"U0", c.U0, -3947.139971},
        {"V0", c.V0, 3431.599206},
        {"W0", c.W0, 3638.207272},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_NEAR(k.value, k.expected, 1e-6);
    }
    EXPECT_NEAR(c.U0 - c.UJ, -0.136, 1e-9);
    EXPECT_NEAR(c.W0 - c.WJ, 0.681, 1e-9);
    EXPECT_DOUBLE_EQ(c.SinICosK, std::sin(35 * kDegToRad) * std::cos(139 * kDegToRad));
    EXPECT_DOUBLE_EQ(c.CosISinK, std::cos(35 * kDegToRad) * std::sin(139 * kDegToRad));
}

class PropagatorTest : public testing::Test {
protected:
    void observe(double latitudeDeg, double longitudeDeg, double heightM)
    {
        orbit.SetObserver(test::observerAt(latitudeDeg, longitudeDeg, heightM));
    }

    TOrbit orbit;
};

TEST_F(PropagatorTest, WorkedExampleLookAngles)
{
    observe(test::kExampleLatitude, test::kExampleLongitude, test::kExampleHeightM);
    const Elements set = test::workedExampleSet();

    struct Case {
        const char* what;
        double days;
        double az, el, range;
        int revolution;
    };
    const Case cases[] = {
        {"at the epoch", 0, 33.90, -36.67, 8302.05, 10000},
        {"a quarter day later", 0.25, 277.51, -4.31, 2884.16, 10003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orbit.CalcOrbit(set, orbit.ObsPoint(), set.Epoch + c.days);
        EXPECT_NEAR(orbit.Az_d(), c.az, 0.01);
        EXPECT_NEAR(orbit.El_d(), c.el, 0.01);
        EXPECT_NEAR(orbit.Range_km(), c.range, 0.01);
        EXPECT_EQ(orbit.OrbitEle_N().EpochRev, c.revolution);
    }
}

TEST_F(PropagatorTest, AtTheEpochTheSetIsUnchangedButTheAnomalyIsReduced)
{
    observe(test::kExampleLatitude, test::kExampleLongitude, test::kExampleHeightM);
    struct Case {
        double anomaly;
        double reduced;
    };
    const Case cases[] = {{1.25, 1.25}, {7.5, 7.5 - kTwoPi}, {-7.5, -7.5 + kTwoPi}, {13.0, 13.0 - 2 * kTwoPi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anomaly);
        Elements set = test::workedExampleSet();
        set.MeanAnomaly = c.anomaly;
        set.DecayRate = 1e-4;
        set.N2 = 1e-6;
        orbit.CalcOrbit(set, orbit.ObsPoint(), set.Epoch);
        const Elements& n = orbit.OrbitEle_N();
        EXPECT_DOUBLE_EQ(n.Epoch, set.Epoch);
        EXPECT_DOUBLE_EQ(n.RAAN, set.RAAN);
        EXPECT_DOUBLE_EQ(n.ARGP, set.ARGP);
        EXPECT_DOUBLE_EQ(n.MeanMotion, set.MeanMotion);
        EXPECT_DOUBLE_EQ(n.MajorAxis, set.MajorAxis);
        EXPECT_EQ(n.EpochRev, set.EpochRev);
        EXPECT_NEAR(n.MeanAnomaly, c.reduced, 1e-12);
        EXPECT_LT(std::fabs(n.MeanAnomaly), kTwoPi);
        EXPECT_EQ(n.DecayRate, 0);
        EXPECT_EQ(n.N2, 0);
    }
}

TEST_F(PropagatorTest, DecayRaisesTheMeanMotionLinearly)
{
    observe(test::kExampleLatitude, test::kExampleLongitude, test::kExampleHeightM);
    Elements set = test::workedExampleSet();
    set.DecayRate = 2e-3;
    orbit.CalcOrbit(set, orbit.ObsPoint(), set.Epoch + 10);
    EXPECT_DOUBLE_EQ(orbit.OrbitEle_N().MeanMotion, set.MeanMotion + 2e-3 * 10 / 2);
    EXPECT_DOUBLE_EQ(orbit.OrbitEle_N().MajorAxis, MajorAxisOf(set.MeanMotion + 1e-2));
    // The revolution count uses the mean motion at the epoch: 155 revolutions.
    EXPECT_EQ(orbit.OrbitEle_N().EpochRev, 10155);
}

TEST_F(PropagatorTest, GeostationarySatelliteHoldsStillForFiveDays)
{
    observe(35.7, 139.7, 0);
    const TDateTime epoch = EncodeDate(2019, 1, 13) + 0.5;
    const Elements set = test::geostationarySet(epoch, 140);

    orbit.CalcOrbit(set, orbit.ObsPoint(), epoch);
    const double az = orbit.Az_d();
    const double el = orbit.El_d();
    // Published as 179.49; the model gives 179.485, within the last printed digit.
    EXPECT_NEAR(az, 179.49, 0.01);
    EXPECT_NEAR(el, 48.58, 0.005);

    for (int hour = 1; hour <= 5 * 24; ++hour) {
        orbit.CalcOrbit(set, orbit.ObsPoint(), epoch + hour / 24.0);
        ASSERT_NEAR(orbit.Az_d(), az, 0.2) << "after " << hour << " h";
        ASSERT_NEAR(orbit.El_d(), el, 0.2) << "after " << hour << " h";
    }
}

TEST_F(PropagatorTest, AzimuthJustWestOfNorthIsNearlyThreeSixty)
{
    // From the southern hemisphere a geostationary satellite half a degree west
    // of the observer's meridian stands a little west of north.
    observe(-35, 139.7, 0);
    const TDateTime epoch = EncodeDate(2019, 1, 13);
    orbit.CalcOrbit(test::geostationarySet(epoch, 139.2), orbit.ObsPoint(), epoch);
    EXPECT_GT(orbit.Az_d(), 359);
    EXPECT_LT(orbit.Az_d(), 360);

    orbit.CalcOrbit(test::geostationarySet(epoch, 140.2), orbit.ObsPoint(), epoch);
    EXPECT_GT(orbit.Az_d(), 0);
    EXPECT_LT(orbit.Az_d(), 1);
}

TEST_F(PropagatorTest, SatelliteStraightOverheadIsAtNinety)
{
    observe(0, 139.7, 0);
    const TDateTime epoch = EncodeDate(2019, 1, 13);
    orbit.CalcOrbit(test::geostationarySet(epoch, 139.7), orbit.ObsPoint(), epoch);
    EXPECT_NEAR(orbit.El_d(), 90, 0.01);
    EXPECT_LE(orbit.El_d(), 90);
    EXPECT_NEAR(orbit.Range_km(), 42164.17 - 6377.397155, 1.5);
}

TEST(KeplerTest, SolvesKeplersEquation)
{
    for (double e : {0.0, 0.0005, 0.1, 0.5, 0.8, 0.95}) {
        for (double m : {-6.0, -3.0, -0.5, 0.0, 0.001, 1.0, 3.1, 6.2}) {
            SCOPED_TRACE(testing::Message() << "e " << e << " M " << m);
            const EccentricAnomaly anomaly = SolveKepler(m, e);
            EXPECT_NEAR(anomaly.E - e * std::sin(anomaly.E), m, 1e-11);
            // The cosine and sine carried along the steps are those of the result.
            EXPECT_NEAR(anomaly.CosE, std::cos(anomaly.E), 1e-15);
            EXPECT_NEAR(anomaly.SinE, std::sin(anomaly.E), 1e-15);
        }
    }
    EXPECT_EQ(SolveKepler(2.5, 0).E, 2.5);
}

TEST(KeplerTest, EndsForHopelessInput)
{
    // Eccentricities next to 1 and values that are not numbers must not hang;
    // the bound ends the iteration with a finite or NaN value instead.
    for (double e : {0.9999999, 0.99999999, 1.0, 1.5}) {
        for (double m : {1e-9, 0.01, 3.0}) {
            SCOPED_TRACE(testing::Message() << "e " << e << " M " << m);
            const double anomaly = SolveKepler(m, e).E;
            if (e < 1) {
                EXPECT_TRUE(std::isfinite(anomaly));
            }
        }
    }
    EXPECT_TRUE(std::isnan(SolveKepler(NAN, 0.5).E));
}

TEST(KeplerTest, MajorAxis)
{
    EXPECT_NEAR(MajorAxisOf(15.5 * kTwoPi), 6794.86, 0.01);
    EXPECT_NEAR(MajorAxisOf(1.00273791 * kTwoPi), 42164.17, 0.01);
    EXPECT_DOUBLE_EQ(MajorAxisOf(kTwoPi), 42241.09773);
}

} // namespace
} // namespace azelin

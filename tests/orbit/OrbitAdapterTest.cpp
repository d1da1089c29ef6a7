#include "orbit/PassSearch.h"
#include "orbit/Propagator.h"
#include "orbit/TOrbit.h"
#include "tests/orbit/OrbitFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace azelin {
namespace {

struct SetCase {
    const char* what;
    Elements set;
};

std::vector<SetCase> setCases()
{
    Elements decaying = test::workedExampleSet();
    decaying.DecayRate = 2e-3;
    decaying.N2 = 1e-6;
    Elements eccentric = test::workedExampleSet();
    eccentric.Eccentricity = 0.72;
    eccentric.Inclination = 63.4 * kDegToRad;
    eccentric.MeanMotion = 2.006 * kTwoPi;
    eccentric.MajorAxis = MajorAxisOf(eccentric.MeanMotion);
    return {
        {"worked example", test::workedExampleSet()},
        {"geostationary", test::geostationarySet(test::workedExampleSet().Epoch, 140)},
        {"decaying", decaying},
        {"eccentric", eccentric},
    };
}

// TOrbit's look angles and propagated set are the propagator's, for the set and the
// observer it is given, whichever set and observer it holds.
TEST(OrbitAdapterTest, CalcOrbitGivesThePropagatorsValues)
{
    const TObservationPoint held = test::observerAt(35.7, 139.7, 40);
    const TObservationPoint given = test::observerAt(-33.45, -70.66, 520);
    TOrbit orbit;
    orbit.SetObserver(held);
    orbit.SetElements(test::workedExampleSet());

    for (const SetCase& c : setCases()) {
        const Propagator propagator(c.set);
        for (const TObservationPoint& observer : {held, given}) {
            const Station station = StationOf(observer);
            for (double days : {-1.0, 0.0, 0.25, 3.7, 200.0}) {
                SCOPED_TRACE(testing::Message() << c.what << ", latitude " << observer.Latitude << ", day " << days);
                const TDateTime t = c.set.Epoch + days;
                orbit.CalcOrbit(c.set, observer, t);
                const LookAngles look = propagator.lookAt(station, t);
                EXPECT_EQ(orbit.Az_d(), look.Azimuth);
                EXPECT_EQ(orbit.El_d(), look.Elevation);
                EXPECT_EQ(orbit.Range_km(), look.Range);
                EXPECT_EQ(orbit.OrbitEle_N(), propagator.placeAt(t).Set);
                EXPECT_EQ(orbit.OrbitEle_N().EpochRev, look.Revolution);
            }
        }
    }
}

// CalcAosLos gives findPass's figures, and leaves the last step it looked at as
// the result of CalcOrbit.
TEST(OrbitAdapterTest, CalcAosLosGivesThePassSearchsFigures)
{
    const TObservationPoint observer = test::observerAt(35, 139, 35);
    const Station station = StationOf(observer);
    for (const SetCase& c : setCases()) {
        const Propagator propagator(c.set);
        TOrbit orbit;
        orbit.SetObserver(observer);
        orbit.SetElements(c.set);
        for (double days : {0.0, 0.11, 1.5, 6.0}) {
            SCOPED_TRACE(testing::Message() << c.what << ", day " << days);
            const TDateTime start = c.set.Epoch + days;
            const Pass pass = findPass(propagator, station, start);
            const std::int32_t revolutionBefore = orbit.EpochRev();
            orbit.CalcAosLos(start);
            EXPECT_EQ(orbit.AosAz(), pass.AosAz);
            EXPECT_EQ(orbit.MaxAz(), pass.MaxAz);
            EXPECT_EQ(orbit.MaxEl(), pass.MaxEl);
            EXPECT_EQ(orbit.LosAz(), pass.LosAz);
            EXPECT_EQ(orbit.EpochRev(), pass.Highest ? pass.Highest->Revolution : revolutionBefore);
            const LookAngles last = propagator.lookAt(station, pass.SearchedUntil);
            EXPECT_EQ(orbit.Az_d(), last.Azimuth);
            EXPECT_EQ(orbit.El_d(), last.Elevation);
            EXPECT_EQ(orbit.Range_km(), last.Range);
        }
    }
}

} // namespace
} // namespace azelin

#include "orbit/PassSearch.h"
#include "orbit/Propagator.h"
#include "tests/orbit/OrbitFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace azelin {
namespace {

// The instant of the search's step (1 = the first), reached as the search reaches it.
TDateTime stepAt(TDateTime start, int step)
{
    TDateTime t = start;
    for (int i = 0; i < step; ++i)
        t += kPassSearchStep;
    return t;
}

struct Scenario {
    const char* what;
    Elements set;
    TObservationPoint observer;
    TDateTime start;
    bool rises;
    bool reachesOneDegree;
    bool sets;
};

std::vector<Scenario> scenarios()
{
    const Elements example = test::workedExampleSet();
    const TObservationPoint exampleObserver
        = test::observerAt(test::kExampleLatitude, test::kExampleLongitude, test::kExampleHeightM);
    const TDateTime epoch = example.Epoch;
    return {
        {"a whole pass", example, exampleObserver, epoch, true, true, true},
        {"already up at the first step", example, exampleObserver, epoch + 173.0 / 1440, true, true, true},
        {"a pass peaking at 0.8°", example, exampleObserver, epoch + 8600.0 / 1440, true, false, true},
        {"a geostationary satellite that never sets", test::geostationarySet(epoch, 140), test::observerAt(35.7, 139.7, 0),
         epoch, true, true, false},
        {"no pass from 85° north", example, test::observerAt(85, 139, 0), epoch, false, false, false},
    };
}

// Up is above -1°: the elevation truncated to whole degrees is 0 or more. An
// elevation that is no number is neither up nor down.
TEST(PassSearchTest, UpIsAboveMinusOneDegree)
{
    const struct {
        double elevation;
        bool up, down;
    } cases[] = {
        {90, true, false},   {0.4, true, false},  {0, true, false},      {-0.0, true, false},
        {-0.5, true, false}, {-0.999, true, false}, {-1.0, false, true}, {-1.5, false, true},
        {-90, false, true},  {std::numeric_limits<double>::quiet_NaN(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elevation);
        EXPECT_EQ(isUp(c.elevation), c.up);
        EXPECT_EQ(isDown(c.elevation), c.down);
    }
}

// The times and the track of a pass agree with its whole-degree figures and with
// the look angles at each step.
TEST(PassSearchTest, TimesAndTrackAgreeWithTheFigures)
{
    for (const Scenario& s : scenarios()) {
        SCOPED_TRACE(s.what);
        const Propagator propagator(s.set);
        const Station station = StationOf(s.observer);
        const Pass pass = findPass(propagator, station, s.start);
        ASSERT_EQ(pass.Aos.has_value(), s.rises);
        ASSERT_EQ(pass.Highest.has_value(), s.reachesOneDegree);
        ASSERT_EQ(pass.Los.has_value(), s.sets);

        const TDateTime windowEnd = stepAt(s.start, kPassSearchSteps);
        EXPECT_EQ(pass.SearchedUntil, pass.Los ? *pass.Los : windowEnd);
        if (!pass.Aos) {
            EXPECT_TRUE(pass.Track.empty());
            EXPECT_EQ(pass.AosAz, 0);
            EXPECT_EQ(pass.MaxAz, 0);
            EXPECT_EQ(pass.MaxEl, 0);
            EXPECT_EQ(pass.LosAz, 0);
            for (int step = 1; step <= kPassSearchSteps; ++step)
                ASSERT_FALSE(isUp(propagator.lookAt(station, stepAt(s.start, step)).Elevation)) << "step " << step;
            continue;
        }

        // AOS is the first step up, and the track starts there.
        int aosStep = 1;
        while (stepAt(s.start, aosStep) != *pass.Aos) {
            ASSERT_FALSE(isUp(propagator.lookAt(station, stepAt(s.start, aosStep)).Elevation)) << "step " << aosStep;
            ASSERT_LT(++aosStep, kPassSearchSteps) << "AOS is no step of the search";
        }
        ASSERT_FALSE(pass.Track.empty());
        EXPECT_EQ(pass.Track.front().Time, *pass.Aos);
        EXPECT_EQ(pass.AosAz, std::trunc(pass.Track.front().Azimuth));

        // Every step from there is in the track, as the propagator sees it.
        double highest = 0;
        for (size_t i = 0; i < pass.Track.size(); ++i) {
            const TrackPoint& point = pass.Track[i];
            SCOPED_TRACE(testing::Message() << "track point " << i);
            ASSERT_EQ(point.Time, stepAt(s.start, aosStep + int(i)));
            const LookAngles look = propagator.lookAt(station, point.Time);
            EXPECT_EQ(point.Azimuth, look.Azimuth);
            EXPECT_EQ(point.Elevation, look.Elevation);
            const bool last = i + 1 == pass.Track.size();
            EXPECT_EQ(isUp(point.Elevation), !(last && pass.Los));
            highest = std::max(highest, std::trunc(point.Elevation));
        }
        EXPECT_EQ(pass.Track.back().Time, pass.SearchedUntil);

        // The track ends at LOS, which holds LosAz.
        if (pass.Los) {
            EXPECT_EQ(pass.LosAz, std::trunc(pass.Track.back().Azimuth));
        } else {
            EXPECT_EQ(pass.LosAz, 0);
        }

        // The highest point is the first step at MaxEl, and holds MaxAz and the revolution.
        EXPECT_EQ(pass.MaxEl, highest);
        if (pass.Highest) {
            const auto first = std::find_if(pass.Track.begin(), pass.Track.end(),
                                            [&](const TrackPoint& p) { return std::trunc(p.Elevation) == highest; });
            EXPECT_EQ(pass.Highest->Time, first->Time);
            EXPECT_EQ(pass.MaxAz, std::trunc(first->Azimuth));
            EXPECT_EQ(pass.Highest->Revolution, propagator.lookAt(station, first->Time).Revolution);
        } else {
            EXPECT_EQ(pass.MaxAz, 0);
        }
    }
}

TEST(PassSearchTest, WorkedExamplePassByTheMinute)
{
    const Elements set = test::workedExampleSet();
    const Pass pass = findPass(Propagator(set), StationOf(test::observerAt(35, 139, 35)), set.Epoch);
    ASSERT_TRUE(pass.Aos && pass.Highest && pass.Los);
    // AOS at the 168th minute, highest at the 172nd, LOS at the 177th.
    EXPECT_EQ(*pass.Aos, stepAt(set.Epoch, 168));
    EXPECT_EQ(pass.Highest->Time, stepAt(set.Epoch, 172));
    EXPECT_EQ(pass.Highest->Revolution, 10001);
    EXPECT_EQ(*pass.Los, stepAt(set.Epoch, 177));
    EXPECT_EQ(pass.Track.size(), 10U);
    EXPECT_EQ(pass.AosAz, 182);
    EXPECT_EQ(pass.MaxAz, 126);
    EXPECT_EQ(pass.MaxEl, 13);
    EXPECT_EQ(pass.LosAz, 66);
}

TEST(PassSearchTest, NoOrbitIsNotPropagated)
{
    const TDateTime start = EncodeDate(2019, 1, 13);
    const Pass pass = findPass(Propagator(Elements()), StationOf(test::observerAt(35, 139, 0)), start);
    EXPECT_FALSE(pass.Aos);
    EXPECT_TRUE(pass.Track.empty());
    EXPECT_EQ(pass.SearchedUntil, start);
}

} // namespace
} // namespace azelin

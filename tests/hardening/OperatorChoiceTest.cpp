// The satellite parent-sim selects as the operator, on the project's element sets
// seen from Tokyo, checked against look angles sampled apart from the pass search.
#include "orbit/TimeConversions.h"
#include "tools/parent-sim/OperatorChoice.h"

#include <QSet>
#include <gtest/gtest.h>

#include <cmath>

namespace azelin::parentsim {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr double kStart = 58139.4657;
constexpr double kMinute = 1.0 / 1440;

Station tokyo()
{
    return StationOf({139.6917 * kDegree, 35.6895 * kDegree, 0.04});
}

double highestBetween(const Propagator& propagator, const Station& station, double fromMjd, double toMjd)
{
    double highest = -90;
    for (double mjd = fromMjd; mjd <= toMjd; mjd += 10.0 / 86400)
        highest = std::max(highest, propagator.lookAt(station, MJDToDateTime(mjd)).Elevation);
    return highest;
}

TEST(OperatorChoiceTest, EightHoursOfChoicesAreHighShortPassesOneAfterAnother)
{
    const std::vector<Satellite> satellites =
        satellitesIn(qEnvironmentVariable("AZELIN_SOURCE_DIR") + QStringLiteral("/tests/data/elements.txt"));
    ASSERT_GE(satellites.size(), 30u);
    const Station station = tokyo();
    QSet<QString> chosen;
    double previousLos = kStart;
    for (double mjd = kStart; mjd < kStart + 8.0 / 24;) {
        const std::optional<Choice> choice = nextPass(satellites, station, mjd, 10);
        ASSERT_TRUE(choice.has_value()) << "at " << mjd;
        const Satellite& satellite = satellites[choice->index];
        SCOPED_TRACE(satellite.name.toStdString() + " " + std::to_string(choice->aosMjd));
        EXPECT_GE(choice->aosMjd, previousLos);
        EXPECT_LE(choice->losMjd - choice->aosMjd, 30 * kMinute + 1e-9);
        EXPECT_GE(highestBetween(satellite.propagator, station, choice->aosMjd, choice->losMjd), 9.0);
        // Up from its AOS to its LOS (a minute's step of the search either side).
        EXPECT_GT(satellite.propagator.lookAt(station, MJDToDateTime(choice->aosMjd + kMinute)).Elevation, -1.0);
        EXPECT_LT(satellite.propagator.lookAt(station, MJDToDateTime(choice->losMjd + kMinute)).Elevation, 0.5);
        chosen.insert(satellite.name);
        previousLos = choice->losMjd;
        mjd = choice->losMjd + kMinute;
    }
    EXPECT_GE(chosen.size(), 8) << "satellites an operator follows in eight hours";
}

TEST(OperatorChoiceTest, ASatelliteAlreadyUpIsTakenAtOnce)
{
    const std::vector<Satellite> satellites =
        satellitesIn(qEnvironmentVariable("AZELIN_SOURCE_DIR") + QStringLiteral("/tests/data/elements.txt"));
    const Station station = tokyo();
    const std::optional<Choice> first = nextPass(satellites, station, kStart, 10);
    ASSERT_TRUE(first.has_value());
    const double midPass = (first->aosMjd + first->losMjd) / 2;
    const std::optional<Choice> again = nextPass(satellites, station, midPass, 10);
    ASSERT_TRUE(again.has_value());
    EXPECT_LE(again->aosMjd, midPass + kMinute);
    EXPECT_GT(satellites[again->index].propagator.lookAt(station, MJDToDateTime(midPass)).Elevation, 0.0);
}

TEST(OperatorChoiceTest, AFileWithoutSetsGivesNoSatellites)
{
    EXPECT_TRUE(satellitesIn(QStringLiteral("/nonexistent/elements.txt")).empty());
}

} // namespace
} // namespace azelin::parentsim

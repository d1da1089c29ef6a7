#pragma once

#include "orbit/OrbitConstants.h"
#include "orbit/PassSearch.h"
#include "orbit/TimeConversions.h"
#include "parent/ElementsFile.h"

#include <QString>

#include <optional>

// Passes of the project's element sets over Tokyo, found by the program's own search.
namespace azelin::test {

inline const QString kIssName = QStringLiteral("ISS (ZARYA)");
inline const QString kFo29Name = QStringLiteral("JAS-2 (FO-29)");

// AOS of passes over Tokyo (MJD, to the minute).
inline constexpr double kIssCrossingMjd = 58139.47042;   // 240° through north to 44°, 45° high
inline constexpr double kIssPastNinetyMjd = 58139.74125; // 316° east through north to 122°, 50° high
inline constexpr double kFo29WestboundMjd = 58139.89556; // 147° west through north to 353°, 47° high
inline constexpr double kIssSouthernMjd = 58139.80847;   // 289° by the south to 169°, 12° high
inline const QString kNo44Name = QStringLiteral("PCSAT (NO-44)");
inline constexpr double kNo44OverheadMjd = 58139.41250;  // 88° high: a 1.5°/s rotator laid over takes it over the zenith

inline GeodeticPosition tokyo()
{
    GeodeticPosition place;
    place.Latitude = 35.6895 * kDegToRad;
    place.Longitude = 139.6917 * kDegToRad;
    place.Height = 0.040;
    return place;
}

inline QString projectElementsFile()
{
    return qEnvironmentVariable("AZELIN_SOURCE_DIR") + QStringLiteral("/tests/data/elements.txt");
}

// Where the search for the pass rising about `aosMjd` starts: ten minutes before.
inline double searchStartMjd(double aosMjd)
{
    return aosMjd - 10.0 / 1440;
}

// The pass of `satellite` that rises about `aosMjd`; nothing when the set cannot be read.
inline std::optional<Pass> realPass(const QString& satellite, double aosMjd)
{
    const double startMjd = searchStartMjd(aosMjd);
    const auto set = ReadElementSet(projectElementsFile(), satellite);
    if (!std::holds_alternative<Elements>(set))
        return std::nullopt;
    return findPass(Propagator(std::get<Elements>(set)), StationOf(tokyo()), MJDToDateTime(startMjd));
}

} // namespace azelin::test

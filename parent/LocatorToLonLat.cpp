#include "parent/LocatorToLonLat.h"

#include <optional>

namespace azelin {

namespace {

// Offset of a character from the first of its range, when it lies in the range.
std::optional<int> offsetIn(QChar c, char first, char last)
{
    const char16_t code = c.unicode();
    if (code < static_cast<char16_t>(first) || code > static_cast<char16_t>(last))
        return std::nullopt;
    return code - first;
}

} // namespace

bool LocatorToLonLat(const QString& Locator, double& Lon, double& Lat)
{
    QString locator = Locator.toUpper();
    if (locator.size() == 4)
        locator += QStringLiteral("AA");
    if (locator.size() != 6)
        return false;

    const auto fieldLon = offsetIn(locator[0], 'A', 'R');
    const auto fieldLat = offsetIn(locator[1], 'A', 'R');
    const auto squareLon = offsetIn(locator[2], '0', '9');
    const auto squareLat = offsetIn(locator[3], '0', '9');
    const auto subLon = offsetIn(locator[4], 'A', 'X');
    const auto subLat = offsetIn(locator[5], 'A', 'X');
    if (!fieldLon || !fieldLat || !squareLon || !squareLat || !subLon || !subLat)
        return false;

    Lon = 20.0 * *fieldLon + 2.0 * *squareLon + *subLon / 12.0 - 180;
    Lat = 10.0 * *fieldLat + *squareLat + *subLat / 24.0 - 90;
    return true;
}

} // namespace azelin

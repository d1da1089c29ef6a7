#pragma once

#include <QString>

namespace azelin {

// Decodes a Maidenhead grid locator of 4 or 6 characters ("PM95", "PM95VR",
// letters in either case) into the south-west corner of its square or
// sub-square, in degrees, east and north positive. False, with Lon and Lat
// untouched, for any other length or a character outside its field's range.
bool LocatorToLonLat(const QString& Locator, double& Lon, double& Lat);

} // namespace azelin

#pragma once

#include "orbit/Elements.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace azelin {

// The four-digit year of a two-digit element-set year: above 70 is the 1900s,
// the rest the 2000s.
int EpochYearOf(int twoDigitYear);

// A decimal number in a fixed-column field: blanks around it, an optional sign,
// digits with at most one point ("-.00000031", " 51.6424"). Nothing otherwise.
std::optional<double> DecimalField(QByteArrayView text);

// An integer in a fixed-column field, blanks around it allowed.
std::optional<int> IntegerField(QByteArrayView text);

// Whether column 69 holds the line's checksum: the sum of the digits of columns 1
// to 68, each minus sign counting as 1, modulo 10. A line without it fails: one
// changed digit, a line cut short, lines out of step all show so.
bool ChecksumHolds(QByteArrayView line);

// Whether an orbit can give a pass at all: a closed orbit (eccentricity below 1)
// whose perigee clears the Earth's surface.
bool OrbitClearsTheEarth(const Elements& set);

// Converts the two lines of an element set into the propagator's units
// (radians, radians per day, km, date-time). Nothing when a line is too short
// for one of its fields, a field is not a number, or the mean motion is not
// positive; no column outside the lines is ever read. Satellite stays empty.
std::optional<Elements> ConvertElementLines(QByteArrayView line1, QByteArrayView line2);

} // namespace azelin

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

// Converts the two lines of an element set into the propagator's units
// (radians, radians per day, km, date-time). Nothing when a line is too short
// for one of its fields, a field is not a number, or the mean motion is not
// positive; no column outside the lines is ever read. Satellite stays empty.
std::optional<Elements> ConvertElementLines(QByteArrayView line1, QByteArrayView line2);

} // namespace azelin

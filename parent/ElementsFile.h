#pragma once

#include <QByteArray>
#include <QString>

namespace azelin {

// What looking up a satellite in an elements file came to.
enum class ElementsLookup {
    Found,         // line1 and line2 hold the two lines after the name
    FileMissing,   // no file of that name
    ReadError,     // the file exists but could not be read
    InvalidFormat, // the name is not there, or the file ends before its two lines
};

struct ElementLinesResult {
    ElementsLookup status = ElementsLookup::InvalidFormat;
    QByteArray line1;
    QByteArray line2;
};

// Finds the first line that, without the blanks and control characters around
// it, equals sat exactly (letter case included; sat itself is not trimmed), and
// returns the two lines after it as read, without their line ends.
ElementLinesResult FindElementLines(const QString& fileName, const QString& sat);

} // namespace azelin

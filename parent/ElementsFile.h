#pragma once

#include "orbit/Elements.h"
#include "parent/ParentFileFailure.h"

#include <QByteArray>
#include <QString>

#include <variant>

namespace azelin {

// The two element lines that follow a satellite's name, without their line ends.
struct ElementLinePair {
    QByteArray line1;
    QByteArray line2;
};

// Finds the first line that, without the blanks and control characters around
// it, equals sat exactly (letter case included; sat itself is not trimmed), and
// returns the two lines after it as read. Fails with FileMissing, ReadError,
// TooLarge or InvalidFormat.
std::variant<ElementLinePair, ParentFileFailure> FindElementLines(const QString& fileName, const QString& sat);

// The element set of sat in the elements file, converted: refused with
// Line1Checksum or Line2Checksum when a line fails its checksum, BadFields when
// its lines do not convert, NoOrbit when the orbit would run through the Earth.
std::variant<Elements, ParentFileFailure> ReadElementSet(const QString& fileName, const QString& sat);

} // namespace azelin

#include "parent/ElementLines.h"

#include "orbit/Kepler.h"
#include "orbit/OrbitConstants.h"
#include "orbit/TimeConversions.h"

#include <algorithm>
#include <charconv>

namespace azelin {

namespace {

// A field of width characters starting at column first (counted from 1), when
// the line holds all of it.
std::optional<QByteArrayView> column(QByteArrayView line, qsizetype first, qsizetype width)
{
    if (line.size() < first - 1 + width)
        return std::nullopt;
    return line.sliced(first - 1, width);
}

// The text without the blanks around it.
QByteArrayView withoutBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::optional<double> decimalAt(QByteArrayView line, qsizetype first, qsizetype width)
{
    const auto field = column(line, first, width);
    return field ? DecimalField(*field) : std::nullopt;
}

std::optional<int> integerAt(QByteArrayView line, qsizetype first, qsizetype width)
{
    const auto field = column(line, first, width);
    return field ? IntegerField(*field) : std::nullopt;
}

} // namespace

int EpochYearOf(int twoDigitYear)
{
    return twoDigitYear > 70 ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

std::optional<double> DecimalField(QByteArrayView text)
{
    QByteArrayView number = withoutBlanks(text);
    const bool negative = !number.isEmpty() && number.front() == '-';
    if (!number.isEmpty() && (number.front() == '+' || negative))
        number = number.sliced(1);
    qsizetype digits = 0;
    qsizetype points = 0;
    for (const char c : number) {
        if (isDigit(c))
            ++digits;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> IntegerField(QByteArrayView text)
{
    QByteArrayView number = withoutBlanks(text);
    const bool negative = !number.isEmpty() && number.front() == '-';
    if (!number.isEmpty() && (number.front() == '+' || negative))
        number = number.sliced(1);
    if (number.isEmpty() || !std::all_of(number.begin(), number.end(), isDigit))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return negative ? -value : value;
}

bool ChecksumHolds(QByteArrayView line)
{
    constexpr qsizetype checksumColumn = 69;
    if (line.size() < checksumColumn || !isDigit(line[checksumColumn - 1]))
        return false;
    int sum = 0;
    for (const char c : line.first(checksumColumn - 1))
        sum += isDigit(c) ? c - '0' : c == '-' ? 1 : 0;
    return sum % 10 == line[checksumColumn - 1] - '0';
}

bool OrbitClearsTheEarth(const Elements& set)
{
    return set.Eccentricity < 1 && set.MajorAxis * (1 - set.Eccentricity) > kEarthRadius;
}

std::optional<Elements> ConvertElementLines(QByteArrayView line1, QByteArrayView line2)
{
    const auto year = integerAt(line1, 19, 2);
    const auto day = decimalAt(line1, 21, 12);
    const auto derivative = decimalAt(line1, 34, 10);
    const auto inclination = decimalAt(line2, 9, 8);
    const auto node = decimalAt(line2, 18, 8);
    const auto eccentricityDigits = column(line2, 27, 7);
    const auto perigee = decimalAt(line2, 35, 8);
    const auto anomaly = decimalAt(line2, 44, 8);
    const auto meanMotion = decimalAt(line2, 53, 11);
    const auto rev = integerAt(line2, 64, 5);
    if (!year || *year < 0 || *year > 99 || !day || !derivative || !inclination || !node
        || !eccentricityDigits || !perigee || !anomaly || !meanMotion || !rev)
        return std::nullopt;

    // The seven digits follow an implied "0.".
    const auto eccentricity = DecimalField(QByteArray("0.") + eccentricityDigits->toByteArray());
    if (!eccentricity || !(*meanMotion > 0))
        return std::nullopt;

    Elements set;
    set.Epoch_Y = EpochYearOf(*year);
    set.Epoch_D = *day;
    set.Epoch = EncodeDate(set.Epoch_Y, 1, 1) + set.Epoch_D - 1;
    set.Epoch_MJD = DateTimeToMJD(set.Epoch);
    set.Inclination = *inclination * kDegToRad;
    set.Eccentricity = *eccentricity;
    set.RAAN = *node * kDegToRad;
    set.ARGP = *perigee * kDegToRad;
    set.MeanAnomaly = *anomaly * kDegToRad;
    set.MeanMotion = *meanMotion * kTwoPi;
    set.DecayRate = *derivative * kTwoPi;
    set.N2 = 0;
    set.EpochRev = *rev;
    set.MajorAxis = MajorAxisOf(set.MeanMotion);
    return set;
}

} // namespace azelin

#include "rotator/RotctldProtocol.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace azelin::rotctld {

namespace {

// Hamlib's directions for "M", by the move that turns the same way.
struct MoveDirection {
    ManualMove move;
    int direction; // 0: stop
};

constexpr std::array moveDirections{
    MoveDirection{ManualMove::Left, 8}, MoveDirection{ManualMove::Right, 16},
    MoveDirection{ManualMove::Up, 2}, MoveDirection{ManualMove::Down, 4},
    MoveDirection{ManualMove::StopAzimuth, 0}, MoveDirection{ManualMove::StopElevation, 0},
};

QStringList lines(const QString& text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

std::optional<double> number(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> wholeDegrees(const QString& text)
{
    const std::optional<double> value = number(text);
    if (!value || std::abs(*value) > 1e6)
        return std::nullopt;
    return plan::wholeDegrees(*value);
}

std::optional<double> stateValue(const QStringList& state, QLatin1String name)
{
    for (const QString& line : state)
        if (line.startsWith(name) && line.mid(name.size()).startsWith(u'='))
            return number(line.mid(name.size() + 1));
    return std::nullopt;
}

// Ends near enough that moving an azimuth into the range by whole turns takes a
// few steps.
bool nearEnough(double end)
{
    constexpr double farthestEnd = 1e5;
    return std::abs(end) <= farthestEnd;
}

// Two whole degrees inside: a go-to can be held in it and still move.
bool usableRange(double low, double high)
{
    return std::ceil(low) < std::floor(high);
}

int clampTo(int value, double low, double high)
{
    if (value < low)
        return static_cast<int>(std::ceil(low));
    if (value > high)
        return static_cast<int>(std::floor(high));
    return value;
}

} // namespace

QString setPositionCommand(Direction direction)
{
    return QStringLiteral("P %1 %2").arg(direction.az).arg(direction.el);
}

QString setPositionCommand(plan::RotatorAngles goTo)
{
    const auto tenths = [](double degrees) { return QString::number(double(std::lround(degrees * 10)) / 10, 'f', 1); };
    const auto text = [&](double degrees) {
        const QString fine = tenths(degrees);
        return fine.endsWith(QLatin1String(".0")) ? fine.chopped(2) : fine;
    };
    return QStringLiteral("P %1 %2").arg(text(goTo.az), text(goTo.el));
}

QString speedCommand(int rotateSpeed)
{
    return QStringLiteral("\\set_level SPEED %1").arg(rotateSpeed + 1);
}

QString manualCommand(ManualMove move, int rotateSpeed)
{
    for (const MoveDirection& entry : moveDirections) {
        if (entry.move != move)
            continue;
        if (entry.direction == 0)
            return stopCommand;
        // Hamlib's speeds run 1..100; the four GS-232 speeds are spread over them.
        return QStringLiteral("M %1 %2").arg(entry.direction).arg(25 * (rotateSpeed + 1));
    }
    return stopCommand;
}

std::optional<int> parseReport(const QString& reply)
{
    for (const QString& line : lines(reply)) {
        if (!line.startsWith(QLatin1String("RPRT ")))
            continue;
        bool ok = false;
        const int code = line.mid(5).trimmed().toInt(&ok);
        return ok ? std::optional<int>(code) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<Direction> parsePosition(const QString& reply)
{
    // An elevation whose line has not ended may be missing digits.
    if (!reply.endsWith(u'\n'))
        return std::nullopt;
    const QStringList answer = lines(reply);
    if (answer.size() != 2)
        return std::nullopt;
    const std::optional<int> az = wholeDegrees(answer[0]);
    const std::optional<int> el = wholeDegrees(answer[1]);
    if (!az || !el)
        return std::nullopt;
    return Direction{*az, *el};
}

bool positionComplete(const QString& received)
{
    return reportComplete(received) || received.count(u'\n') >= 2;
}

std::optional<Limits> parseDumpState(const QString& reply)
{
    const QStringList state = lines(reply);
    const auto minAz = stateValue(state, QLatin1String("min_az"));
    const auto maxAz = stateValue(state, QLatin1String("max_az"));
    const auto minEl = stateValue(state, QLatin1String("min_el"));
    const auto maxEl = stateValue(state, QLatin1String("max_el"));
    if (!minAz || !maxAz || !minEl || !maxEl || !nearEnough(*minAz) || !nearEnough(*maxAz) || !nearEnough(*minEl)
        || !nearEnough(*maxEl))
        return std::nullopt;
    return Limits{*minAz, *maxAz, *minEl, *maxEl};
}

bool plausible(const Limits& limits)
{
    return nearEnough(limits.minAz) && nearEnough(limits.maxAz) && nearEnough(limits.minEl) && nearEnough(limits.maxEl)
        && usableRange(limits.minAz, limits.maxAz) && usableRange(limits.minEl, limits.maxEl);
}

bool dumpStateComplete(const QString& received)
{
    return reportComplete(received) || lines(received).contains(QStringLiteral("done"));
}

bool reportComplete(const QString& received)
{
    // The last part has no line end yet.
    const QStringList parts = received.split(u'\n');
    for (qsizetype index = 0; index + 1 < parts.size(); ++index)
        if (parts[index].startsWith(QLatin1String("RPRT ")))
            return true;
    return false;
}

Direction withinLimits(Direction direction, const Limits& limits)
{
    int az = direction.az;
    while (az > limits.maxAz && az - 360 >= limits.minAz)
        az -= 360;
    while (az < limits.minAz && az + 360 <= limits.maxAz)
        az += 360;
    return {clampTo(az, limits.minAz, limits.maxAz), clampTo(direction.el, limits.minEl, limits.maxEl)};
}

plan::RotatorAngles withinLimits(plan::RotatorAngles goTo, const Limits& limits)
{
    double az = goTo.az;
    while (az > limits.maxAz && az - 360 >= limits.minAz)
        az -= 360;
    while (az < limits.minAz && az + 360 <= limits.maxAz)
        az += 360;
    const auto within = [](double value, double low, double high) {
        return std::clamp(value, std::ceil(low * 10) / 10, std::floor(high * 10) / 10);
    };
    return {within(az, limits.minAz, limits.maxAz), within(goTo.el, limits.minEl, limits.maxEl)};
}

Direction fromReported(Direction reported)
{
    return {reported.az < 0 ? reported.az + 360 : reported.az, reported.el};
}

} // namespace azelin::rotctld

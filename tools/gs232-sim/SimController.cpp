#include "tools/gs232-sim/SimController.h"

#include "tools/gs232-sim/CommandFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace azelin::sim {

namespace {

// The controller's prompt for a line it cannot take, an empty one included, as the
// GS-232A and GS-232B manuals give it; every other command is acknowledged with a CR.
const QByteArray unknownReply = QByteArrayLiteral("?>\r");
const QByteArray doneReply = QByteArrayLiteral("\r");

QByteArray threeDigits(double degrees)
{
    char text[8];
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(std::lround(degrees)));
    return QByteArray(text);
}

} // namespace

double azimuthSpeedAt(const ControllerConfig& config, int speedIndex)
{
    return azimuthSpeeds[std::size_t(std::clamp(speedIndex, 0, 3))] * config.azimuthTopSpeed / azimuthSpeeds[3];
}

void Axis::advance(double now)
{
    // A question about an earlier instant than the last one finds the axis as it was
    // then left: the time between is never counted twice.
    if (now <= m_lastTime)
        return;
    // A jammed axis turns no further from the jam on, though its motor is still
    // driven: the controller goes on as if it were turning.
    const double movedUntil = m_fault.jamAfterSeconds ? std::clamp(*m_fault.jamAfterSeconds, m_lastTime, now) : now;
    const double elapsed = movedUntil - m_lastTime;
    m_lastTime = now;
    if (m_direction == 0)
        return;
    // A motor wired the wrong way round turns away from the go-to, so it never gets
    // there: only the end of the range stops it.
    const int turning = m_fault.reversed ? -m_direction : m_direction;
    double next = m_position + turning * m_speed * elapsed;
    if (m_hasTarget && !m_fault.reversed && (next - m_target) * m_direction >= 0) {
        next = m_target;
        m_direction = 0;
    }
    if ((turning < 0 && next <= 0.0) || (turning > 0 && next >= m_maximum)) {
        next = std::clamp(next, 0.0, m_maximum);
        m_direction = 0;
    }
    m_position = next;
}

double Axis::position(double now)
{
    advance(now);
    return m_position;
}

void Axis::goTo(double target, double now)
{
    advance(now);
    m_target = target;
    m_hasTarget = true;
    m_direction = target > m_position ? 1 : target < m_position ? -1 : 0;
}

void Axis::run(int direction, double now)
{
    advance(now);
    m_hasTarget = false;
    m_direction = direction;
}

void Axis::stop(double now)
{
    advance(now);
    m_hasTarget = false;
    m_direction = 0;
}

void Axis::setSpeed(double degreesPerSecond, double now)
{
    advance(now);
    m_speed = degreesPerSecond;
}

SimController::SimController(const ControllerConfig& config)
    : m_config(config),
      m_azimuth(std::clamp(config.startAzimuth, 0.0, double(config.maxAzimuth)), config.maxAzimuth,
                config.azimuthFault),
      m_elevation(std::clamp(config.startElevation, 0.0, double(config.maxElevation)), config.maxElevation,
                  config.elevationFault),
      m_table(1.0 / config.speedScale)
{
    m_azimuth.setSpeed(azimuthSpeedAt(config, m_speedIndex) * config.speedScale, 0.0);
    m_elevation.setSpeed(config.elevationSpeed * config.speedScale, 0.0);
}

double SimController::azimuth(double now)
{
    playDueSteps(now);
    return m_azimuth.position(now);
}

double SimController::elevation(double now)
{
    playDueSteps(now);
    return m_elevation.position(now);
}

QByteArray SimController::handle(const QByteArray& line, double now)
{
    playDueSteps(now);
    const QByteArray command = line.trimmed().toUpper();
    QByteArray reply = command.isEmpty() ? unknownReply : execute(command, now);
    switch (m_config.fault) {
    case Fault::Silent:
        return {};
    case Fault::Garbage:
        return garbageReply;
    case Fault::None:
        break;
    }
    // Only reports end with CR LF; the other answers are a CR or the prompt.
    if (reply.endsWith("\r\n")) {
        reply.chop(2);
        reply += m_config.lineEnd;
    }
    if (m_config.echo)
        reply.prepend(line + '\r');
    return reply;
}

QByteArray SimController::execute(const QByteArray& command, double now)
{
    if (command == "C2")
        return position(true, true, now);
    if (command == "C")
        return position(true, false, now);
    if (command == "B")
        return position(false, true, now);
    // A W with other than one space is the timed table's: a step and pairs, or alone.
    if (m_config.timedTable && command.startsWith('W') && command.count(' ') != 1)
        return table(command, now);
    if (m_config.timedTable && command == "T")
        return startTable(now);
    if (m_config.timedTable && command == "N")
        return m_config.bareCount ? QByteArray::number(m_table.pairsStored()) + "\r\n"
                                  : tableStatusReply(m_table.pairInForce(), m_table.pairsStored());
    if (command.startsWith('W') || command.startsWith('M'))
        return goTo(command, now) ? doneReply : unknownReply;
    if (command.startsWith('X'))
        return setSpeed(command, now) ? doneReply : unknownReply;
    if (command.size() != 1 || !QByteArrayView("SAELRDU").contains(command[0]))
        return unknownReply;
    // Whatever moves or stops the rotators by hand ends a table's stepping; the table
    // and the pair it reached stay.
    m_table.stop();
    switch (command[0]) {
    case 'S':
        m_azimuth.stop(now);
        m_elevation.stop(now);
        break;
    case 'A': m_azimuth.stop(now); break;
    case 'E': m_elevation.stop(now); break;
    case 'L': m_azimuth.run(-1, now); break;
    case 'R': m_azimuth.run(1, now); break;
    case 'D': m_elevation.run(-1, now); break;
    case 'U': m_elevation.run(1, now); break;
    }
    return doneReply;
}

// A table stored replaces any other and turns to its first pair; a lone W clears the
// table and answers the prompt, as the manual gives it; a malformed one changes nothing.
QByteArray SimController::table(const QByteArray& command, double now)
{
    if (command == "W") {
        m_table.clear();
        return unknownReply;
    }
    std::optional<TimedTable> parsed = parseTimedTable(command, m_config.maxAzimuth, m_config.maxElevation);
    if (!parsed)
        return unknownReply;
    turnTo(m_table.load(std::move(*parsed)), now);
    return doneReply;
}

QByteArray SimController::startTable(double now)
{
    if (m_table.pairsStored() == 0)
        return unknownReply;
    if (const std::optional<TablePair> pair = m_table.start(now))
        turnTo(*pair, now);
    return doneReply;
}

// Each step is played at the instant it fell due, in order, so that the motion
// between two questions is the one the controller made.
void SimController::playDueSteps(double now)
{
    while (const std::optional<DueStep> step = m_table.takeDue(now))
        turnTo(step->pair, step->at);
}

void SimController::turnTo(const TablePair& pair, double at)
{
    m_azimuth.goTo(pair.az, at);
    m_elevation.goTo(pair.el, at);
}

QByteArray SimController::position(bool withAzimuth, bool withElevation, double now)
{
    const bool formA = m_config.form == ReplyForm::A;
    QByteArray text;
    if (withAzimuth)
        text += (formA ? "+0" : "AZ=") + threeDigits(m_azimuth.position(now));
    if (withAzimuth && withElevation && !formA)
        text += "  ";
    if (withElevation)
        text += (formA ? "+0" : "EL=") + threeDigits(m_elevation.position(now));
    return text + "\r\n";
}

// "Waaa eee" turns both axes, "Maaa" the azimuth alone; out of range is refused.
bool SimController::goTo(const QByteArray& command, double now)
{
    const bool both = command[0] == 'W';
    if (command.size() != (both ? 8 : 4) || (both && command[4] != ' '))
        return false;
    const std::optional<int> az = threeDigitField(command.mid(1, 3));
    const std::optional<int> el = both ? threeDigitField(command.mid(5, 3)) : std::optional<int>(0);
    if (!az || !el || *az > m_config.maxAzimuth || *el > m_config.maxElevation)
        return false;
    m_table.stop();
    m_azimuth.goTo(*az, now);
    if (both)
        m_elevation.goTo(*el, now);
    return true;
}

bool SimController::setSpeed(const QByteArray& command, double now)
{
    if (command.size() != 2 || command[1] < '1' || command[1] > '4')
        return false;
    m_speedIndex = command[1] - '1';
    m_azimuth.setSpeed(azimuthSpeedAt(m_config, m_speedIndex) * m_config.speedScale, now);
    return true;
}

} // namespace azelin::sim

#include "rotator/RotctldLink.h"

#include "platform/Trace.h"
#include "rotator/ControllerKind.h"
#include "rotator/EComPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace azelin {

namespace {

const ControllerKind& rotctldKind()
{
    return controllerKind(LinkKind::Rotctld);
}

// What the user reads of a failure, in the program's language like every failure.
QString text(const char* sourceText)
{
    return QCoreApplication::translate("azelin::CoreMessages", sourceText);
}

// The limits the daemon reported with those the settings set in their place; the
// settings alone when they set all four.
std::optional<rotctld::Limits> withOverrides(std::optional<rotctld::Limits> reported, const LimitOverrides& set)
{
    if (!reported && !(set.minAz && set.maxAz && set.minEl && set.maxEl))
        return std::nullopt;
    rotctld::Limits limits = reported.value_or(rotctld::Limits{});
    limits.minAz = set.minAz.value_or(limits.minAz);
    limits.maxAz = set.maxAz.value_or(limits.maxAz);
    limits.minEl = set.minEl.value_or(limits.minEl);
    limits.maxEl = set.maxEl.value_or(limits.maxEl);
    return limits;
}

} // namespace

RotctldLink::RotctldLink(RotatorFailureHandler onFailure)
    : FOnFailure(std::move(onFailure))
{
}

bool RotctldLink::open(const RotatorSettings& settings)
{
    const QString host = settings.rotctld.host;
    const int port = settings.rotctld.port;
    FAddress = QStringLiteral("%1:%2").arg(host).arg(port);
    FLimits.reset();
    FLimitOverrides = settings.rotctld.limits;
    FOverdue.clear();
    FSocket.abort();
    if (port > 0 && port <= 0xFFFF) {
        FSocket.connectToHost(host, static_cast<quint16>(port));
        if (FSocket.waitForConnected(rotctldKind().connectMs))
            return true;
    }
    FSocket.abort();
    FOnFailure({RotatorFailure::Kind::PortWillNotOpen, FAddress});
    return false;
}

void RotctldLink::close()
{
    FSocket.abort();
}

bool RotctldLink::isOpen() const
{
    return FSocket.state() == QAbstractSocket::ConnectedState;
}

void RotctldLink::greet(int rotateSpeed)
{
    FRotateSpeed = rotateSpeed;
    const QString state = exchange(rotctld::dumpStateCommand, rotctld::dumpStateComplete);
    FLimits = withOverrides(rotctld::parseDumpState(state), FLimitOverrides);
    if (!FLimits)
        fail(text(QT_TRANSLATE_NOOP("azelin::CoreMessages", "no limits in the answer to \\dump_state")));
    if (!rotctld::plausible(*FLimits)) {
        const rotctld::Limits& l = *FLimits;
        refuse(text(QT_TRANSLATE_NOOP("azelin::CoreMessages",
                                    "the rotator's limits, azimuth %1° to %2° and elevation %3° to %4°, hold no go-to; "
                                    "set the rotctld limits in Options"))
                 .arg(l.minAz)
                 .arg(l.maxAz)
                 .arg(l.minEl)
                 .arg(l.maxEl));
    }
    act(rotctld::stopCommand);
    const QString speed = rotctld::speedCommand(rotateSpeed);
    const std::optional<int> report = rotctld::parseReport(exchange(speed, rotctld::reportComplete));
    if (report != 0)
        traceText(QStringLiteral("The rotator's speed is left alone: %1 was answered %2")
                      .arg(speed, report ? QStringLiteral("RPRT %1").arg(*report) : QStringLiteral("with no report")));
}

bool RotctldLink::goTo(plan::Direction rotator)
{
    return act(rotctld::setPositionCommand(FLimits ? rotctld::withinLimits(rotator, *FLimits) : rotator));
}

bool RotctldLink::goToFine(plan::RotatorAngles rotator)
{
    return act(rotctld::setPositionCommand(FLimits ? rotctld::withinLimits(rotator, *FLimits) : rotator));
}

void RotctldLink::stop()
{
    act(rotctld::stopCommand);
}

void RotctldLink::manual(ManualMove move)
{
    act(rotctld::manualCommand(move, FRotateSpeed));
}

PositionReading RotctldLink::readPosition()
{
    const QString reply = exchange(rotctld::positionQuery, rotctld::positionComplete);
    if (const std::optional<plan::Direction> position = rotctld::parsePosition(reply))
        return {rotctld::fromReported(*position), {}};
    if (const std::optional<int> code = rotctld::parseReport(reply))
        return {std::nullopt, {RotatorFailure::Kind::Refused, rotctld::positionQuery, *code}};
    if (reply.isEmpty())
        return {std::nullopt, {RotatorFailure::Kind::Silent, QString()}};
    return {std::nullopt, {RotatorFailure::Kind::ReplyCutShort, rotctld::positionQuery}};
}

bool RotctldLink::act(const QString& command)
{
    const std::optional<int> report = rotctld::parseReport(exchange(command, rotctld::reportComplete));
    if (report == 0) {
        FRefusals.remove(command.section(u' ', 0, 0));
        return true;
    }
    if (report)
        tellRefusal(command, *report);
    else
        FOnFailure({RotatorFailure::Kind::ReplyCutShort, command});
    return false;
}

void RotctldLink::tellRefusal(const QString& command, int code)
{
    const QString name = command.section(u' ', 0, 0);
    const auto told = FRefusals.constFind(name);
    if (told != FRefusals.cend() && *told == code) {
        traceText(QStringLiteral("Refused again: %1, RPRT %2").arg(command).arg(code));
        return;
    }
    FRefusals.insert(name, code);
    FOnFailure({RotatorFailure::Kind::Refused, command, code});
}

QString RotctldLink::exchange(const QString& command, Completion complete)
{
    if (!isOpen())
        fail(text(QT_TRANSLATE_NOOP("azelin::CoreMessages", "cannot send %1, the connection is not open")).arg(command));
    // What came in since the last answer finishes answers that were overdue; anything
    // more came unasked. None of it answers this command. Bytes that have reached the
    // socket but not yet the buffer (no event loop turned since, as when the greeting
    // and the first position query follow one another) are taken too.
    FSocket.waitForReadyRead(0);
    passOverdue(QString::fromLatin1(FSocket.readAll()));
    const QByteArray line = command.toLatin1() + '\n';
    if (FSocket.write(line) != line.size() || !FSocket.waitForBytesWritten(rotctldKind().answerMs))
        fail(text(QT_TRANSLATE_NOOP("azelin::CoreMessages", "cannot send %1")).arg(command));
    const QDeadlineTimer deadline(rotctldKind().answerMs);
    QString received;
    while (!complete(received)) {
        if (FSocket.bytesAvailable() == 0 && !FSocket.waitForReadyRead(int(deadline.remainingTime()))) {
            if (FSocket.state() != QAbstractSocket::ConnectedState)
                fail(text(QT_TRANSLATE_NOOP("azelin::CoreMessages", "the connection was lost while waiting for the answer to %1")).arg(command));
            break;
        }
        received += passOverdue(QString::fromLatin1(FSocket.readAll()));
    }
    if (!complete(received)) {
        traceText(QStringLiteral("The answer to %1 is overdue").arg(command));
        FOverdue.push_back({complete, received});
    }
    return received;
}

QString RotctldLink::passOverdue(QString text)
{
    while (!FOverdue.empty() && !text.isEmpty()) {
        const qsizetype end = text.indexOf(u'\n');
        const qsizetype taken = end < 0 ? text.size() : end + 1;
        Overdue& overdue = FOverdue.front();
        overdue.received += text.left(taken);
        text.remove(0, taken);
        if (overdue.complete(overdue.received)) {
            traceText(QStringLiteral("An overdue answer came: %1").arg(overdue.received.trimmed()));
            FOverdue.pop_front();
        }
    }
    return text;
}

void RotctldLink::refuse(const QString& what)
{
    FSocket.abort();
    throw EComPort(text(QT_TRANSLATE_NOOP("azelin::CoreMessages", "rotctld at %1: %2")).arg(FAddress, what));
}

void RotctldLink::fail(const QString& what)
{
    const QString reason = FSocket.errorString();
    FSocket.abort();
    throw EComPort(text(QT_TRANSLATE_NOOP("azelin::CoreMessages", "rotctld at %1: %2 (%3)")).arg(FAddress, what, reason));
}

} // namespace azelin

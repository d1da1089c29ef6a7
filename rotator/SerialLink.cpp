#include "rotator/SerialLink.h"

#include "rotator/ControllerKind.h"
#include "rotator/Gs232Protocol.h"
#include "rotator/Gs232Table.h"

#include <algorithm>

namespace azelin {

SerialLink::SerialLink(RotatorFailureHandler onFailure)
    : CommX_Ex(std::move(onFailure))
{
}

bool SerialLink::open(const RotatorSettings& settings)
{
    return CommX_Ex.Open(settings.serial);
}

void SerialLink::close()
{
    CommX_Ex.Close();
}

bool SerialLink::isOpen() const
{
    return CommX_Ex.Opened();
}

// Each command of the greeting is answered: the empty one that ends any partial
// line with the prompt "?>", the stop and the speed with a CR. Each answer is taken
// here, however late it comes within the time the position reply is given, so that
// a controller that answers late never has its "?>" taken for the position.
void SerialLink::greet(int rotateSpeed)
{
    CommX_Ex.Clear();
    for (const QString& command : {gs232::emptyCommand, gs232::stopCommand, gs232::speedCommand(rotateSpeed)}) {
        CommX_Ex.Send(command);
        CommX_Ex.Recv(gs232::positionReplyMaxLen, gs232::answerComplete);
    }
}

void SerialLink::farewell()
{
    CommX_Ex.Send(gs232::emptyCommand);
    CommX_Ex.Clear();
}

bool SerialLink::goTo(plan::Direction rotator)
{
    const ControllerKind& gs232 = controllerKind(LinkKind::Serial);
    CommX_Ex.Send(gs232::gotoCommand(std::clamp(rotator.az, 0, gs232.maxCommandAz), std::clamp(rotator.el, 0, gs232.maxCommandEl)));
    return true;
}

void SerialLink::stop()
{
    CommX_Ex.Send(gs232::stopCommand);
}

void SerialLink::manual(ManualMove move)
{
    CommX_Ex.Send(gs232::manualCommand(move));
}

PositionReading SerialLink::readPosition()
{
    CommX_Ex.Send(gs232::positionQuery);
    // Right after the greeting its answers are still in front of the reply; the read
    // has room for them and ends as soon as the reply is whole.
    const QString reply = CommX_Ex.Recv(gs232::positionReplyMaxLen + gs232::greetingAnswersMaxLen, gs232::positionReplyComplete);
    const RotatorFailure::Kind failure = reply.isEmpty() ? RotatorFailure::Kind::Silent : RotatorFailure::Kind::NoPosition;
    return {gs232::parsePositionReply(reply), {failure, reply}};
}

QString SerialLink::command(const QString& text)
{
    CommX_Ex.Send(text);
    return CommX_Ex.Recv(gs232::positionReplyMaxLen, gs232::answerComplete);
}

// Answers of earlier go-tos (their CRs) may still be on their way: the table's
// state is what tells whether it was taken, never the answer alone.
std::optional<gs232::TableState> SerialLink::tableState()
{
    CommX_Ex.Send(gs232::tableStateQuery);
    return gs232::parseTableState(CommX_Ex.Recv(gs232::tableStateReplyMaxLen, gs232::tableStateComplete));
}

// Abandoned, the line is ended where it is and its answer not waited for: the
// controller's "?>" to the partial line is taken before the next command as any
// unasked characters are.
bool SerialLink::loadTable(int stepSeconds, const std::vector<plan::Direction>& pairs,
                           const std::function<bool()>& abandoned)
{
    const std::optional<QString> table = gs232::timedTableCommand(stepSeconds, pairs);
    if (!table)
        return false;
    CommX_Ex.Clear();
    if (!CommX_Ex.Send(*table, abandoned))
        return false;
    CommX_Ex.Recv(gs232::positionReplyMaxLen, gs232::answerComplete, abandoned);
    if (!abandoned())
        return true;
    CommX_Ex.EndLine();
    return false;
}

std::optional<gs232::TableState> SerialLink::greetAroundTable(int rotateSpeed)
{
    CommX_Ex.Clear();
    command(gs232::emptyCommand);
    const std::optional<gs232::TableState> state = tableState();
    if (!state || state->stored == 0 || !state->inForceTold)
        command(gs232::stopCommand);
    command(gs232::speedCommand(rotateSpeed));
    return state;
}

void SerialLink::startTable()
{
    command(gs232::startTableCommand);
}

void SerialLink::clearTable()
{
    command(gs232::clearTableCommand);
}

} // namespace azelin

#pragma once

#include "plan/Direction.h"
#include "rotator/ManualMove.h"

#include <QString>

#include <optional>

// The GS-232 command language as text in and values out, apart from any line.
namespace azelin::gs232 {

inline const QString emptyCommand;
inline const QString stopCommand = QStringLiteral("S");
inline const QString positionQuery = QStringLiteral("C2");
inline constexpr int positionReplyMaxLen = 15;
// The answers to the commands of the greeting ("?>" CR LF at most for each of the
// three) that a position read right after it can meet in front of the reply.
inline constexpr int greetingAnswersMaxLen = 12;

// "W%.3d %.3d": turn to rotator azimuth and elevation.
QString gotoCommand(int azimuth, int elevation);
// "X%.1d" of the speed index + 1.
QString speedCommand(int rotateSpeed);
// "L", "R" turn left and right, "U", "D" up and down, "A", "E" stop the azimuth and
// the elevation.
QString manualCommand(ManualMove move);

// The position reply of "C2" in either form the controllers use: "AZ=aaa  EL=eee"
// (GS-232B) or "+0aaa+0eee" (GS-232A) with whatever line end the controller gives
// it (CR, LF, CR LF or none), after what answered or echoed earlier commands
// (replyAfterEarlierAnswers). Nothing when the reply is in neither form or a field is not
// a whole three-character number.
std::optional<plan::Direction> parsePositionReply(const QString& reply);
// Whether the characters received so far hold the whole reply: one that parses and,
// for the A form, which is known by its length, has begun its line end; or a line
// that ended without being one. A read can stop there instead of waiting for the
// line to fall silent.
bool positionReplyComplete(const QString& received);
// What follows the answers to commands sent before a query, which can still be on
// their way when its reply is read: CRs and LFs, the prompt "?>" of a command the
// controller could not take, and the command lines a controller that echoes repeats
// before it answers them.
QStringView replyAfterEarlierAnswers(const QString& received);
// The reply without the line end behind it.
QStringView withoutLineEnd(QStringView reply);
// Whether the answer to a command that reports nothing (a CR, or the prompt "?>"
// and a CR for one the controller could not take) has come.
bool answerComplete(const QString& received);

} // namespace azelin::gs232

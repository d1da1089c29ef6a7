#pragma once

#include "plan/Direction.h"

#include <QString>

#include <optional>
#include <vector>

// The GS-232 controller's timed table as text in and values out, apart from any
// line: a table of directions the controller steps through by itself.
namespace azelin::gs232 {

// The step and the number of pairs a table can hold.
inline constexpr int tableStepMin = 1;   // seconds
inline constexpr int tableStepMax = 999; // seconds
inline constexpr int tablePairsMax = 1900;

// "W" alone: clears the table (and ends any stepping); answered "?>".
inline const QString clearTableCommand = QStringLiteral("W");
// "T": starts the stepping from the second pair.
inline const QString startTableCommand = QStringLiteral("T");
// "N": the pair in force and the pairs stored (some controllers tell the pairs
// stored alone).
inline const QString tableStateQuery = QStringLiteral("N");
// "+nnnn+mmmm" and its line end, after any earlier answers and the echo of "N".
inline constexpr int tableStateReplyMaxLen = 18;

// "Wsss aaa eee aaa eee …": a step of `stepSeconds` and the rotator directions,
// each field three digits. Nothing when the step or the number of pairs is out of
// the controller's range, or a direction does not fit three digits: a table that
// went out so would be taken for something else (two fields are the plain go-to).
std::optional<QString> timedTableCommand(int stepSeconds, const std::vector<plan::Direction>& pairs);

// What "N" tells.
struct TableState {
    int inForce = 0; // the number of the pair the rotators are turned to, from 1; 0 without a table
    int stored = 0;  // the pairs stored; 0 without a table
    // False from a controller that answers with the count of pairs alone: it holds
    // a table but does not say how far it has stepped, so a pass is not left to it.
    bool inForceTold = true;
    friend bool operator==(const TableState&, const TableState&) = default;
};

// The reply to "N" after what answered or echoed earlier commands, with any line
// end: "+nnnn+mmmm", or a count alone ("12", "+0012"). Nothing when it is neither
// (the prompt of a controller without the table included), or the pair in force
// lies beyond those stored.
std::optional<TableState> parseTableState(const QString& reply);
// Whether the characters received so far hold the whole reply to "N" (or a refusal).
bool tableStateComplete(const QString& received);
// Whether the answer to a table command is the refusal "?>".
bool refused(const QString& answer);

} // namespace azelin::gs232

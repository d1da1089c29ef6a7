#pragma once

#include <QByteArray>

#include <cstddef>
#include <optional>
#include <vector>

// The GS-232A timed table: a step and azimuth-elevation pairs stored in the
// controller ("Wsss aaa eee aaa eee …"), stepped through on its own clock after "T",
// and told with "N".
namespace azelin::sim {

inline constexpr int maxTablePairs = 1900;

struct TablePair {
    int az = 0; // rotator degrees
    int el = 0;
};

struct TimedTable {
    int stepSeconds = 0;          // 1 to 999, on the controller's clock
    std::vector<TablePair> pairs; // 1 to maxTablePairs
};

// The table a W command with a step and pairs uploads (the line without its CR, in
// upper case), every pair within the rotator's range; nothing when the line is not
// one whole table: a field that is not three digits, a step of 000, an odd number of
// pair fields, too many pairs, a value out of range.
std::optional<TimedTable> parseTimedTable(const QByteArray& command, int maxAzimuth, int maxElevation);

// N's answer, the same in either reply form: "+nnnn+mmmm" and CR LF, the number of
// the pair in force and the number stored.
QByteArray tableStatusReply(int pairInForce, int pairsStored);

// A step that fell due: the pair to turn to, and the instant it was due.
struct DueStep {
    double at = 0; // controller seconds
    TablePair pair;
};

// The stored table and where its stepping is. The stepping is worked out when asked:
// each step is handed out with the instant it fell due, however late the question
// comes, so the motion between steps can be played as it happened.
class TablePlayer {
public:
    // A second of the table's step lasts this many seconds of the clock the player is
    // asked with: 1 / the speed scale, so an accelerated controller steps as fast.
    explicit TablePlayer(double clockSecondsPerStepSecond)
        : m_clockSecondsPerStepSecond(clockSecondsPerStepSecond) {}

    int pairInForce() const { return m_table.pairs.empty() ? 0 : int(m_inForce) + 1; }
    int pairsStored() const { return int(m_table.pairs.size()); }

    // Stores the table in place of any other, with no stepping; gives the first pair,
    // to turn to at once.
    TablePair load(TimedTable table);
    void clear();
    // Starts (or starts again) the stepping at pair 2 at now, and gives it, to turn to
    // at once; nothing without a table, or for one of a single pair.
    std::optional<TablePair> start(double now);
    // Ends the stepping at the pair it reached; the table stays stored.
    void stop() { m_stepping = false; }
    // The earliest step due by now, taken; nothing when none is.
    std::optional<DueStep> takeDue(double now);

private:
    double m_clockSecondsPerStepSecond;
    TimedTable m_table;
    std::size_t m_inForce = 0;
    bool m_stepping = false;
    double m_startedAt = 0; // when pair 2 was turned to
};

} // namespace azelin::sim

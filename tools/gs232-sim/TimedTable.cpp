#include "tools/gs232-sim/TimedTable.h"

#include "tools/gs232-sim/CommandFields.h"

#include <QList>

#include <cstdio>
#include <utility>

namespace azelin::sim {

std::optional<TimedTable> parseTimedTable(const QByteArray& command, int maxAzimuth, int maxElevation)
{
    if (!command.startsWith('W'))
        return std::nullopt;
    const QList<QByteArray> fields = command.mid(1).split(' ');
    const qsizetype pairFields = fields.size() - 1;
    if (pairFields < 2 || pairFields % 2 != 0 || pairFields / 2 > maxTablePairs)
        return std::nullopt;
    const std::optional<int> step = threeDigitField(fields[0]);
    if (!step || *step == 0)
        return std::nullopt;
    TimedTable table{*step, {}};
    table.pairs.reserve(std::size_t(pairFields / 2));
    for (qsizetype i = 1; i < fields.size(); i += 2) {
        const std::optional<int> az = threeDigitField(fields[i]);
        const std::optional<int> el = threeDigitField(fields[i + 1]);
        if (!az || !el || *az > maxAzimuth || *el > maxElevation)
            return std::nullopt;
        table.pairs.push_back({*az, *el});
    }
    return table;
}

QByteArray tableStatusReply(int pairInForce, int pairsStored)
{
    char text[32];
    std::snprintf(text, sizeof text, "+%04d+%04d\r\n", pairInForce, pairsStored);
    return QByteArray(text);
}

TablePair TablePlayer::load(TimedTable table)
{
    m_table = std::move(table);
    m_inForce = 0;
    m_stepping = false;
    return m_table.pairs.front();
}

void TablePlayer::clear()
{
    m_table = {};
    m_inForce = 0;
    m_stepping = false;
}

std::optional<TablePair> TablePlayer::start(double now)
{
    if (m_table.pairs.size() < 2)
        return std::nullopt;
    m_inForce = 1;
    m_startedAt = now;
    m_stepping = m_table.pairs.size() > 2;
    return m_table.pairs[1];
}

std::optional<DueStep> TablePlayer::takeDue(double now)
{
    if (!m_stepping)
        return std::nullopt;
    // Pair k (from 1) is due (k - 2) steps after pair 2: counted from the start each
    // time, so that a long table does not drift by the rounding of a sum.
    const double due = m_startedAt + double(m_inForce) * m_table.stepSeconds * m_clockSecondsPerStepSecond;
    if (due > now)
        return std::nullopt;
    ++m_inForce;
    m_stepping = m_inForce + 1 < m_table.pairs.size();
    return DueStep{due, m_table.pairs[m_inForce]};
}

} // namespace azelin::sim

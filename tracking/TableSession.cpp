#include "tracking/TableSession.h"

#include "orbit/DateTime.h"
#include "platform/Trace.h"
#include "rotator/TableLink.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace azelin {

namespace {

std::int64_t uploadMsOf(const QString& baudRate, std::size_t pairs)
{
    const int baud = baudRate.toInt() > 0 ? baudRate.toInt() : 9600;
    // Ten bits a character: start, eight data, stop.
    return std::int64_t(TableLink::tableCharacters(pairs)) * 10 * 1000 / baud;
}

} // namespace

void TableSession::tell(const ControllerPass& pass)
{
    if (pass == m_shown)
        return;
    m_shown = pass;
    m_actions.showControllerPass(pass);
}

ControllerPass TableSession::inForce(int pair) const
{
    return {pair >= 2 ? ControllerPass::Kind::Playing : ControllerPass::Kind::Held, pair, int(m_table->pairs.size())};
}

// Learnt at each open, since a reopened line may lead to another controller; a
// controller without the table is told once, not at every reopen.
void TableSession::opened(bool keepsTables, const std::optional<gs232::TableState>& found)
{
    if (!m_settings.wanted)
        return;
    m_keepsTables = keepsTables;
    m_foundStored = found && found->stored > 0;
    if (m_keepsTables) {
        m_toldNotKept = false;
        return;
    }
    if (std::exchange(m_toldNotKept, true))
        return;
    traceText(QStringLiteral("The controller keeps no timed table: a go-to every tick"));
    tell({ControllerPass::Kind::NotKept});
}

void TableSession::planned(const Pass& pass, const std::optional<TrackPoint>& joined, TDateTime now,
                           const ParentClock& clock, bool linkOpen)
{
    if (!m_settings.wanted || !m_keepsTables || m_streamRest || !linkOpen)
        return;
    m_table.reset();
    m_startSent = false;
    m_offTicks = 0;
    m_loadOnWay = 0;
    m_waitingClock.reset();
    // Just started, the program knows the parent's time only to its last value: on a
    // clock run ten times fast that is pairs off, and a table the controller plays
    // would be cleared as another's.
    if (m_foundStored && !clock.measured()) {
        traceText(QStringLiteral("The table found playing waits for the parent's clock"));
        m_waitingClock = Waiting{pass, joined, std::nullopt};
        return;
    }
    load(pass, joined, now, clock);
}

void TableSession::load(const Pass& pass, const std::optional<TrackPoint>& joined, TDateTime now, const ParentClock& clock)
{
    Load load;
    load.pass = pass;
    load.at = now;
    load.atSteadyMs = clock.steadyMsAt(now);
    load.clockRate = clock.rate();
    load.lateSeconds = lateParentSeconds(clock);
    load.marginDeg = m_settings.deadBand + strayMarginDeg;
    load.lagSeconds = lagSeconds;
    // The upload takes its time at the parent's rate; a rotator that starts far from
    // the first pair has its slew too, and the table begins after both.
    const TDateTime start = pass.Aos ? std::max(now, *pass.Aos) : now;
    const double remaining = pass.Los ? (*pass.Los - start) * kSecondsPerDay : 0;
    const std::int64_t uploadMs = uploadMsOf(m_settings.baudRate, std::size_t(std::max(1.0, remaining)));
    load.turnsFrom = now + double(uploadMs) / 1000 * clock.rate() / kSecondsPerDay;
    load.spareSeconds = lateStartSeconds;
    // Joined late, the rest of the pass from the first whole second the upload leaves free.
    if (joined && pass.Los)
        load.from = load.turnsFrom + lateStartSeconds / kSecondsPerDay;
    load.load = m_loadOnWay = ++m_loads;
    m_actions.loadTable(load);
}

void TableSession::loaded(std::uint64_t load, const std::optional<plan::TimedTable>& table, bool takenUp,
                          const std::optional<gs232::TableState>& state, bool tracking, bool lineFailed)
{
    if (load == 0 || load != m_loadOnWay)
        return;
    m_loadOnWay = 0;
    if (lineFailed) {
        // What the controller holds is not known: the reopened line's "N" tells.
        traceText(QStringLiteral("The line failed under the table's upload: tried again once the line is back"));
        return;
    }
    // The worker took up the table the open found, or cleared it.
    m_foundStored = false;
    if (!table || !tracking) {
        if (!table)
            traceText(QStringLiteral("The controller did not take the table: a go-to every tick"));
        return;
    }
    m_table = table;
    const int pair = state && takenUp ? state->inForce : 1;
    m_startSent = takenUp && pair >= 2;
    tell(inForce(pair));
}

void TableSession::tick(std::int64_t nowMs, int intervalMs, const ParentClock& clock)
{
    if (m_waitingClock) {
        Waiting& waiting = *m_waitingClock;
        if (!waiting.sinceMs)
            waiting.sinceMs = nowMs;
        const std::optional<TDateTime> now = clock.at(nowMs);
        if (now && (clock.measured() || nowMs - *waiting.sinceMs >= measuredClockWaitMs)) {
            const Waiting planned = std::move(waiting);
            m_waitingClock.reset();
            load(planned.pass, planned.joined, *now, clock);
        }
        return;
    }
    if (!m_table || m_startSent)
        return;
    const std::optional<std::int64_t> startMs = clock.steadyMsAt(m_table->timeOf(2));
    if (!startMs || *startMs - nowMs > intervalMs + startLeadMs)
        return;
    m_actions.startTable(*startMs);
    m_startSent = true;
}

void TableSession::stepRead(const std::optional<RotatorPosition>& position, const std::optional<gs232::TableState>& state,
                            std::int64_t readMs, const ParentClock& clock, bool tracking)
{
    if (!m_table || !tracking || !position)
        return;
    if (!state || state->stored == 0) {
        takeBack(ControllerPass::Reason::TableLost, true);
        return;
    }
    const std::optional<TDateTime> now = clock.at(readMs);
    const int expected = now ? m_table->pairAt(*now) : state->inForce;
    // More than a step off, on ticks in a row: a tick or an answer that came late on a
    // busy PC is no controller whose clock disagrees. On a clock run r× fast a step
    // is a fraction of a real second, and the real time the PC may take counts too.
    const int tolerance = m_table->pairsWithin(lateParentSeconds(clock));
    m_offTicks = std::abs(state->inForce - expected) > tolerance ? m_offTicks + 1 : 0;
    if (m_offTicks >= offTicksThatTakeBack) {
        traceText(QStringLiteral("The table's pair %1 is off the parent's clock, which says %2").arg(state->inForce).arg(expected));
        takeBack(ControllerPass::Reason::ClockDisagrees, true);
        return;
    }
    const int margin = m_settings.deadBand + strayMarginDeg;
    if (state->inForce >= 2
        && !plan::onTablePath(*m_table, state->inForce, position->rotator, margin, lagSeconds / m_table->stepSeconds)) {
        traceText(QStringLiteral("The antenna strayed from the table at pair %1").arg(state->inForce));
        takeBack(ControllerPass::Reason::Strayed, true);
        return;
    }
    tell(inForce(state->inForce));
}

std::optional<plan::Direction> TableSession::pairInForce(const std::optional<gs232::TableState>& state) const
{
    if (!m_table || !state || state->inForce < 1 || state->inForce > int(m_table->pairs.size()))
        return std::nullopt;
    return m_table->pairs[std::size_t(state->inForce - 1)];
}

// Only tracking holds a table, so the rest of the pass is tracking's to stream.
void TableSession::takeBack(ControllerPass::Reason why, bool linkOpen)
{
    traceText(QStringLiteral("The pass is taken back from the controller's table"));
    clear(true, linkOpen);
    m_streamRest = true;
    tell({ControllerPass::Kind::TakenBack, 0, 0, why});
}

// A table held or on its way is cleared ("W" alone also ends the stepping). With the
// line gone it is left to play: nothing can reach it, and the reopened line takes it
// up again.
void TableSession::clear(bool tracking, bool linkOpen)
{
    const bool held = holdsGoTos();
    m_table.reset();
    m_loadOnWay = 0;
    m_waitingClock.reset();
    m_startSent = false;
    if (!tracking)
        m_streamRest = false;
    if (linkOpen && m_foundStored) {
        // Found at the open and not taken up: the controller's table goes too.
        m_foundStored = false;
        if (!held)
            m_actions.clearTable();
    }
    if (!held)
        return;
    if (linkOpen)
        m_actions.clearTable();
    if (m_shown.kind == ControllerPass::Kind::Held || m_shown.kind == ControllerPass::Kind::Playing)
        tell({});
}

} // namespace azelin

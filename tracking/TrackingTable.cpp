#include "tracking/TrackingLoop.h"

#include "orbit/TOrbit.h"
#include "platform/Trace.h"
#include "rotator/TableLink.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The pass handed to the controller as one timed table (the setting
// PassInController, a controller that keeps one): made of the pass's own go-tos,
// uploaded once the pass is planned, started with "T" when the parent's clock
// reaches its second pair, and watched each tick through "N" and the position.
// The program takes it back (clears the table and sends go-tos for the rest) when
// the antenna strays from it, its pair is off the parent's clock, or the controller
// loses it; tracking going off clears it. Only an end the program could not help
// leaves it playing, and a later start takes up a table it recognises.

namespace azelin {

namespace {

// Degrees beyond the dead-band the antenna may be off the table's path.
constexpr int strayMarginDeg = 5;
// Seconds of the path behind the pair in force that a following rotator may lag.
constexpr int lagSeconds = 30;
// Parent seconds kept free ahead of a table uploaded mid-pass, beyond its upload.
constexpr double lateStartSeconds = 2;
constexpr double secondsPerDay = 86400;
// Real seconds a tick or an answer may come late; ticks in a row off the clock that
// take the pass back.
constexpr double lateRealSeconds = 0.3;
constexpr int offTicksThatTakeBack = 3;

std::int64_t realMsOf(const QString& baudRate, std::size_t pairs)
{
    const int baud = baudRate.toInt() > 0 ? baudRate.toInt() : 9600;
    // Ten bits a character: start, eight data, stop.
    return std::int64_t(TableLink::tableCharacters(pairs)) * 10 * 1000 / baud;
}

} // namespace

void TrackingLoop::TellControllerPass(const ControllerPass& pass)
{
    if (pass == m_controllerPass)
        return;
    m_controllerPass = pass;
    emit controllerPassChanged(pass);
}

// Learnt at each open, since a reopened line may lead to another controller; a
// controller without the table is told once, not at every reopen.
void TrackingLoop::OnTableOpened(const RotatorResult& result)
{
    if (!m_rotatorSettings.passInController)
        return;
    m_keepsTables = result.keepsTables;
    m_tableStored = result.tableState && result.tableState->stored > 0;
    if (m_keepsTables) {
        m_toldNotKept = false;
        return;
    }
    if (std::exchange(m_toldNotKept, true))
        return;
    traceText(QStringLiteral("The controller keeps no timed table: a go-to every tick"));
    TellControllerPass({ControllerPass::Kind::NotKept});
}

void TrackingLoop::LoadTable(const RotatorRequest& plan)
{
    if (!m_rotatorSettings.passInController || !m_keepsTables || m_streamRest || !m_linkOpen)
        return;
    RotatorRequest load{RotatorRequest::Kind::Table};
    load.table = RotatorRequest::TableHow::Load;
    load.pass = plan.pass;
    load.at = m_tickTime;
    load.tableMargin = m_rotatorSettings.plan.deadBand + strayMarginDeg;
    // Joined late, the rest of the pass from the first whole second the upload leaves
    // free, at the parent's rate.
    if (plan.joined && plan.pass.Los) {
        const double remaining = (*plan.pass.Los - m_tickTime) * secondsPerDay;
        const std::int64_t uploadMs = realMsOf(m_rotatorSettings.serial.baudRate, std::size_t(std::max(1.0, remaining)));
        load.tableFrom = m_tickTime + (double(uploadMs) / 1000 * m_parentClock.rate() + lateStartSeconds) / secondsPerDay;
    }
    m_table.reset();
    m_tableStartPosted = false;
    m_tableOffTicks = 0;
    m_tableLoad = post(load);
}

void TrackingLoop::OnTableDone(const RotatorResult& result)
{
    if (result.id != m_tableLoad)
        return;
    m_tableLoad = 0;
    // The worker took up the table the open found, or cleared it.
    m_tableStored = false;
    if (!result.table || !AutoTracking) {
        if (!result.table)
            traceText(QStringLiteral("The controller did not take the table: a go-to every tick"));
        return;
    }
    m_table = result.table;
    const int inForce = result.tableState && result.tableTakenUp ? result.tableState->inForce : 1;
    m_tableStartPosted = result.tableTakenUp && inForce >= 2;
    TellControllerPass({inForce >= 2 ? ControllerPass::Kind::Playing : ControllerPass::Kind::Held, inForce,
                        int(m_table->pairs.size())});
}

// While a table is held or on its way no go-to goes out: on a real controller it
// would end the stepping. The start is asked for within a tick of its instant; the
// worker waits for the instant itself.
void TrackingLoop::HoldStep(RotatorRequest& step)
{
    step.tableHeld = m_tableLoad != 0 || m_table.has_value();
    if (!m_table || m_tableStartPosted)
        return;
    const std::optional<std::int64_t> startMs = m_parentClock.steadyMsAt(m_table->timeOf(2));
    if (!startMs || *startMs - steadyMs() > Timer1->interval() + 1000)
        return;
    RotatorRequest start{RotatorRequest::Kind::Table};
    start.table = RotatorRequest::TableHow::Start;
    start.startAtMs = *startMs;
    post(start);
    m_tableStartPosted = true;
}

void TrackingLoop::CheckTable(const RotatorResult& result)
{
    if (!m_table || !AutoTracking || !result.position)
        return;
    if (!result.tableState || result.tableState->stored == 0) {
        TakeTableBack(ControllerPass::Reason::TableLost);
        return;
    }
    const gs232::TableState state = *result.tableState;
    const std::optional<TDateTime> now = m_parentClock.at(result.tableReadMs);
    const int expected = now ? m_table->pairAt(*now) : state.inForce;
    // More than a step off, on ticks in a row: a tick or an answer that came late on a
    // busy PC is no controller whose clock disagrees. On a clock run r× fast a step
    // is a fraction of a real second, and the real time the PC may take counts too.
    const int tolerance = std::max(1, int(std::lround(m_parentClock.rate() * lateRealSeconds / m_table->stepSeconds)));
    m_tableOffTicks = std::abs(state.inForce - expected) > tolerance ? m_tableOffTicks + 1 : 0;
    if (m_tableOffTicks >= offTicksThatTakeBack) {
        traceText(QStringLiteral("The table's pair %1 is off the parent's clock, which says %2").arg(state.inForce).arg(expected));
        TakeTableBack(ControllerPass::Reason::ClockDisagrees);
        return;
    }
    const int margin = m_rotatorSettings.plan.deadBand + strayMarginDeg;
    if (state.inForce >= 2
        && !plan::followsTable(*m_table, state.inForce, result.position->rotator, margin, lagSeconds / m_table->stepSeconds)) {
        traceText(QStringLiteral("The antenna strayed from the table at pair %1").arg(state.inForce));
        TakeTableBack(ControllerPass::Reason::Strayed);
        return;
    }
    TellControllerPass({state.inForce >= 2 ? ControllerPass::Kind::Playing : ControllerPass::Kind::Held, state.inForce,
                        int(m_table->pairs.size())});
}

void TrackingLoop::TakeTableBack(ControllerPass::Reason why)
{
    traceText(QStringLiteral("The pass is taken back from the controller's table"));
    ClearTable();
    m_streamRest = true;
    TellControllerPass({ControllerPass::Kind::TakenBack, 0, 0, why});
}

// A table held or on its way is cleared ("W" alone also ends the stepping). With the
// line gone it is left to play: nothing can reach it, and the reopened line takes it
// up again.
void TrackingLoop::ClearTable()
{
    const bool held = m_table.has_value() || m_tableLoad != 0;
    m_table.reset();
    m_tableLoad = 0;
    m_tableStartPosted = false;
    if (!AutoTracking)
        m_streamRest = false;
    if (m_linkOpen && m_tableStored) {
        // Found at the open and not taken up: the controller's table goes too.
        m_tableStored = false;
        if (!held) {
            RotatorRequest clear{RotatorRequest::Kind::Table};
            clear.table = RotatorRequest::TableHow::Clear;
            post(clear);
        }
    }
    if (!held)
        return;
    if (m_linkOpen) {
        RotatorRequest clear{RotatorRequest::Kind::Table};
        clear.table = RotatorRequest::TableHow::Clear;
        post(clear);
    }
    if (m_controllerPass.kind == ControllerPass::Kind::Held || m_controllerPass.kind == ControllerPass::Kind::Playing)
        TellControllerPass({});
}

} // namespace azelin

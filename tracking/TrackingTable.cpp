#include "tracking/TrackingLoop.h"

#include "platform/StandardErrorReport.h"
#include "rotator/EComPort.h"

// What the timed table's session asks of the rotator, and its answers.

namespace azelin {

void TrackingLoop::loadTable(const TableSession::Load& load)
{
    const requests::LoadTable request{.pass = load.pass,
                                      .at = load.at,
                                      .from = load.from,
                                      .marginDeg = load.marginDeg,
                                      .lagSeconds = load.lagSeconds,
                                      .atSteadyMs = load.atSteadyMs,
                                      .clockRate = load.clockRate,
                                      .lateSeconds = load.lateSeconds,
                                      .turnsFrom = load.turnsFrom,
                                      .spareSeconds = load.spareSeconds};
    m_rotator->loadTable(request, inEvent<TableDone>([this, number = load.load](const TableDone& done) {
        for (const RotatorFailure& failure : done.failures)
            OnRotatorFailure(failure);
        m_table.loaded(number, done.table, done.takenUp, done.tableState, AutoTracking, done.error.has_value());
        // The line failed under the upload: a lost line like any other, reopened with
        // tracking to go on, which plans the pass and tries its table again. Without a
        // reconnect it is the rotator's fault, told once with the ticks' that follow.
        if (!done.error || BeginReconnect())
            return;
        m_messages.beginTick(TickPart::Rotator);
        runReported(m_messages, [&] { throw EComPort(*done.error); });
        m_messages.endTick();
    }));
}

void TrackingLoop::startTable(std::int64_t atMs)
{
    m_rotator->startTable(atMs);
}

void TrackingLoop::clearTable()
{
    m_rotator->clearTable();
}

void TrackingLoop::showControllerPass(const ControllerPass& pass)
{
    emit controllerPassChanged(pass);
}

} // namespace azelin

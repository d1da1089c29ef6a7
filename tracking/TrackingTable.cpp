#include "tracking/TrackingLoop.h"

// What the timed table's session asks of the rotator, and its answers.

namespace azelin {

void TrackingLoop::loadTable(const TableSession::Load& load)
{
    const requests::LoadTable request{load.pass,       load.at,         load.from,      load.marginDeg,
                                      load.lagSeconds, load.atSteadyMs, load.clockRate, load.lateSeconds};
    m_rotator->loadTable(request, inEvent<TableDone>([this, number = load.load](const TableDone& done) {
        m_table.loaded(number, done.table, done.takenUp, done.tableState, AutoTracking);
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

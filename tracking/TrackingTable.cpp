#include "tracking/TrackingLoop.h"

#include "rotator/RotatorWorker.h"

// What the timed table's session asks of the rotator, and its answers.

namespace azelin {

void TrackingLoop::loadTable(const TableSession::Load& load)
{
    RotatorRequest request{RotatorRequest::Kind::Table};
    request.table = RotatorRequest::TableHow::Load;
    request.pass = load.pass;
    request.at = load.at;
    request.tableFrom = load.from;
    request.tableMargin = load.marginDeg;
    request.tableLagSeconds = load.lagSeconds;
    m_tableLoadNumber = load.load;
    m_tableLoad = post(request);
}

void TrackingLoop::startTable(std::int64_t atMs)
{
    RotatorRequest start{RotatorRequest::Kind::Table};
    start.table = RotatorRequest::TableHow::Start;
    start.startAtMs = atMs;
    post(start);
}

void TrackingLoop::clearTable()
{
    RotatorRequest clear{RotatorRequest::Kind::Table};
    clear.table = RotatorRequest::TableHow::Clear;
    post(clear);
}

void TrackingLoop::showControllerPass(const ControllerPass& pass)
{
    emit controllerPassChanged(pass);
}

void TrackingLoop::OnTableDone(const RotatorResult& result)
{
    if (result.id != m_tableLoad)
        return;
    m_tableLoad = 0;
    m_table.loaded(m_tableLoadNumber, result.table, result.tableTakenUp, result.tableState, AutoTracking);
}

} // namespace azelin

#include "tools/gs232-sim/UpsetSchedule.h"

#include <array>

namespace azelin::sim {

namespace {

enum class Kind { Silence, Garbage, LateReply, PullOut };
constexpr std::array kinds{Kind::Silence, Kind::Garbage, Kind::LateReply, Kind::PullOut};

const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Silence: return "silence";
    case Kind::Garbage: return "garbage";
    case Kind::LateReply: return "late-reply";
    case Kind::PullOut: return "unplug";
    }
    return "";
}

Upset upsetOf(Kind kind)
{
    switch (kind) {
    case Kind::Silence: return Upset::Silence;
    case Kind::Garbage: return Upset::Garbage;
    case Kind::LateReply: return Upset::LateReply;
    case Kind::PullOut: break;
    }
    return Upset::None;
}

int milliseconds(double seconds)
{
    return int(seconds * 1000);
}

} // namespace

UpsetSchedule::UpsetSchedule(SimServer& server, LinePlug& plug, const UpsetPlan& plan, QObject* parent)
    : QObject(parent),
      m_server(server),
      m_plug(plug),
      m_plan(plan),
      m_random(plan.seed)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_upset ? end() : begin(); });
}

void UpsetSchedule::start()
{
    m_timer.start(milliseconds(uniform(0.5, 1.5) * m_plan.meanGapSeconds));
}

double UpsetSchedule::uniform(double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(m_random);
}

void UpsetSchedule::begin()
{
    const Kind kind = kinds[std::uniform_int_distribution<std::size_t>(0, kinds.size() - 1)(m_random)];
    const double seconds = uniform(2.0, 5.0);
    m_server.note(QStringLiteral("upset %1 %2 s").arg(QLatin1String(nameOf(kind))).arg(seconds, 0, 'f', 1).toLatin1());
    if (kind == Kind::PullOut) {
        m_plug.pullOut();
        m_pulledOut = true;
    } else {
        m_server.setUpset(upsetOf(kind));
    }
    m_upset = true;
    m_timer.start(milliseconds(seconds));
}

void UpsetSchedule::end()
{
    m_upset = false;
    m_server.setUpset(Upset::None);
    m_server.note("upset over");
    if (std::exchange(m_pulledOut, false) && !m_plug.plugIn()) {
        emit failed();
        return;
    }
    start();
}

} // namespace azelin::sim

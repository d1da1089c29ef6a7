#include "tools/azelin-demo/MeasuredPointing.h"

#include "orbit/Propagator.h"
#include "parent/ElementsFile.h"
#include "parent/ObserverIni.h"
#include "plan/RotatorMotion.h"
#include "settings/SettingsAccess.h"


#include <algorithm>
#include <map>
#include <memory>

namespace azelin::demo {

namespace {

constexpr double measuredFromElevation = 10;

} // namespace

std::optional<ParentClock> parentClockOf(const std::vector<ParentTick>& ticks)
{
    if (ticks.size() < 2 || ticks.back().wallMs - ticks.front().wallMs < 1000)
        return std::nullopt;
    ParentClock clock{ticks.front().wallMs, ticks.front().time, 0};
    double n = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (const ParentTick& tick : ticks) {
        const double x = double(tick.wallMs - clock.wallMs);
        const double y = tick.time - clock.time;
        n += 1;
        sumX += x;
        sumY += y;
        sumXX += x * x;
        sumXY += x * y;
    }
    clock.daysPerMs = (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
    for (const ParentTick& tick : ticks)
        clock.time = std::max(clock.time, tick.time - clock.daysPerMs * double(tick.wallMs - clock.wallMs));
    return clock;
}

MeasuredPointing measurePointing(const std::vector<sim::LoggedPosition>& log, const std::vector<ParentTick>& ticks,
                                 const std::vector<TrackedSpan>& spans, const SatelliteLook& look, int offset,
                                 double halfBeamDeg)
{
    MeasuredPointing measured;
    const std::optional<ParentClock> clock = parentClockOf(ticks);
    if (!clock)
        return measured;
    const auto tracked = [&](qint64 ms) {
        return std::any_of(spans.begin(), spans.end(), [ms](const TrackedSpan& span) { return ms >= span.fromMs && ms <= span.toMs; });
    };
    for (std::size_t i = 0; i < log.size(); ++i) {
        const qint64 ms = log[i].time.toMSecsSinceEpoch();
        if (!tracked(ms))
            continue;
        const auto after = std::upper_bound(ticks.begin(), ticks.end(), ms,
            [](qint64 at, const ParentTick& tick) { return at < tick.wallMs; });
        if (after == ticks.begin())
            continue;
        const QString& satellite = std::prev(after)->satellite;
        const TDateTime ut = clock->at(ms);
        const std::optional<plan::SkyDirection> sky = look(satellite, ut);
        if (!sky || sky->el < measuredFromElevation)
            continue;
        ++measured.positionsUp;
        const double error = plan::greatCircleDegrees(plan::antennaPointing({log[i].az, log[i].el}, offset), {sky->az, sky->el});
        if (error > measured.largestErrorDeg) {
            measured.largestErrorDeg = error;
            measured.largestErrorAt = ut;
            measured.largestErrorSatellite = satellite;
        }
        if (error > halfBeamDeg && i + 1 < log.size())
            measured.secondsBeyondHalfBeam += clock->daysPerMs * double(log[i + 1].time.toMSecsSinceEpoch() - ms) * 86400;
    }
    return measured;
}

SatelliteLook satelliteLookOf(const QString& settingsFile)
{
    TXMLIniFile ini(settingsFile);
    const QString elements = settings::read(ini, settings::app::Elements);
    const auto observer = ReadObserverFile(settings::read(ini, settings::app::Inifile), settings::read(ini, settings::app::App),
                                           TObservationPoint());
    if (!std::holds_alternative<TObservationPoint>(observer))
        return [](const QString&, TDateTime) { return std::optional<plan::SkyDirection>(); };
    const Station station = StationOf(std::get<TObservationPoint>(observer));
    // Each satellite's elements are read once, the first time it is asked for.
    auto propagators = std::make_shared<std::map<QString, std::optional<Propagator>>>();
    return [elements, station, propagators](const QString& satellite, TDateTime ut) -> std::optional<plan::SkyDirection> {
        auto found = propagators->find(satellite);
        if (found == propagators->end()) {
            const auto set = ReadElementSet(elements, satellite);
            found = propagators->emplace(satellite, std::holds_alternative<Elements>(set)
                                                        ? std::optional<Propagator>(Propagator(std::get<Elements>(set)))
                                                        : std::nullopt)
                        .first;
        }
        const std::optional<Propagator>& propagator = found->second;
        if (!propagator)
            return std::nullopt;
        const LookAngles angles = propagator->lookAt(station, ut);
        return plan::SkyDirection{angles.Azimuth, angles.Elevation};
    };
}

} // namespace azelin::demo

#include "dialogs/SpeedMeasurement.h"

#include <cmath>

namespace azelin {

namespace {

// The ends an axis may turn to from `at`: the way there is room for first, then the
// other way where there is room for that too.
std::vector<int> endsFrom(int at, int angle, int top)
{
    const int first = at + angle <= top ? at + angle : at - angle;
    const int other = first > at ? at - angle : at + angle;
    if (other >= 0 && other <= top)
        return {first, other};
    return {first};
}

} // namespace

std::optional<plan::Direction> speedTestTarget(plan::Direction from, const plan::Zones& keepOut, const plan::RotatorScale& scale)
{
    const std::vector<int> azimuths = endsFrom(from.az, speedTestAzimuthDegrees, 360);
    const std::vector<int> elevations = endsFrom(from.el, speedTestElevationDegrees, 90);
    std::vector<plan::Direction> ways;
    for (std::size_t turned = 0; turned < azimuths.size() + elevations.size() - 1; ++turned)
        for (std::size_t a = 0; a < azimuths.size(); ++a)
            for (std::size_t e = 0; e < elevations.size(); ++e)
                if (a + e == turned)
                    ways.push_back({azimuths[a], elevations[e]});
    for (const plan::Direction& to : ways)
        if (!plan::goToMayEnterZone(keepOut, {double(from.az), double(from.el)}, to, scale))
            return to;
    return std::nullopt;
}

std::optional<double> axisSpeed(const std::vector<SpeedSample>& samples, SpeedAxis axis, plan::Direction from,
                                plan::Direction to)
{
    const auto of = [axis](plan::Direction d) { return double(axis == SpeedAxis::Azimuth ? d.az : d.el); };
    const double start = of(from);
    const double end = of(to);
    double n = 0, sumT = 0, sumV = 0, sumTT = 0, sumTV = 0;
    for (const SpeedSample& sample : samples) {
        const double v = of(sample.rotator);
        if ((v - start) * (end - start) <= 0 || (end - v) * (end - start) <= 0)
            continue;
        n += 1;
        sumT += sample.seconds;
        sumV += v;
        sumTT += sample.seconds * sample.seconds;
        sumTV += sample.seconds * v;
    }
    const double spread = n * sumTT - sumT * sumT;
    if (n < 3 || spread <= 0)
        return std::nullopt;
    return std::abs((n * sumTV - sumT * sumV) / spread);
}

} // namespace azelin

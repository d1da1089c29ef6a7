#include "plan/RotatorMotion.h"

#include <algorithm>
#include <cmath>

namespace azelin::plan {

namespace {

constexpr double degToRad = 3.14159265358979323846 / 180;

double stepToward(double from, double to, double rate, double seconds)
{
    const double reach = rate * seconds;
    if (std::abs(to - from) <= reach)
        return to;
    return from + (to > from ? reach : -reach);
}

} // namespace

RotatorSpeeds controllerSpeeds(int rotateSpeed)
{
    return {azimuthDegreesPerSecond[std::clamp(rotateSpeed, 0, 3)], elevationDegreesPerSecond};
}

RotatorSpeeds speedsOf(double azSpeed, double elSpeed, int rotateSpeed)
{
    RotatorSpeeds speeds = controllerSpeeds(rotateSpeed);
    // Written so that no number (nan) gives the controller's rate too.
    if (azSpeed > 0 && std::isfinite(azSpeed))
        speeds.azimuth = azSpeed;
    if (elSpeed > 0 && std::isfinite(elSpeed))
        speeds.elevation = elSpeed;
    return speeds;
}

RotatorAngles turnToward(RotatorAngles from, Direction target, const RotatorSpeeds& speeds, double seconds)
{
    return {stepToward(from.az, target.az, speeds.azimuth, seconds), stepToward(from.el, target.el, speeds.elevation, seconds)};
}

double secondsToReach(RotatorAngles from, Direction target, const RotatorSpeeds& speeds)
{
    return std::max(std::abs(target.az - from.az) / speeds.azimuth, std::abs(target.el - from.el) / speeds.elevation);
}

SkyDirection antennaPointing(RotatorAngles rotator, int offset, int elOffset)
{
    SkyDirection antenna{rotator.az + offset, rotator.el + elOffset};
    if (antenna.el > 90) {
        antenna.az += 180;
        antenna.el = 180 - antenna.el;
    }
    antenna.az = std::fmod(std::fmod(antenna.az, 360) + 360, 360);
    return antenna;
}

double greatCircleDegrees(SkyDirection a, SkyDirection b)
{
    const double cosine = std::sin(a.el * degToRad) * std::sin(b.el * degToRad)
        + std::cos(a.el * degToRad) * std::cos(b.el * degToRad) * std::cos((a.az - b.az) * degToRad);
    return std::acos(std::clamp(cosine, -1.0, 1.0)) / degToRad;
}

} // namespace azelin::plan

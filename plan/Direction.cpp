#include "plan/Direction.h"

#include "plan/RotatorMotion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace azelin::plan {

namespace {

int wrap360(int degrees)
{
    const int remainder = degrees % 360;
    return remainder < 0 ? remainder + 360 : remainder;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

TGsMode gsModeFromOrdinal(int ordinal)
{
    switch (ordinal) {
    case 1: return TGsMode::gsOverlap;
    case 2: return TGsMode::gsFlip;
    case 3: return TGsMode::gsOverlapOrFlip;
    default: return TGsMode::gsNone;
    }
}

std::optional<int> wholeDegrees(double degrees)
{
    if (!std::isfinite(degrees))
        return std::nullopt;
    double rounded = std::round(degrees); // halves away from zero
    if (std::abs(degrees - std::trunc(degrees)) == 0.5)
        rounded = 2 * std::round(degrees / 2);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

int rotatorAzimuth(int azimuth, int offset)
{
    return wrap360(azimuth - offset);
}

int azimuthBetween(int a, int b)
{
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

double shorterWayRound(double degrees)
{
    double d = std::fmod(degrees, 360);
    if (d > 180)
        d -= 360;
    else if (d <= -180)
        d += 360;
    return d;
}

// The rule of antennaPointing, in whole degrees: exact, since whole degrees in give
// whole degrees out.
Direction antennaFromRotator(Direction rotator, int offset, int elOffset)
{
    const SkyDirection antenna = antennaPointing({double(rotator.az), double(rotator.el)}, offset, elOffset);
    return {wrap360(int(antenna.az)), int(antenna.el)};
}

Direction withoutElevationOffset(Direction command, int elOffset, int maxElevation)
{
    return {command.az, std::clamp(command.el - elOffset, 0, maxElevation)};
}

int parkingAzimuth(int parkingAz, int offset)
{
    const int azimuth = parkingAz - offset;
    return azimuth < 0 ? azimuth + 360 : azimuth;
}

bool crossesNorth(int aos, int max, int los)
{
    return sign(aos - max) != sign(max - los);
}

bool summaryCrossesNorth(double aosAz, double maxAz, double losAz, int offset)
{
    // Far beyond a turn the azimuth means nothing more; held there, it cannot overflow.
    const auto rotator = [offset](double azimuth) {
        return rotatorAzimuth(wholeDegrees(std::fmod(azimuth, 360.0)).value_or(0), offset);
    };
    return crossesNorth(rotator(aosAz), rotator(maxAz), rotator(losAz));
}

Direction mapForPass(Direction rotator, bool zeroPathOrbit, TGsMode mode)
{
    if (!zeroPathOrbit)
        return rotator;
    switch (mode) {
    case TGsMode::gsOverlap:
        if (rotator.az / 90 == 0)
            rotator.az += 360;
        break;
    case TGsMode::gsFlip:
        rotator.az = (rotator.az + 180) % 360;
        rotator.el = 180 - rotator.el;
        break;
    case TGsMode::gsNone:
    case TGsMode::gsOverlapOrFlip: // a pass's plan has chosen one of the two before any go-to
        break;
    }
    return rotator;
}

RotatorFrame frameOf(TGsMode mode)
{
    const bool overlap = mode == TGsMode::gsOverlap || mode == TGsMode::gsOverlapOrFlip;
    const bool layOver = mode == TGsMode::gsFlip || mode == TGsMode::gsOverlapOrFlip;
    return {overlap ? overlapRangeEnd : 360, layOver ? 180 : 90};
}

// Over the top with the azimuth all but still, the antenna sweeps through the
// zenith: no swing. Over it with the azimuth thrown a quarter turn or more, the
// antenna is turned round to point the other way.
bool isSwing(Direction from, Direction to)
{
    const bool overTheTop = (from.el > 90 && to.el < 90) || (from.el < 90 && to.el > 90);
    const int azimuthStep = std::abs(to.az - from.az);
    return azimuthStep > 180 || (overTheTop && azimuthStep >= 90);
}

bool withinDeadBand(Direction target, Direction last, int deadBand)
{
    return std::abs(target.az - last.az) < deadBand && std::abs(target.el - last.el) < deadBand;
}

} // namespace azelin::plan

#pragma once

#include "orbit/Propagator.h"
#include "parent/ElementsFile.h"
#include "plan/RotatorMotion.h"
#include "tests/app/PassPlayRig.h"
#include "tests/support/RealPasses.h"
#include "tools/gs232-sim/PositionLog.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// Whole passes with the window tracking, the parent and the rotator sped up alike,
// and where the antenna really was (gs232-sim's position log, or the rotator's
// read-backs) against where the satellite was at the same moment on the parent's
// clock.
namespace azelin::test {

inline constexpr double kMsPerDay = 86400000.0;
inline constexpr double kMeasuredFromElevation = 10;

struct Observer {
    const char* name;
    double latitude;
    double longitude;
    int heightM;
};

inline const Observer kTokyo{"Tokyo", 35.6895, 139.6917, 40};
inline const Observer kDenver{"Denver", 39.74, -104.99, 1600};
inline const Observer kSydney{"Sydney", -33.87, 151.21, 40};
// Right under one of the ISS's passes: it rises at 226° at 58139.4694 and goes over
// 89° high to 47°.
inline const Observer kUnderTheIss{"under the ISS", 34.9, 132.4, 40};
inline constexpr double kIssOverheadAosMjd = 58139.46944;

inline Station stationOf(const Observer& observer)
{
    GeodeticPosition place;
    place.Latitude = observer.latitude * kDegToRad;
    place.Longitude = observer.longitude * kDegToRad;
    place.Height = observer.heightM / 1000.0;
    return StationOf(place);
}

inline Propagator propagatorOf(const QString& satellite)
{
    return Propagator(std::get<Elements>(ReadElementSet(projectElementsFile(), satellite)));
}

inline QByteArray observerIni(const Observer& observer)
{
    return QStringLiteral("[MYQTH]\nMyIdo=%1\nMyKeido=%2\nMyTakasa=%3\n[TIMEOFFSET]\nTimeOffset=0\nChrLST=UTC\n")
        .arg(observer.latitude)
        .arg(observer.longitude)
        .arg(observer.heightM)
        .toLatin1();
}

// A position of the rotator at a moment, on the wall clock.
struct TimedPosition {
    qint64 wallMs = 0;
    plan::RotatorAngles at;
};

// The seconds a rotator standing at `from` at `start` (UT) needs at the least, at
// `speeds`, to point exactly at the satellite: the first moment at which one of the
// satellite's images in `frame` (the turn past 360°, laid over the top) lies within
// the turn of each axis. Nothing within `limitSeconds`.
inline std::optional<double> fastestReachSeconds(const Propagator& satellite, const Station& station, TDateTime start,
                                                 plan::RotatorAngles from, plan::RotatorFrame frame,
                                                 plan::RotatorSpeeds speeds, double limitSeconds = 900)
{
    for (double s = 0; s <= limitSeconds; s += 0.1) {
        const LookAngles sky = satellite.lookAt(station, start + s / 86400);
        std::vector<plan::RotatorAngles> images{{sky.Azimuth, sky.Elevation}};
        if (frame.maxEl > 90)
            images.push_back({std::fmod(sky.Azimuth + 180, 360), 180 - sky.Elevation});
        for (std::size_t i = 0, n = images.size(); i < n; ++i)
            if (images[i].az + 360 <= frame.maxAz)
                images.push_back({images[i].az + 360, images[i].el});
        for (const plan::RotatorAngles& image : images)
            if (std::abs(image.az - from.az) <= speeds.azimuth * s && std::abs(image.el - from.el) <= speeds.elevation * s)
                return s;
    }
    return std::nullopt;
}

// How far the antenna pointed from the satellite at a moment of the wall clock.
struct PointingError {
    qint64 wallMs = 0;
    double deg = 0;
    plan::SkyDirection satellite;
    plan::SkyDirection antenna;
};

class PointingRig : public PassPlayRig {
protected:
    // Simulated seconds per real second.
    double speedUp = 10;

    // Learns the parent's clock from every tick, and times the waits between ticks.
    void watchTicks()
    {
        QObject::connect(window->Loop, &TrackingLoop::readingTaken, window.get(), [this](const TickReading& reading) {
            if (!reading.time)
                return;
            const qint64 wall = QDateTime::currentMSecsSinceEpoch();
            if (reading.satelliteDir && reading.satelliteDir->el >= kMeasuredFromElevation && lastTickMs)
                longestTickGapMs = std::max(longestTickGapMs, wall - lastTickMs);
            lastTickMs = wall;
            // The parent's values were written a little before they were read: the
            // latest clock they fit is the closest to the parent's own.
            const double start = *reading.time - speedUp * double(wall) / kMsPerDay;
            parentClockStart = std::max(parentClockStart.value_or(start), start);
            if (reading.position)
                readBacks.push_back({wall, {double(reading.position->rotator.az), double(reading.position->rotator.el)}});
        });
    }

    // The parent's time (UT) at a moment of the wall clock.
    TDateTime parentTimeAt(qint64 wallMs) const { return *parentClockStart + speedUp * double(wallMs) / kMsPerDay; }

    QString positionLog() const { return scratch.file(QStringLiteral("positions.log")); }

    std::vector<TimedPosition> loggedPositions() const
    {
        std::vector<TimedPosition> positions;
        for (const sim::LoggedPosition& at : sim::readPositionLog(positionLog()))
            positions.push_back({at.time.toMSecsSinceEpoch(), {at.az, at.el}});
        return positions;
    }

    // The error of each position from `fromWallMs` on with the satellite above 10°.
    std::vector<PointingError> errorsOf(const std::vector<TimedPosition>& positions, const QString& name,
                                        const Observer& observer, qint64 fromWallMs = 0) const
    {
        const Propagator satellite = propagatorOf(name);
        const Station station = stationOf(observer);
        std::vector<PointingError> errors;
        for (const TimedPosition& p : positions) {
            if (p.wallMs < fromWallMs)
                continue;
            const LookAngles sky = satellite.lookAt(station, parentTimeAt(p.wallMs));
            if (sky.Elevation < kMeasuredFromElevation)
                continue;
            const plan::SkyDirection antenna = plan::antennaPointing(p.at, 0);
            errors.push_back({p.wallMs, plan::greatCircleDegrees(antenna, {sky.Azimuth, sky.Elevation}),
                {sky.Azimuth, sky.Elevation}, antenna});
        }
        return errors;
    }

    // The first error within `deg`: where the antenna is back on the satellite.
    static std::vector<PointingError>::const_iterator firstWithin(const std::vector<PointingError>& errors, double deg)
    {
        return std::find_if(errors.begin(), errors.end(), [deg](const PointingError& e) { return e.deg <= deg; });
    }

    static std::vector<PointingError>::const_iterator worstOf(std::vector<PointingError>::const_iterator from,
                                                              std::vector<PointingError>::const_iterator to)
    {
        return std::max_element(from, to, [](const PointingError& a, const PointingError& b) { return a.deg < b.deg; });
    }

    std::optional<TDateTime> parentClockStart;
    qint64 lastTickMs = 0;
    qint64 longestTickGapMs = 0;
    std::vector<TimedPosition> readBacks;
};

} // namespace azelin::test

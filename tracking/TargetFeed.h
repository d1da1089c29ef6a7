#pragma once

#include "orbit/DateTime.h"
#include "orbit/PassSearch.h"
#include "orbit/SunMoon.h"
#include "plan/Direction.h"
#include "tracking/ParentClock.h"
#include "tracking/TrackingEvents.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace azelin {

class RegistryReader;
class TOrbit;
class TXMLIniFile;

// What tracking follows, tick by tick: the parent program's values (its satellite,
// orbit number, clock and look angles) and whether they name a new pass, the
// parent's clock as the steady clock sees it, the satellite's predicted pass, and the
// Sun and the Moon on the parent's clock with the pass of the one followed. A body's
// pass is built from its positions and planned as a satellite's is, so one planning
// decides every go-to; its positions are worked out once a tick, and its pass only
// when it is chosen, when the pass runs out, when it rises or sets, or when the
// parent's clock goes back. It shows nothing and drives nothing: it answers the loop.
class TargetFeed {
public:
    explicit TargetFeed(const QString& registryFolder);
    ~TargetFeed();

    // The parent program's settings, read where the loop starts.
    void readSettings(TXMLIniFile& settings);
    // The observer from the parent's INI file, and the parent's registry key.
    std::optional<StartFailure> open();

    // The parent's values of a tick at the steady clock's `nowMs`, into `reading`, as
    // far as they go: a value that cannot be read throws, and the values before it
    // are kept. Then the Sun and the Moon at the parent's time.
    void read(std::int64_t nowMs, TickReading& reading);
    // The parent names a pass not predicted yet: another satellite, or a new orbit
    // number once the satellite is below the horizon. The revolution number turns at
    // the ascending node, which can pass while the satellite is up: that pass goes on
    // to its LOS command, and the next is predicted once the satellite has set.
    bool namesNewPass() const;
    // Predicts the satellite's pass from the tick's time; `fileFailure` says why the
    // elements could not be read.
    PassPrediction predictSatellitePass(std::optional<ParentFileFailure>& fileFailure);
    // The followed body's pass, when it had to be found again this tick.
    std::optional<PassPrediction> followBody();
    // A prediction to tell: the satellite's is kept for when it is followed again.
    // False when it is not the followed target's.
    bool keep(const PassPrediction& prediction);

    // A change of target, and the satellite's prediction to tell again when it is the
    // parent's satellite.
    std::optional<PassPrediction> setTarget(TrackingTarget target);
    TrackingTarget target() const { return m_target; }

    // The pass tracking follows: the parent's satellite's or the body's.
    const Pass& followedPass() const;
    // The followed target's direction at the last tick (whole degrees).
    plan::Direction followedDirection() const;
    // The same, nothing while none is known.
    std::optional<plan::Direction> followed() const;
    // A body below the horizon is not followed; the parent's satellite is followed as
    // the parent shows it, before its AOS too.
    bool targetUp() const;
    // The satellite's direction as last read; nothing while no satellite is selected.
    std::optional<plan::Direction> satellite() const;
    const QString& satelliteName() const { return Sat; }
    std::optional<plan::SkyDirection> bodyDirection(Body body) const { return body == Body::Sun ? m_sun : m_moon; }
    // UT of the parent's values the last tick read.
    TDateTime tickTime() const { return m_tickTime; }
    const ParentClock& clock() const { return m_parentClock; }
    // The orbit calculator; nothing once closed.
    const TOrbit* orbit() const { return Orbit.get(); }
    // The close steps: the registry reader and the orbit calculator are freed.
    void close();
    const QString& elementsFile() const { return OrbitalFile; }

private:
    QString readParentValue(const char* name) const;

    std::unique_ptr<RegistryReader> Reg;
    QString RegKey;
    QString ParentInifile;
    QString OrbitalFile;
    QString ParentApp;
    std::int32_t EpochRev = 0;
    std::int32_t EpochRev_P = 0;
    QString Sat;
    QString Sat_P;
    std::int32_t SatelliteAz = 0;
    std::int32_t SatelliteEl = 0;
    std::unique_ptr<TOrbit> Orbit;
    TDateTime m_tickTime = 0;
    std::optional<TDateTime> m_readTime; // the last tick's, once one read the time
    ParentClock m_parentClock;

    TrackingTarget m_target = TrackingTarget::ParentSatellite;
    std::optional<Pass> m_bodyPass; // the followed body's, once found
    TDateTime m_bodyPassFrom = 0;   // the parent's time it was found from
    bool m_bodyPassUp = false;      // the body was up then
    plan::Direction m_bodyDir;      // the followed body's direction at the last tick, whole degrees
    std::optional<plan::SkyDirection> m_sun; // at the last tick's time
    std::optional<plan::SkyDirection> m_moon;
    std::optional<PassPrediction> m_satellitePrediction; // told again when the parent's satellite is followed again
};

} // namespace azelin

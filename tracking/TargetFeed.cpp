/*
 * Turns what the parent program publishes in the registry into the direction and pass to follow,
 * for its satellite or for the sun or moon. The settings name the registry key and the files, so
 * they are read before the feed is opened. Each tick's read then stores the time, satellite and
 * body directions that the pass searches and direction queries work from. Satellite passes come
 * from the shared orbit object, body passes from a search kept until it runs out.
 */
#include "tracking/TargetFeed.h"

#include "orbit/TOrbit.h"
#include "orbit/TimeConversions.h"
#include "parent/ParentPrograms.h"
#include "parent/ParentValues.h"
#include "parent/TOrbitFiles.h"
#include "orbit/BodyPass.h"
#include "platform/RegistryReader.h"
#include "settings/SettingsAccess.h"

#include <QLocale>

namespace azelin {

namespace {

plan::SkyDirection skyOf(const LookAngles& look)
{
    return {look.Azimuth, look.Elevation};
}

plan::Direction wholeDirection(const plan::SkyDirection& sky)
{
    // An azimuth that comes out as 360 wraps to 0; where no whole degree can be had, 0 stands in.
    return {plan::wholeDegrees(sky.az).value_or(0) % 360, plan::wholeDegrees(sky.el).value_or(0)};
}

} // namespace

TargetFeed::TargetFeed(const QString& registryFolder)
    : Reg(std::make_unique<RegistryReader>(registryFolder, RegistryRoot::CurrentUser))
    , Orbit(std::make_unique<TOrbit>())
{
}

TargetFeed::~TargetFeed() = default;

void TargetFeed::close()
{
    // Reading and pass searches dereference both objects, so neither may be called after this.
    Reg.reset();
    Orbit.reset();
}

void TargetFeed::readSettings(TXMLIniFile& settings)
{
    namespace app_keys = settings::app;
    ParentApp = settings::read(settings, app_keys::App);
    ParentInifile = settings::read(settings, app_keys::Inifile);
    OrbitalFile = settings::read(settings, app_keys::Elements);
    RegKey = settings::read(settings, app_keys::RegKey);
}

std::optional<StartFailure> TargetFeed::open()
{
    if (const auto failure = SetObsPoint(*Orbit, ParentApp, ParentInifile))
        return StartFailure{StartFailure::Kind::ObserverUnreadable, failure, ParentInifile};
    Reg->closeKey();
    Reg->setRootKey(RegistryRoot::CurrentUser);
    if (!Reg->openKeyReadOnly(RegKey))
        return StartFailure{StartFailure::Kind::RegistryKeyMissing, std::nullopt, RegKey};
    return std::nullopt;
}

QString TargetFeed::readParentValue(const char* name) const
{
    return Reg->readString(QString::fromLatin1(name));
}

void TargetFeed::read(std::int64_t nowMs, TickReading& reading)
{
    namespace names = parent::value_names;
    // Stays empty until this tick's time is converted, so setTarget never starts a body search on
    // a time from an earlier tick.
    m_readTime.reset();
    const QLocale locale = QLocale::system();
    Sat = parent::satelliteName(readParentValue(names::Satellite));
    // A parent without revolutions gives 0 at every tick, which leaves the satellite's name to
    // tell a new pass.
    EpochRev = parent::publishesRevolution(ParentApp) ? parent::parentInteger(readParentValue(names::Revolution)) : 0;
    const TDateTime DT = MJDToDateTime(parent::parentMjd(readParentValue(names::MJD), locale));
    m_tickTime = DT;
    m_readTime = DT;
    m_parentClock.observe(nowMs, DT);
    reading.time = DT;
    reading.satellite = Sat;
    SatelliteAz = parent::parentAzimuth(readParentValue(names::Azimuth), locale);
    SatelliteEl = parent::parentElevation(readParentValue(names::Elevation), locale);
    reading.satelliteDir = plan::Direction{SatelliteAz, SatelliteEl};

    const GeodeticPosition& observer = Orbit->ObsPoint();
    m_sun = skyOf(lookAtBody(Body::Sun, observer, DT));
    m_moon = skyOf(lookAtBody(Body::Moon, observer, DT));
    reading.target = m_target;
    reading.sun = m_sun;
    reading.moon = m_moon;
}

bool TargetFeed::namesNewPass() const
{
    // A revolution that changes at elevation 10 is not acted on until the elevation is below 0, so
    // the pass under way is not replaced; a new name counts at once.
    return Sat != Sat_P || (EpochRev != EpochRev_P && SatelliteEl < 0);
}

PassPrediction TargetFeed::predictSatellitePass(std::optional<ParentFileFailure>& fileFailure)
{
    // Noted before the lookup can fail: a missing element file is then not tried again each tick,
    // only when namesNewPass sees another change.
    Sat_P = Sat;
    EpochRev_P = EpochRev;
    fileFailure = SetOrbitaEle(*Orbit, OrbitalFile, Sat);
    Orbit->CalcAosLos(m_tickTime);
    const Pass& found = Orbit->PassFound();
    const bool followable = !fileFailure && found.Aos.has_value();
    // The last value is the elements' age in days, given as 0 when they could not be read.
    return PassPrediction{TrackingTarget::ParentSatellite, Sat, !fileFailure, Orbit->AosAz(), Orbit->MaxAz(),
                          Orbit->MaxEl(), Orbit->LosAz(), followable, std::nullopt, found.Aos.has_value(),
                          found.Los.has_value(), fileFailure ? 0 : m_tickTime - Orbit->KeplerEle().Epoch};
}

// The pass is found again when the body rises or sets, so that the summary line says
// which.
std::optional<PassPrediction> TargetFeed::followBody()
{
    const std::optional<Body> body = bodyOf(m_target);
    if (!body || !m_sun)
        return std::nullopt;
    const TDateTime DT = m_tickTime;
    m_bodyDir = wholeDirection(*bodyDirection(*body));
    const auto runsOut = [&](const Pass& pass) { return pass.Aos ? pass.Track.back().Time : pass.SearchedUntil; };
    // The kept pass serves from its search time to its last track point, or to the end of the
    // search if no AOS was found. A clock set back before that time, or an elevation going from 0
    // to 1, searches again.
    if (m_bodyPass && DT >= m_bodyPassFrom && DT < runsOut(*m_bodyPass) && m_bodyPassUp == (m_bodyDir.el > 0))
        return std::nullopt;
    m_bodyPass = findBodyPass(*body, Orbit->ObsPoint(), DT);
    m_bodyPassFrom = DT;
    m_bodyPassUp = m_bodyDir.el > 0;
    PassPrediction found;
    found.target = m_target;
    found.elementsFound = true;
    found.aosAz = m_bodyPass->AosAz;
    found.maxAz = m_bodyPass->MaxAz;
    found.maxEl = m_bodyPass->MaxEl;
    found.losAz = m_bodyPass->LosAz;
    found.followable = targetUp();
    if (!found.followable)
        found.aos = m_bodyPass->Aos;
    return found;
}

bool TargetFeed::keep(const PassPrediction& prediction)
{
    // Kept even while a body is followed, so that setTarget can hand it back without a new search.
    if (prediction.target == TrackingTarget::ParentSatellite)
        m_satellitePrediction = prediction;
    return prediction.target == m_target;
}

std::optional<PassPrediction> TargetFeed::setTarget(TrackingTarget target)
{
    m_target = target;
    // followBody's check does not compare bodies, so without this the sun's pass could be kept for
    // the moon.
    m_bodyPass.reset();
    if (target == TrackingTarget::ParentSatellite)
        return m_satellitePrediction;
    if (m_readTime)
        return followBody();
    return std::nullopt;
}

const Pass& TargetFeed::followedPass() const
{
    if (bodyOf(m_target)) {
        // Gives the returned reference something lasting to refer to while no body pass has been
        // found.
        static const Pass none;
        return m_bodyPass ? *m_bodyPass : none;
    }
    return Orbit->PassFound();
}

plan::Direction TargetFeed::followedDirection() const
{
    return bodyOf(m_target) ? m_bodyDir : plan::Direction{SatelliteAz, SatelliteEl};
}

std::optional<plan::Direction> TargetFeed::followed() const
{
    if (bodyOf(m_target))
        return m_bodyPass ? std::optional(m_bodyDir) : std::nullopt;
    return satellite();
}

bool TargetFeed::targetUp() const
{
    // A satellite always counts as up here; a body needs a pass found and at least one whole
    // degree of elevation.
    return !bodyOf(m_target) || (m_bodyPass && m_bodyDir.el > 0);
}

std::optional<plan::Direction> TargetFeed::satellite() const
{
    if (Sat.isEmpty())
        return std::nullopt;
    return plan::Direction{SatelliteAz, SatelliteEl};
}

} // namespace azelin

#include "tools/parent-sim/ParentValues.h"

#include "orbit/TimeConversions.h"

#include <QDateTime>

namespace azelin::parentsim {

namespace {

constexpr double kMjdOfUnixEpoch = 40587.0;

} // namespace

ParentValues valuesAt(const Propagator& propagator, const Station& station, const QString& publishedName, double mjd)
{
    const LookAngles look = propagator.lookAt(station, MJDToDateTime(mjd));
    return {publishedName, look.Revolution, mjd, look.Azimuth, look.Elevation};
}

std::vector<RegFileSection> parentSections(const QString& keyPath, const ParentValues& values)
{
    return {{RegistryRoot::CurrentUser, keyPath, false, parent::parentValueTexts(values)}};
}

double simulatedMjd(double startMjd, double speed, qint64 elapsedMs)
{
    return startMjd + speed * static_cast<double>(elapsedMs) / kMsPerDay;
}

double mjdNow()
{
    return kMjdOfUnixEpoch + static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / kMsPerDay;
}

} // namespace azelin::parentsim

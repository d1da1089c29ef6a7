#include "parent/TOrbitFiles.h"

#include "parent/ElementsFile.h"
#include "parent/ObserverIni.h"

namespace azelin {

std::optional<ParentFileFailure> SetObsPoint(TOrbit& orbit, const QString& App, const QString& FileName)
{
    const auto read = ReadObserverFile(FileName, App, orbit.ObsPoint());
    if (const auto* failure = std::get_if<ParentFileFailure>(&read))
        return *failure;
    orbit.SetObserver(std::get<TObservationPoint>(read));
    return std::nullopt;
}

std::optional<ParentFileFailure> SetOrbitaEle(TOrbit& orbit, const QString& FileName, const QString& Sat)
{
    const auto read = ReadElementSet(FileName, Sat);
    if (const auto* failure = std::get_if<ParentFileFailure>(&read)) {
        orbit.SetElements(Elements());
        return *failure;
    }
    orbit.SetElements(std::get<Elements>(read));
    return std::nullopt;
}

} // namespace azelin

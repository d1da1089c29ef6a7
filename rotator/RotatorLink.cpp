#include "rotator/RotatorLink.h"

#include "rotator/RotctldLink.h"
#include "rotator/SerialLink.h"

#include <cmath>

namespace azelin {

bool RotatorLink::goToFine(plan::RotatorAngles rotator)
{
    return goTo({int(std::lround(rotator.az)), int(std::lround(rotator.el))});
}

std::unique_ptr<RotatorLink> makeRotatorLink(LinkKind kind, RotatorFailureHandler onFailure)
{
    if (kind == LinkKind::Rotctld)
        return std::make_unique<RotctldLink>(std::move(onFailure));
    return std::make_unique<SerialLink>(std::move(onFailure));
}

} // namespace azelin

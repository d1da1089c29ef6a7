#pragma once

#include "orbit/SunMoon.h"

#include <QMetaType>

#include <optional>

namespace azelin {

// What tracking follows: the satellite the parent program has selected, or the Sun
// or the Moon, which the parent never selects (the operator points at them to
// calibrate the antenna on their noise).
enum class TrackingTarget { ParentSatellite, Sun, Moon };

// The body a target is; nothing for the parent's satellite.
constexpr std::optional<Body> bodyOf(TrackingTarget target)
{
    switch (target) {
    case TrackingTarget::Sun: return Body::Sun;
    case TrackingTarget::Moon: return Body::Moon;
    case TrackingTarget::ParentSatellite: break;
    }
    return std::nullopt;
}

} // namespace azelin

Q_DECLARE_METATYPE(azelin::TrackingTarget)

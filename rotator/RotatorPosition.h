#pragma once

#include "plan/Direction.h"

#include <QMetaType>

namespace azelin {

// The rotator's position as a query brought it back.
struct RotatorPosition {
    plan::Direction antenna; // true azimuth, as the satellite's
    plan::Direction rotator; // what the controller reports, up to 450° and 180°
};

} // namespace azelin

Q_DECLARE_METATYPE(azelin::RotatorPosition)

#pragma once

#include "tracking/RotatorWatch.h"

#include <QString>

namespace azelin {

// What the watch found, in words, for the summary line, the trace, the Pass view
// and the one box a station with somebody at it gets.
QString watchAlarmText(const WatchAlarm& alarm);

// The speeds measured beside the set ones, for the Pass view; empty until the
// rotator has turned long enough to tell.
QString measuredSpeedText(std::optional<double> azimuth, std::optional<double> elevation,
                          const plan::RotatorSpeeds& set);

} // namespace azelin

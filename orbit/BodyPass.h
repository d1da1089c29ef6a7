#pragma once

#include "orbit/PassSearch.h"
#include "orbit/SunMoon.h"
#include "orbit/Station.h"

// The Sun's or the Moon's way across the sky as a pass, so that the one planning
// every satellite pass also decides every go-to of a body: the same rules for the
// stop, the ranges, the dead-band and the lead.
namespace azelin {

// How far ahead a body's rise is looked for: the Moon rises about 50 minutes later
// each day, so a day and a half always holds its next rise where it rises at all.
inline constexpr double kBodyRiseSearchDays = 1.5;
// How much of a body's time above the horizon one pass holds: a body up for hours
// (the midnight sun for days) is followed window after window, each planned on from
// where the rotator stands, and the plan's per-second track stays small.
inline constexpr double kBodyPassWindowDays = 2.0 / 24;

// The body's pass at `observer` from `from` (UT): from then when it is up, else from
// its next rise, to its set or to the end of the window; up and down as for a
// satellite (isUp, isDown). The track every minute from its first step, every second
// from a minute before it; LosAz is the azimuth of the track's last step, the set or
// the window's end. No pass (no Aos) when the body does not rise within the rise search.
Pass findBodyPass(Body body, const GeodeticPosition& observer, TDateTime from);

} // namespace azelin

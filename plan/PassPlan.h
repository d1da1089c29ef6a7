#pragma once

#include "orbit/PassSearch.h"
#include "plan/Direction.h"
#include "plan/BestPath.h"
#include "plan/Zones.h"

#include <memory>

#include <optional>
#include <vector>

// How the rotator takes a pass, decided once for the whole pass before the first
// command, so that the antenna never swings round through its stop while the
// satellite is up. Pure functions of the pass's track and the rotator's state.
namespace azelin::plan {

// What the antenna does through a pass, as the plan foresees it.
struct PointingForecast {
    double largestErrorDeg = 0;       // great circle, antenna to satellite, with the satellite above 10°
    double secondsBeyondHalfBeam = 0; // seconds more than half a beamwidth off, above 10°
};

struct PassPlan {
    // Best: each go-to from the pass's best path, for where the rotator is read
    // back. FixedRule: every command as the fixed rule maps it (a pass that crosses north is
    // driven in the overlap range or laid over), which is kept wherever it takes the
    // pass without a swing. Continuous: each command follows on from the one before
    // along the planned path, holding at an end of the range while the path is
    // beyond it. NearestToLast (no track to plan with): each command takes the azimuth
    // within the range nearest the one before.
    enum class Rule { FixedRule, Continuous, NearestToLast, Best };
    Rule rule = Rule::FixedRule;
    bool zeroPathOrbit = false; // FixedRule: whether the rule takes the pass as crossing north
    bool flipped = false;       // Continuous, flip mode: the pass laid over the top
    int reference = 0;          // Continuous, overlap mode: the rotator azimuth the first command is
                                // taken nearest to; may lie beyond 0..450 where the antenna holds
    int largestHoldError = 0;   // degrees the antenna lags while it holds at an end of its range,
                                // with the satellite 10° or more above the horizon
    std::optional<Direction> start; // the go-to of the track's first point; none without a track
    std::optional<PointingForecast> forecast; // with the rotator's speeds: what the antenna will do
    // Without a track, in overlap-or-flip mode: the mode the rotator's position says
    // it is in.
    std::optional<TGsMode> drivenMode;
    // Best: the path, shared by the copies of the plan (it is never changed), its
    // second 0 (UT), and the rotator's frame it was found in.
    std::shared_ptr<const BestPath> path;
    TDateTime pathStart = 0;
    RotatorFrame frame;
    // True directions no go-to may point the antenna into, nor turn it through: the
    // station's keep-out zones with the margin the plan keeps from them.
    Zones keepOut;
};

// The go-to that follows the satellite on from `last` (rotator terms) within
// `frame`: the satellite's position in the frame nearest `last` (`rotator` is its
// rotator azimuth 0..359 and elevation); where that would swing, `last`'s azimuth
// with the satellite's elevation on its side of the top.
Direction followOnWithin(RotatorFrame frame, Direction rotator, Direction last);

// The plan for a pass of `track` (AOS to LOS, or from now to LOS when tracking
// starts late), for a rotator turned by `offset` in `mode`. `todaysCrossing` is the
// fixed rule's crossing test of the pass summary. `readBack` is where the rotator
// stands when the satellite is already up: the plan then goes on from there.
PassPlan planPass(const std::vector<TrackPoint>& track, int offset, TGsMode mode, bool todaysCrossing,
                  std::optional<Direction> readBack);

// What is left of a track when tracking goes on with the satellite already up,
// `joined` being the parent's time (UT) and direction then: that direction, then
// the samples after it. Nothing when no sample is left.
std::vector<TrackPoint> restOfTrack(const std::vector<TrackPoint>& track, const TrackPoint& joined);

// The plan without a track (no element set): every command follows on from the
// rotator's position.
PassPlan planWithoutTrack(TGsMode mode, Direction readBack);

// The go-to for the satellite's direction in rotator terms (azimuth 0..359) under
// the plan. `reference` carries the overlap path from one command to the next: it
// starts as the plan's and is updated here.
Direction commandFor(const PassPlan& plan, TGsMode mode, Direction rotator, int& reference);

// A sample of the track in rotator terms, in whole degrees, the elevation held at
// the horizon (the go-to has no sign).
Direction rotatorDirectionOf(const TrackPoint& point, int offset);

} // namespace azelin::plan

#pragma once

#include "orbit/PassSearch.h"
#include "plan/Direction.h"
#include "plan/PassLead.h"

#include <optional>
#include <vector>

// How the rotator takes a pass, decided once for the whole pass before the first
// command, so that the antenna never swings round through its stop while the
// satellite is up. Pure functions of the pass's track and the rotator's state.
namespace azelin::plan {

struct PassPlan {
    // FixedRule: every command as the fixed rule maps it (a pass that crosses north is
    // driven in the overlap range or laid over), which is kept wherever it takes the
    // pass without a swing. Continuous: each command follows on from the one before
    // along the planned path, holding at an end of the range while the path is
    // beyond it. NearestToLast (no track to plan with): each command takes the azimuth
    // within the range nearest the one before.
    enum class Rule { FixedRule, Continuous, NearestToLast };
    Rule rule = Rule::FixedRule;
    bool zeroPathOrbit = false; // FixedRule: whether the rule takes the pass as crossing north
    bool flipped = false;       // Continuous, flip mode: the pass laid over the top
    int reference = 0;          // Continuous, overlap mode: the rotator azimuth the first command is
                                // taken nearest to; may lie beyond 0..450 where the antenna holds
    int largestHoldError = 0;   // degrees the antenna lags while it holds at an end of its range,
                                // with the satellite 10° or more above the horizon
    std::optional<Direction> start; // the go-to of the track's first point; none without a track
    Lead lead;                      // none: each go-to for the live direction
    std::optional<PointingForecast> forecast; // with the rotator's speeds: what the antenna will do
    // The mode the pass is driven in, where the set mode leaves the choice to the
    // plan (overlap or flip, whichever points better); and what the other would do.
    std::optional<TGsMode> drivenMode;
    struct Alternative {
        TGsMode mode = TGsMode::gsNone;
        PointingForecast forecast;
        int largestHoldError = 0; // degrees
    };
    std::optional<Alternative> alternative;
};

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

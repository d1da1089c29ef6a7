#pragma once

#include "orbit/PassSearch.h"
#include "plan/Direction.h"
#include "plan/PassPlan.h"
#include "plan/PassPointing.h"
#include "plan/RotatorMotion.h"

#include <optional>
#include <vector>

// What the rotator will do through the coming pass, worked out before it starts:
// the go-to commands the driver will send, the mode the pass is driven in and why,
// the time to turn to the first command, and where the antenna holds or swings.
namespace azelin::plan {

// The settings that decide the rotator's commands.
struct PreviewSettings {
    TGsMode mode = TGsMode::gsNone;
    int offset = 0;      // degrees, antenna azimuth = rotator azimuth + offset
    int elOffset = 0;    // degrees, antenna elevation = rotator elevation + elOffset
    int rotateSpeed = 1; // 0..3, "X1".."X4"
    int deadBand = 0;    // degrees
    RotatorSpeeds speeds = controllerSpeeds(1); // what the plan times its lead by
    double halfBeamDeg = 15;                    // half the antenna's beamwidth
    double goToStep = 1;  // degrees: the finest go-to the link takes (whole degrees, or tenths)
    int stepSeconds = 60; // the go-tos listed: at the track's minute steps, or every so many seconds
};


// What a pass is planned with, from the settings: the one way from one to the other,
// for the driver, the preview and the bench alike.
PassSetup passSetupOf(const PreviewSettings& settings);

// How the pass is driven: in the plain range, through the overlap, or laid over.
enum class DriveMode { Normal, Overlap, Flip };

// Two samples of the track, one either side of the rotator's stop: true azimuths.
struct StopCrossing {
    int before = 0;
    int after = 0;
    friend bool operator==(const StopCrossing&, const StopCrossing&) = default;
};

// Why the pass is driven in its mode, as a kind with its figures; the words are
// made where the preview is shown.
struct PlanReason {
    enum class Kind {
        NothingLeft,  // the pass is over by the time tracking goes on: no command
        WithinRange,  // every command lies within rotatorLow..rotatorHigh
        SwingsAtStop, // driven in the plain range across the stop: the antenna swings round
    };
    Kind kind = Kind::NothingLeft;
    // Where the pass crosses the rotator's stop, by the rule the driver takes the pass
    // by; none when it stays clear of it.
    std::optional<StopCrossing> crossing;
    // WithinRange: the rotator azimuths of the commands, only those past 360 where
    // the pass uses the overlap range.
    int rotatorLow = 0;
    int rotatorHigh = 0;
    friend bool operator==(const PlanReason&, const PlanReason&) = default;
};

struct PlannedCommand {
    TDateTime time = 0; // UT
    Direction command;
};

// Part of the pass where the antenna stands at an end of its range.
struct Hold {
    TDateTime from = 0; // UT
    TDateTime to = 0;
    int maxErrorDeg = 0; // largest azimuth between antenna and satellite
};

// A command that turns the antenna round through its stop.
struct Swing {
    TDateTime time = 0; // UT
    int elevation = 0;  // the satellite's, degrees
};

struct PassPreview {
    bool hasPass = false; // false: no pass in the searched window, nothing else is set
    DriveMode mode = DriveMode::Normal;
    PlanReason reason;
    TDateTime aos = 0;
    TDateTime los = 0;         // the last step of the track
    double slewSeconds = 0;    // from the rotator's position to the first command
    std::vector<Hold> holds;
    std::vector<Swing> swings;
    std::vector<PlannedCommand> commands; // the go-tos in order, one a step, lead included
    // What the plan foresees with the rotator's speeds: the largest great-circle
    // error above 10° (on a best path, its exact value) and the seconds beyond half
    // a beamwidth.
    double predictedMaxErrorDeg = 0;
    double secondsBeyondHalfBeam = 0;
    // Where the plan's path takes the antenna through the zenith (UT), the elevation
    // going on past 90° at one azimuth, and whether it turns past 360°: as the
    // plan says, not as the commands look.
    std::vector<TDateTime> zenithCrossings;
    bool usesOverlap = false;
};

// The preview of `pass` as the driver takes it with tracking switched on before
// AOS, or, given `joined` (the parent's time, UT, and the satellite's direction,
// up), switched on then: the rest of the pass planned on from the rotator's
// `readBack`, as the tracking loop does. The slew runs from `readBack`, or from the
// first command when there is none.
PassPreview previewPass(const Pass& pass, const PreviewSettings& settings, std::optional<Direction> readBack,
                        std::optional<TrackPoint> joined = std::nullopt);

// The same for the plan in force, as the driver made it when tracking went on: what
// it sends, without planning the pass a second time.
PassPreview previewPlanned(const Pass& pass, const PassPlan& plan, const PreviewSettings& settings,
                           std::optional<Direction> readBack, std::optional<TrackPoint> joined = std::nullopt);

// Whether the antenna, starting to turn at `now` (UT), stands at the first command by AOS.
bool reachesAosInTime(const PassPreview& preview, TDateTime now);

} // namespace azelin::plan

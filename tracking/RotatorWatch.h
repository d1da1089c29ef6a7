#pragma once

#include "plan/Direction.h"
#include "plan/RotatorMotion.h"
#include "tracking/AxisSpeedEstimate.h"

#include <array>
#include <optional>
#include <vector>

namespace azelin {

enum class RotatorAxis { Azimuth, Elevation };

// What the watch finds a rotator doing that it was not told to.
struct WatchAlarm {
    enum class Kind {
        Stall,    // told to move, its read-back has not changed for the stall time
        WrongWay, // moving away from its go-to on two reads in a row
        AtStop,   // holding at the end of a range the plan goes beyond
        Behind,   // further off the target than the plan foresaw, for a while
        Jump,     // moved between two reads further than it can turn
    };
    Kind kind = Kind::Stall;
    RotatorAxis axis = RotatorAxis::Azimuth; // Behind: the antenna as a whole, told as azimuth
    int at = 0;   // Stall, WrongWay: where the axis stands; AtStop: the end it holds at; Jump: where it
                  // now stands; Behind: degrees beyond the plan's own error
    int from = 0; // Jump: where it stood at the read before; otherwise where it stands
    friend bool operator==(const WatchAlarm&, const WatchAlarm&) = default;
};

// A stall or a wrong turn ends the pass's tracking: the rotator is stopped before
// it burns its motor or points ever further away.
bool stopsTracking(WatchAlarm::Kind kind);

struct WatchSetup {
    plan::RotatorSpeeds speeds; // as the settings give them: what the axes can turn at most
    int deadBand = 0;           // degrees
    double stallSeconds = 3;
    int offset = 0;   // antenna azimuth = rotator azimuth + offset
    int elOffset = 0; // antenna elevation = rotator elevation + elOffset
};

// One tick, in the rotator's own degrees (azimuth up to 450, elevation up to 180).
struct WatchReading {
    double seconds = 0;                          // of a steady clock
    std::optional<plan::Direction> readBack;     // nothing: the query failed or the line is being reopened
    std::optional<plan::Direction> goTo;         // in force since the read before; nothing: none is
    std::optional<plan::RotatorAngles> expected; // where the plan's own model of the rotator stands now
    std::optional<plan::SkyDirection> target;    // the satellite's true direction now
};

struct WatchVerdict {
    std::vector<WatchAlarm> alarms;         // found at this tick, each told once
    std::optional<double> errorDeg;         // great circle, the antenna as read back to the target
    std::optional<double> forecastErrorDeg; // the same for where the plan's model stands
    bool behind = false;
};

// Watches the rotator tick by tick, from its read-backs against what it was told
// and what the plan expected, and measures the axes' speeds on the way. Plain
// values in, alarms out; the words are chosen where they are shown.
class RotatorWatch {
public:
    explicit RotatorWatch(const WatchSetup& setup) : m_setup(setup) {}

    WatchVerdict observe(const WatchReading& reading);
    // A new pass, or tracking taken up afresh: what was seen before counts no more.
    // The measured speeds are kept: the rotator is the same.
    void newPass();

    // Degrees per second measured while the axis turned at full speed; nothing until
    // it has turned long enough.
    std::optional<double> measuredSpeed(RotatorAxis axis) const;

    // Beyond this the antenna counts as behind the plan, for this long.
    static constexpr double behindMarginDeg = 2;
    static constexpr double behindSeconds = 5;
    // Degrees beyond the dead-band a go-to must lie from the read-back for the axis
    // to be told to move; within it a rotator may rest a degree short.
    static constexpr int moveMarginDeg = 2;

private:
    struct AxisState {
        std::optional<int> last; // the read before, and when
        double lastSeconds = 0;
        bool gap = false;        // reads were missed since `last`
        std::optional<int> held; // asked to move, standing at this since `heldSince`
        double heldSince = 0;
        int awayReads = 0;
        bool turning = false; // the interval before turned toward the go-to, told to
        bool stallTold = false;
        bool wrongWayTold = false;
        bool atStopTold = false;
        int stillAtEnd = 0; // reads in a row standing at a short range's end, told past it
        AxisSpeedEstimate speed;
    };

    // The end of a range shorter than the settings say that the axis stands at, told
    // past it; nothing when it does not.
    std::optional<int> shortRangeEndAt(RotatorAxis axis, int value, std::optional<int> goTo) const;
    void observeAxis(RotatorAxis axis, int value, std::optional<int> goTo, std::optional<bool> modelMoving, bool otherAtEnd,
                     double now,
                     std::vector<WatchAlarm>& alarms);
    bool toldToMove(int value, std::optional<int> goTo) const;
    double topSpeed(RotatorAxis axis) const;
    void observeError(const WatchReading& reading, WatchVerdict& verdict);

    AxisState& state(RotatorAxis axis) { return m_axes[std::size_t(axis)]; }
    const AxisState& state(RotatorAxis axis) const { return m_axes[std::size_t(axis)]; }

    WatchSetup m_setup;
    std::array<AxisState, 2> m_axes;
    std::optional<plan::RotatorAngles> m_lastExpected;
    std::optional<double> m_behindSince;
    bool m_behindTold = false;
};

// The rotator kind to plan the rest of the pass with once the controller has been
// found holding at a short range's end: without the overlap when it holds at 360°,
// without the flip when it holds at 90°; any other alarm leaves the mode.
plan::TGsMode modeWithinShownRange(plan::TGsMode mode, const WatchAlarm& alarm);

// Whether a measured speed differs from the one set by more than the plan can bear.
bool speedDisagrees(double measured, double set);

} // namespace azelin

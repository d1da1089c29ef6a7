#pragma once

#include "tracking/PassRecord.h"
#include "tracking/RotatorWatch.h"

#include <optional>
#include <vector>

namespace azelin {

class PassRecorder;

// One tick of a tracked pass, in the values the loop has at hand.
struct WatchedTick {
    double seconds = 0; // of the clock the pass runs on: steady, the parent's where it runs fast
    TDateTime utc = 0;        // the parent's time of the tick
    plan::SkyDirection target;               // true direction
    std::optional<plan::Direction> goTo;     // in force since the tick before, rotator terms
    std::optional<plan::Direction> readBack; // rotator terms; nothing: the query failed
    PassHolder heldBy = PassHolder::Program;
};

// The pass's error over time, for its picture: measured from the read-back, and as the
// plan's own model of the rotator foresaw it, with the alarms where they came.
struct ErrorTrace {
    QString target;
    double halfBeamDeg = 15;
    struct Point {
        TDateTime utc = 0;
        std::optional<double> measuredDeg;
        std::optional<double> forecastDeg;
    };
    std::vector<Point> points;
    struct Alarm {
        TDateTime utc = 0;
        WatchAlarm alarm;
    };
    std::vector<Alarm> alarms;
};

// The watch over one tracked pass at a time: each tick's read-back judged against the
// go-to in force and the plan's model of the rotator run on the go-tos sent (the
// model taken up again from where the rotator stands after a jump), a row in the
// pass's record, and the error trace of this pass and the last. What to do about an
// alarm is the caller's.
class WatchedPass {
public:
    // recorder: where the passes are recorded; none keeps no record.
    WatchedPass(const WatchSetup& setup, PassRecorder* recorder);

    void begin(const PassRecordStart& start);
    // The alarms and errors of the tick; nothing happens without a pass begun.
    WatchVerdict tick(const WatchedTick& tick);
    // The pass's record is closed and its trace becomes the last one.
    void end(PassRecordEnd why);

    const std::optional<ErrorTrace>& current() const { return m_current; }
    const std::optional<ErrorTrace>& last() const { return m_last; }
    // The last pass's trace from a watch set up before, shown until this one ends a pass.
    void keepLast(const ErrorTrace& trace) { m_last = trace; }
    std::optional<double> measuredSpeed(RotatorAxis axis) const { return m_watch.measuredSpeed(axis); }

private:
    WatchSetup m_setup;
    PassRecorder* m_recorder;
    RotatorWatch m_watch;
    std::optional<ErrorTrace> m_current;
    std::optional<ErrorTrace> m_last;
    std::optional<plan::RotatorAngles> m_expected; // the plan's model of the rotator
    double m_lastSeconds = 0;
};

} // namespace azelin

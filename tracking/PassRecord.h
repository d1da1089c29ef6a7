#pragma once

#include "orbit/DateTime.h"
#include "plan/Direction.h"
#include "plan/PassPlan.h"
#include "plan/RotatorMotion.h"
#include "tracking/RotatorWatch.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The record of a tracked pass, as text: one CSV file per pass, a row per tick, and a
// row per pass in the folder's index. Pure values and text, so that what a pass left
// behind can be read back the way it was written.
namespace azelin {

// Who held the pass at a tick: the program's go-tos, or the controller's own table.
enum class PassHolder { Program, Controller };

// Why a pass's record ends.
enum class PassRecordEnd { Los, Stopped, TargetChanged, TrackingOff, Closed };

struct PassRecordStart {
    QString target;   // the satellite's or the body's name
    TDateTime aos = 0; // UT
    TDateTime los = 0;
    double halfBeamDeg = 15;
    std::optional<plan::PointingForecast> forecast; // what the plan foresaw
};

struct PassRecordRow {
    TDateTime utc = 0;
    plan::SkyDirection target;
    std::optional<plan::Direction> goTo;     // the go-to in force, rotator terms
    std::optional<plan::Direction> readBack; // rotator terms; nothing: the query failed
    std::optional<double> errorDeg;          // great circle, antenna to target
    PassHolder heldBy = PassHolder::Program;
};

// What the pass came to, from its rows, as the forecast counts it: above 10°.
class PassRecordSummary {
public:
    explicit PassRecordSummary(const PassRecordStart& start) : m_start(start) {}
    void add(const PassRecordRow& row);
    void alarm(WatchAlarm::Kind kind);

    const PassRecordStart& start() const { return m_start; }
    double highestElevation() const { return m_highestElevation; }
    double largestErrorDeg() const { return m_largestErrorDeg; }
    double secondsBeyondHalfBeam() const { return m_secondsBeyondHalfBeam; }
    const std::vector<WatchAlarm::Kind>& alarms() const { return m_alarms; }

    static constexpr double countedAboveDeg = 10;

private:
    PassRecordStart m_start;
    double m_highestElevation = -90;
    double m_largestErrorDeg = 0;
    double m_secondsBeyondHalfBeam = 0;
    std::optional<TDateTime> m_lastRow;
    std::vector<WatchAlarm::Kind> m_alarms;
};

// "20270103-184210-ISS.csv": the AOS in UT and the target, the name made safe for
// any file system (no separators, reserved characters or trailing dots).
QString passFileName(const QString& target, TDateTime aos);
// The target's name as a part of a file name.
QString safeFileNamePart(const QString& name);

// The lines of a pass's file, each ending in a line feed.
QByteArray passFileHeader();
QByteArray passFileRow(const PassRecordRow& row);
// The lines of the folder's index of passes.
QByteArray passIndexHeader();
QByteArray passIndexRow(const PassRecordSummary& summary, PassRecordEnd end, const QString& fileName);

// UT as "2027-01-03T18:42:10Z", to the second.
QString utcText(TDateTime utc);

} // namespace azelin

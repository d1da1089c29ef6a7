#pragma once

#include "plan/PassPreview.h"
#include "rotator/RotatorSettings.h"
#include "tracking/PassRecord.h"
#include "tracking/WatchedPass.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace azelin {

class PassRecorder;

// The watch over the passes tracking follows: which pass is watched, its record in
// the folder beside the settings file and its error trace, the speeds measured, and
// the range a controller has been found to hold short of what the settings say. A
// pass planned again (after a jump, at a short range's end, with the line back) goes
// on in the same record; another pass begins its own.
class PassWatch : public QObject {
    Q_OBJECT
public:
    explicit PassWatch(const QString& settingsFile, QObject* parent = nullptr);
    ~PassWatch() override;

    // The loop starts with these settings: the pass in hand, if any, ends as Closed,
    // and the range shown is forgotten, as the link opens afresh.
    void configure(const RotatorSettings& settings, int keep);

    // Tracking's plan of the pass `start` tells of came: watched from now on.
    void planned(const PassRecordStart& start);
    bool watching() const { return m_pass && m_pass->current().has_value(); }
    // The tick's alarms and errors; nothing while no pass is watched. Its seconds are
    // of the clock the pass runs on.
    WatchVerdict tick(const WatchedTick& tick);
    void end(PassRecordEnd why);

    // The controller holds at a short range's end: the mode the rest is planned in,
    // from `mode`, the one the link drives.
    plan::TGsMode narrow(const WatchAlarm& alarm, plan::TGsMode mode);
    const std::optional<plan::TGsMode>& withinRange() const { return m_withinRange; }

    std::optional<ErrorTrace> current() const;
    std::optional<ErrorTrace> last() const;
    std::optional<double> measuredSpeed(RotatorAxis axis) const;
    QString folder() const;

signals:
    // The record could not be written (a full or read-only disk): told once, until a
    // pass is recorded whole again. Tracking goes on.
    void recordLost(const QString& path, const QString& reason);

private:
    QString m_settingsFile;
    int m_keep = 0;
    std::unique_ptr<PassRecorder> m_recorder;
    std::optional<WatchedPass> m_pass;
    TDateTime m_aos = 0; // of the pass watched
    double m_lastSeconds = 0; // the last tick's time
    std::optional<plan::TGsMode> m_withinRange;
};

// The loop's settings as the watch takes them.
WatchSetup watchSetupOf(const RotatorSettings& settings);

} // namespace azelin

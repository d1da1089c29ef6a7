#pragma once

#include "tracking/PassRecord.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

namespace azelin {

class PassRecordWriter;

// Keeps the record of every tracked pass in the folder "passes" beside the settings
// file: a CSV file per pass with a row per tick, and a row per pass in passes.csv,
// the last `keep` passes' files kept. The files are written on a thread of the
// recorder's own, so that a slow or full disk never holds a tick or the window; a
// record that cannot be written is lost, told once, and tracking goes on.
class PassRecorder : public QObject {
    Q_OBJECT
public:
    PassRecorder(const QString& settingsFile, int keep, QObject* parent = nullptr);
    // A pass in hand is closed as the program closes; the writes queued are done
    // first.
    ~PassRecorder() override;

    static QString folderBeside(const QString& settingsFile);
    QString folder() const { return m_folder; }

    // A new pass's record; one still open is ended first, as Closed.
    void begin(const PassRecordStart& start);
    void add(const PassRecordRow& row);
    void alarm(WatchAlarm::Kind kind);
    void end(PassRecordEnd why);
    bool recording() const { return m_recording; }
    // Runs `done` on the recorder's thread once every write asked for before has been
    // made and its outcome told.
    void afterWrites(std::function<void()> done);

signals:
    // The record could not be written: told once, until a pass is recorded whole again.
    void recordLost(const QString& path, const QString& reason);
    // A pass's record is complete: its file and its row in the index.
    void passRecorded(const QString& path);

private:
    QString m_folder;
    QThread m_thread;
    PassRecordWriter* m_writer = nullptr; // lives on m_thread, deleted when it ends
    bool m_recording = false;
};

} // namespace azelin

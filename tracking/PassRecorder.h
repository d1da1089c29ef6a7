#pragma once

#include "tracking/PassRecord.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

namespace azelin {

class PassRecordWriter;

// Keeps the record of every tracked pass in the folder "passes" beside the settings
// file: a CSV file per pass with a row per tick, and a row per pass in passes.csv,
// the last `keep` passes' files kept. The files are written on a thread of the
// recorder's own, so that a slow or full disk never holds a tick or the window; a
// record that cannot be written is lost, told once, and tracking goes on. What is
// asked and what came of it cross between the threads under the recorder's own
// mutex, never inside Qt's queued events.
class PassRecorder : public QObject {
    Q_OBJECT
public:
    PassRecorder(const QString& settingsFile, int keep, QObject* parent = nullptr);
    // A pass in hand is closed as the program closes; the writes asked for are made
    // first.
    ~PassRecorder() override;

    static QString folderBeside(const QString& settingsFile);
    QString folder() const { return m_folder; }

    // A new pass's record; one still open is ended first, as Closed.
    void begin(const PassRecordStart& start);
    void add(const PassRecordRow& row);
    void alarm(WatchAlarm::Kind kind);
    void end(PassRecordEnd why);
    // Runs `done` on the recorder's thread once every write asked for before has been
    // made and its outcome told.
    void afterWrites(std::function<void()> done);

signals:
    // The record could not be written: told once, until a pass is recorded whole again.
    void recordLost(const QString& path, const QString& reason);
    // A pass's record is complete: its file and its row in the index.
    void passRecorded(const QString& path);
    // For the writer's thread: jobs are waiting. Connected once, before the thread
    // starts, so that a wake from this thread carries nothing made here.
    void wakeRequested();
    // For this thread: outcomes are waiting.
    void outcomesReady();

private:
    struct Marker {
        std::uint64_t id = 0;
    };
    struct Quit {};
    using Job = std::variant<PassRecordStart, PassRecordRow, WatchAlarm::Kind, PassRecordEnd, Marker, Quit>;
    struct Lost {
        QString path;
        QString reason;
    };
    struct Recorded {
        QString path;
    };
    using Outcome = std::variant<Lost, Recorded, Marker>;

    void post(Job job);
    void drain(); // the writer's thread
    void takeOutcomes();

    QString m_folder;
    QThread m_thread;
    QObject* m_worker = nullptr; // lives on m_thread: the writer's thread's end of the wake
    bool m_recording = false;
    std::uint64_t m_lastMarker = 0;
    std::map<std::uint64_t, std::function<void()>> m_afterWrites;

    // A standard mutex, which the thread sanitizer sees through.
    std::mutex m_mutex;
    std::deque<Job> m_jobs;         // under m_mutex
    bool m_draining = false;        // under m_mutex: a drain is on its way
    std::deque<Outcome> m_outcomes; // under m_mutex
    // The writer's thread only, from its start until Quit.
    std::unique_ptr<PassRecordWriter> m_writer;
};

} // namespace azelin

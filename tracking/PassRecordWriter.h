#pragma once

#include "tracking/PassRecord.h"

#include <QFile>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace azelin {

// The pass record's files, written on the recorder's thread: every call comes queued
// from the recorder, in order. A write that fails (a full disk, a folder that cannot
// be written) loses the pass's record, told once, and nothing else.
class PassRecordWriter : public QObject {
    Q_OBJECT
public:
    PassRecordWriter(const QString& folder, int keep) : m_folder(folder), m_keep(keep) {}

    void begin(const PassRecordStart& start);
    void add(const PassRecordRow& row);
    void alarm(WatchAlarm::Kind kind);
    void end(PassRecordEnd why);

    static constexpr const char* indexName = "passes.csv";

signals:
    void recordLost(const QString& path, const QString& reason);
    void passRecorded(const QString& path);

private:
    bool write(QFile& file, const QByteArray& bytes);
    void lose(const QString& path, const QString& reason);
    void appendToIndex(const QByteArray& row);
    void removeOldPasses();
    QString freeName(const QString& name) const;

    QString m_folder;
    int m_keep;
    std::unique_ptr<QFile> m_file; // the pass's; none once its record is lost
    std::optional<PassRecordSummary> m_summary;
    bool m_lostTold = false;
};

} // namespace azelin

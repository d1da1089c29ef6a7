#pragma once

#include "tracking/PassRecord.h"

#include <QFile>
#include <QString>

#include <memory>
#include <utility>
#include <optional>
#include <variant>
#include <vector>

namespace azelin {

// The pass record's files, written on the recorder's thread, one call after another in
// the order the recorder was asked. A write that fails (a full disk, a folder that
// cannot be written) loses the pass's record, told once, and nothing else.
class PassRecordWriter {
public:
    struct Lost {
        QString path;
        QString reason;
    };
    struct Recorded {
        QString path; // the pass's file, written whole, with its row in the index
    };
    using Outcome = std::variant<Lost, Recorded>;

    PassRecordWriter(const QString& folder, int keep) : m_folder(folder), m_keep(keep) {}

    void begin(const PassRecordStart& start);
    void add(const PassRecordRow& row);
    void alarm(WatchAlarm::Kind kind);
    void end(PassRecordEnd why);
    // What came of the calls since the last take, in order.
    std::vector<Outcome> takeOutcomes() { return std::exchange(m_outcomes, {}); }

    static constexpr const char* indexName = "passes.csv";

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
    std::vector<Outcome> m_outcomes;
};

} // namespace azelin

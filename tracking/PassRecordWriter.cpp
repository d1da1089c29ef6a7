#include "tracking/PassRecordWriter.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace azelin {

void PassRecordWriter::begin(const PassRecordStart& start)
{
    m_summary.emplace(start);
    // A folder that cannot be made shows in the file's own failure to open.
    QDir().mkpath(m_folder);
    m_file = std::make_unique<QFile>(QDir(m_folder).filePath(freeName(passFileName(start.target, start.aos))));
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        lose(m_file->fileName(), m_file->errorString());
        m_file.reset();
        return;
    }
    write(*m_file, passFileHeader());
}

void PassRecordWriter::add(const PassRecordRow& row)
{
    if (!m_summary)
        return;
    m_summary->add(row);
    if (m_file)
        write(*m_file, passFileRow(row));
}

void PassRecordWriter::alarm(WatchAlarm::Kind kind)
{
    if (m_summary)
        m_summary->alarm(kind);
}

void PassRecordWriter::end(PassRecordEnd why)
{
    if (!m_summary)
        return;
    const bool whole = m_file != nullptr;
    const QString path = whole ? m_file->fileName() : QString();
    if (m_file)
        m_file->close();
    m_file.reset();
    appendToIndex(passIndexRow(*m_summary, why, QFileInfo(path).fileName()));
    m_summary.reset();
    removeOldPasses();
    if (whole && !path.isEmpty()) {
        // Recorded whole again: the next loss is news.
        m_lostTold = false;
        m_outcomes.push_back(Recorded{.path = path});
    }
}

// Each row goes to the disk at once, so a program that dies loses at most the tick
// in hand; a short write is a full disk.
bool PassRecordWriter::write(QFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    const QString reason = file.errorString();
    const QString path = file.fileName();
    if (&file == m_file.get())
        m_file.reset();
    lose(path, reason);
    return false;
}

void PassRecordWriter::lose(const QString& path, const QString& reason)
{
    if (m_lostTold)
        return;
    m_lostTold = true;
    m_outcomes.push_back(Lost{.path = path, .reason = reason});
}

void PassRecordWriter::appendToIndex(const QByteArray& row)
{
    QFile index(QDir(m_folder).filePath(QString::fromLatin1(indexName)));
    const bool isNew = !index.exists() || index.size() == 0;
    if (!index.open(QIODevice::WriteOnly | QIODevice::Append)) {
        lose(index.fileName(), index.errorString());
        return;
    }
    if (isNew && !write(index, passIndexHeader()))
        return;
    write(index, row);
}

// The passes' files are named from their AOS first, so their names sort by time.
void PassRecordWriter::removeOldPasses()
{
    QDir folder(m_folder);
    QStringList passes = folder.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    passes.removeAll(QString::fromLatin1(indexName));
    const qsizetype surplus = passes.size() - std::max(1, m_keep);
    for (qsizetype i = 0; i < surplus; ++i)
        folder.remove(passes[i]);
}

// A pass tracked again after a stop (the same AOS and target) gets a file of its own.
QString PassRecordWriter::freeName(const QString& name) const
{
    const QDir folder(m_folder);
    QString candidate = name;
    for (int n = 2; folder.exists(candidate); ++n)
        candidate = name.chopped(4) + u'-' + QString::number(n) + QStringLiteral(".csv");
    return candidate;
}

} // namespace azelin

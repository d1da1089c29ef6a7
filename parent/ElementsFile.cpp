#include "parent/ElementsFile.h"

#include "parent/ElementLines.h"

#include "platform/BoundedFileRead.h"

#include <QFileInfo>
#include <QList>

namespace azelin {

namespace {

// Drops blanks and control characters (every byte up to the space) at both ends.
QByteArrayView trimmed(QByteArrayView line)
{
    while (!line.isEmpty() && static_cast<unsigned char>(line.front()) <= ' ')
        line = line.sliced(1);
    while (!line.isEmpty() && static_cast<unsigned char>(line.back()) <= ' ')
        line.chop(1);
    return line;
}

QByteArray withoutLineEnd(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

std::variant<ElementLinePair, ParentFileFailure> FindElementLines(const QString& fileName, const QString& sat)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return ParentFileFailure::FileMissing;
    if (info.isDir())
        return ParentFileFailure::IsFolder;

    const auto read = readBoundedFile(fileName);
    if (const auto* failure = std::get_if<FileReadFailure>(&read))
        return *failure == FileReadFailure::TooLarge ? ParentFileFailure::TooLarge : ParentFileFailure::ReadError;
    const QByteArray& contents = std::get<QByteArray>(read);

    const QByteArray name = sat.toUtf8();
    const QList<QByteArray> lines = contents.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (trimmed(lines[i]) != name)
            continue;
        // Past the end of the file the lines read as empty.
        ElementLinePair pair;
        pair.line1 = i + 1 < lines.size() ? withoutLineEnd(lines[i + 1]) : QByteArray();
        pair.line2 = i + 2 < lines.size() ? withoutLineEnd(lines[i + 2]) : QByteArray();
        if (pair.line1.isEmpty() || pair.line2.isEmpty())
            return ParentFileFailure::InvalidFormat;
        return pair;
    }
    return ParentFileFailure::InvalidFormat;
}

std::variant<Elements, ParentFileFailure> ReadElementSet(const QString& fileName, const QString& sat)
{
    const auto found = FindElementLines(fileName, sat);
    if (const auto* failure = std::get_if<ParentFileFailure>(&found))
        return *failure;
    const ElementLinePair& pair = std::get<ElementLinePair>(found);
    if (!ChecksumHolds(pair.line1))
        return ParentFileFailure::Line1Checksum;
    if (!ChecksumHolds(pair.line2))
        return ParentFileFailure::Line2Checksum;
    const std::optional<Elements> set = ConvertElementLines(pair.line1, pair.line2);
    if (!set)
        return ParentFileFailure::BadFields;
    if (!OrbitClearsTheEarth(*set))
        return ParentFileFailure::NoOrbit;
    return *set;
}

} // namespace azelin

#include "parent/ElementsFile.h"

#include <QFile>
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

ElementLinesResult FindElementLines(const QString& fileName, const QString& sat)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir())
        return {ElementsLookup::FileMissing, {}, {}};

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {ElementsLookup::ReadError, {}, {}};
    const QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {ElementsLookup::ReadError, {}, {}};
    file.close();

    const QByteArray name = sat.toUtf8();
    const QList<QByteArray> lines = contents.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (trimmed(lines[i]) != name)
            continue;
        // Past the end of the file the lines read as empty.
        ElementLinesResult result;
        result.line1 = i + 1 < lines.size() ? withoutLineEnd(lines[i + 1]) : QByteArray();
        result.line2 = i + 2 < lines.size() ? withoutLineEnd(lines[i + 2]) : QByteArray();
        result.status = result.line1.isEmpty() || result.line2.isEmpty() ? ElementsLookup::InvalidFormat
                                                                         : ElementsLookup::Found;
        return result;
    }
    return {ElementsLookup::InvalidFormat, {}, {}};
}

} // namespace azelin

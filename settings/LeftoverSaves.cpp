#include "settings/LeftoverSaves.h"

#include "settings/XmlDocumentFile.h"
#include "platform/AzelinError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace azelin {

namespace {

// The six characters the save's temporary file takes in place of its "XXXXXX".
constexpr qsizetype uniquePartLength = 6;

bool isLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// A killed save leaves its file cut short; a whole document under such a name is more
// likely a copy the user made ("azelin.xml.backup" fits the name too), and is kept.
bool isWholeDocument(const QString& fileName)
{
    try {
        xml_document_file::load(fileName);
        return true;
    } catch (const AzelinError&) {
        return false;
    }
}

} // namespace

bool isLeftoverSaveName(const QString& settingsFileName, const QString& name)
{
    const QString stem = settingsFileName + u'.';
    if (settingsFileName.isEmpty() || name.size() != stem.size() + uniquePartLength || !name.startsWith(stem))
        return false;
    const QStringView unique = QStringView(name).mid(stem.size());
    return std::all_of(unique.begin(), unique.end(), isLetterOrDigit);
}

QStringList removeLeftoverSaves(const QString& settingsFile)
{
    const QFileInfo file(settingsFile);
    const QString fileName = file.fileName();
    QStringList removed;
    // Files only, and no symbolic links: a link of that name is somebody's, not a save's.
    const QFileInfoList candidates = file.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& candidate : candidates) {
        if (isLeftoverSaveName(fileName, candidate.fileName()) && !isWholeDocument(candidate.absoluteFilePath())
            && QFile::remove(candidate.absoluteFilePath()))
            removed << candidate.absoluteFilePath();
    }
    return removed;
}

} // namespace azelin

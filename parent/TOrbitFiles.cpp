// TOrbit's readers of the parent program's files; the rest of TOrbit is in orbit/.
#include "orbit/TOrbit.h"

#include "parent/ElementLines.h"
#include "parent/ElementsFile.h"
#include "parent/ObserverIni.h"
#include "platform/IniFile.h"
#include "platform/UserMessages.h"

#include <QFileInfo>

namespace azelin {

namespace {

const QString kNotFound = QStringLiteral(" Not found");
const QString kInvalidFormat = QStringLiteral("ELEM.Txt Invalid format.");

bool isFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    return !fileName.isEmpty() && info.exists() && !info.isDir();
}

} // namespace

bool TOrbit::SetObsPoint(const QString& App, const QString& FileName)
{
    if (!isFile(FileName)) {
        FMessages.show(MessageIcon::Error, FileName + kNotFound);
        return false;
    }
    // A file that is there but cannot be read must not pass for an observer at
    // 0/0; the caller tells the user the INI file could not be read.
    const std::optional<IniFile> ini = IniFile::load(FileName);
    if (!ini)
        return false;
    ReadObserver(*ini, App, FObsPoint);
    CalcObsConst();
    return true;
}

bool TOrbit::SetOrbitaEle(const QString& FileName, const QString& Sat)
{
    // Whatever goes wrong, the set of the previous satellite must not stay loaded
    // and be predicted under the new name.
    FKeplerEle = TOrbitalElments();

    const ElementLinesResult lines = FindElementLines(FileName, Sat);
    switch (lines.status) {
    case ElementsLookup::FileMissing:
        FMessages.show(MessageIcon::Error, FileName + kNotFound);
        return false;
    case ElementsLookup::InvalidFormat:
        FMessages.show(MessageIcon::Error, kInvalidFormat);
        return false;
    case ElementsLookup::ReadError:
        return false;
    case ElementsLookup::Found:
        break;
    }

    const std::optional<TOrbitalElments> set = ConvertElementLines(lines.line1, lines.line2);
    if (!set)
        return false;
    FKeplerEle = *set;
    return true;
}

} // namespace azelin

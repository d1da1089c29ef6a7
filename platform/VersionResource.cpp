#include "platform/VersionResource.h"

#ifdef _WIN32
#include <windows.h>

#include <QByteArray>
#else
#include "platform/VersionStrings.h"

#include <QCoreApplication>
#include <QFileInfo>
#endif

namespace azelin {

namespace {

QString hex4(quint32 value)
{
    return QString::number(value & 0xFFFFu, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString stringTablePath(quint32 translation)
{
    return QStringLiteral("\\StringFileInfo\\%1%2\\").arg(hex4(translation), hex4(translation >> 16));
}

#ifdef _WIN32

std::optional<QString> queryString(const QByteArray& block, const QString& path)
{
    void* text = nullptr;
    UINT length = 0;
    const std::wstring query = path.toStdWString();
    if (!VerQueryValueW(block.constData(), query.c_str(), &text, &length) || length == 0)
        return std::nullopt;
    QString value = QString::fromWCharArray(static_cast<const wchar_t*>(text), static_cast<int>(length));
    while (value.endsWith(QChar(u'\0')))
        value.chop(1);
    return value;
}

#else

// The one translation the program's own resource carries: US English, code page 1252.
constexpr quint32 ownTranslation = 0x04E40409u;

VersionResource ownResource()
{
    VersionResource resource;
    resource.translations.push_back(ownTranslation);
    const QString table = stringTablePath(ownTranslation);
    resource.strings[table + QStringLiteral("Comments")] = QString::fromUtf8(AZELIN_VERSION_COMMENTS);
    resource.strings[table + QStringLiteral("CompanyName")] = QString::fromUtf8(AZELIN_VERSION_COMPANY);
    resource.strings[table + QStringLiteral("FileVersion")] = QString::fromUtf8(AZELIN_VERSION_NUMBER);
    resource.strings[table + QStringLiteral("LegalCopyright")] = QString::fromUtf8(AZELIN_VERSION_COPYRIGHT);
    resource.strings[table + QStringLiteral("ProductName")] = QString::fromUtf8(AZELIN_VERSION_PRODUCT);
    resource.strings[table + QStringLiteral("ProductVersion")] = QString::fromUtf8(AZELIN_VERSION_NUMBER);
    return resource;
}

bool isRunningProgram(const QString& filePath)
{
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return !own.isEmpty() && QFileInfo(filePath).canonicalFilePath() == own;
}

#endif

} // namespace

#ifdef _WIN32

std::optional<VersionResource> ReadVersionResource(const QString& filePath, const QStringList& stringNames)
{
    const std::wstring path = filePath.toStdWString();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0)
        return std::nullopt;
    QByteArray block(static_cast<qsizetype>(size), '\0');
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return std::nullopt;

    VersionResource resource;
    void* table = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block.constData(), L"\\VarFileInfo\\Translation", &table, &length))
        resource.translations.assign(static_cast<const quint32*>(table),
                                     static_cast<const quint32*>(table) + length / sizeof(quint32));
    for (quint32 translation : resource.translations)
        for (const QString& name : stringNames)
            if (const auto value = queryString(block, stringTablePath(translation) + name))
                resource.strings[stringTablePath(translation) + name] = *value;
    return resource;
}

#else

std::optional<VersionResource> ReadVersionResource(const QString& filePath, const QStringList& /*stringNames*/)
{
    if (!isRunningProgram(filePath))
        return std::nullopt;
    return ownResource();
}

#endif

} // namespace azelin

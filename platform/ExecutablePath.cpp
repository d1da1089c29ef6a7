#include "platform/ExecutablePath.h"

#include <QFileInfo>

#ifdef _WIN32
#include <iterator>
#include <windows.h>
#endif

namespace azelin {

QString executablePath()
{
#ifdef _WIN32
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    return QString::fromWCharArray(buffer, static_cast<int>(length));
#else
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
#endif
}

} // namespace azelin

#include "platform/Trace.h"

#ifdef _WIN32
#include <QString>
#include <windows.h>
#endif

namespace azelin {

Q_LOGGING_CATEGORY(lcTrace, "azelin.trace", QtInfoMsg)

void trace(const char* name)
{
#ifdef _WIN32
    OutputDebugStringW(reinterpret_cast<const wchar_t*>(QString::fromUtf8(name).utf16()));
#else
    qCDebug(lcTrace, "%s", name);
#endif
}

} // namespace azelin

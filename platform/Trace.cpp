#include "platform/Trace.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace azelin {

Q_LOGGING_CATEGORY(lcTrace, "azelin.trace", QtInfoMsg)

void trace(const char* name)
{
    traceText(QString::fromUtf8(name));
}

void traceText(const QString& line)
{
#ifdef _WIN32
    OutputDebugStringW(reinterpret_cast<const wchar_t*>(line.utf16()));
#else
    qCDebug(lcTrace, "%s", qUtf8Printable(line));
#endif
}

} // namespace azelin

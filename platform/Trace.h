#pragma once

#include <QLoggingCategory>
#include <QString>

namespace azelin {

// Handlers and the tracking methods announce their own name on entry, so the order
// in which they ran can be read from outside. On Windows the lines go to the
// debugger output; elsewhere to the logging category "azelin.trace", which is
// silent unless enabled (QT_LOGGING_RULES="azelin.trace.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcTrace)

void trace(const char* name);
// A line of free text on the same log: what happened that nobody was shown.
void traceText(const QString& line);

} // namespace azelin

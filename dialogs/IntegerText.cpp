#include "dialogs/IntegerText.h"

#include "platform/AzelinError.h"

namespace azelin {

int StrToInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw AzelinError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace azelin

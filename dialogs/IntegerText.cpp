#include "dialogs/IntegerText.h"

#include "platform/AzelinError.h"

#include <QCoreApplication>

namespace azelin {

int StrToInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw AzelinError(QCoreApplication::translate("azelin::TOptions", "'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace azelin

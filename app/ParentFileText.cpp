#include "app/ParentFileText.h"

namespace azelin {

void showParentFileFailure(UserMessages& messages, ParentFileFailure failure, const QString& fileName)
{
    switch (failure) {
    case ParentFileFailure::FileMissing:
        messages.show(MessageIcon::Error, fileName + QStringLiteral(" Not found"));
        return;
    case ParentFileFailure::InvalidFormat:
        messages.show(MessageIcon::Error, QStringLiteral("ELEM.Txt Invalid format."));
        return;
    case ParentFileFailure::TooLarge:
        messages.show(MessageIcon::Error, fileName + QStringLiteral(" Too large (over 16 MiB), not read"));
        return;
    case ParentFileFailure::ReadError:
    case ParentFileFailure::BadFields:
        return;
    }
}

} // namespace azelin

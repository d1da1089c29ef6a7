/*
 * Maps a parent file failure to at most one error box, sent through the UserMessages interface.
 */
#include "app/ParentFileText.h"

#include <QCoreApplication>

namespace azelin {

void showParentFileFailure(UserMessages& messages, ParentFileFailure failure, const QString& fileName)
{
    switch (failure) {
    case ParentFileFailure::FileMissing:
        // The texts are looked up in the "azelin::TMain" context, so changing that string would
        // lose their translations.
        messages.show(MessageIcon::Error, fileName + QCoreApplication::translate("azelin::TMain", " Not found"));
        return;
    case ParentFileFailure::InvalidFormat:
        // This text names its file itself and ignores fileName.
        messages.show(MessageIcon::Error, QCoreApplication::translate("azelin::TMain", "ELEM.Txt Invalid format."));
        return;
    case ParentFileFailure::TooLarge:
        messages.show(MessageIcon::Error, fileName + QCoreApplication::translate("azelin::TMain", " Too large (over 16 MiB), not read"));
        return;
    case ParentFileFailure::ReadError:
    case ParentFileFailure::BadFields:
        return;
    }
}

} // namespace azelin

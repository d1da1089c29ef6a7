/*
 * Puts the reason why one of the parent program's files gave nothing into words and hands them to
 * the caller's UserMessages as an error. One switch picks the text, and a call shows at most one
 * box. Two of the failures return without a word here.
 */
#include "app/ParentFileText.h"

#include <QCoreApplication>

namespace azelin {

void showParentFileFailure(UserMessages& messages, ParentFileFailure failure, const QString& fileName,
                           const QString& satellite)
{
    // Shared by the two checksum cases, which differ just in the line number. Both names go into
    // one arg call, so a percent sign with a digit in the satellite's name is not taken for the
    // place of the file name.
    const auto checksum = [&](int line) {
        messages.show(MessageIcon::Error,
                      QCoreApplication::translate("azelin::TMain", "Line %1 of the element set of '%2' fails its checksum (%3)")
                          .arg(line)
                          .arg(satellite, fileName));
    };
    switch (failure) {
    case ParentFileFailure::FileMissing:
        messages.show(MessageIcon::Error, fileName + QCoreApplication::translate("azelin::TMain", " Not found"));
        return;
    case ParentFileFailure::IsFolder:
        messages.show(MessageIcon::Error, fileName + QCoreApplication::translate("azelin::TMain", " Not found")
                                              + QCoreApplication::translate("azelin::TMain", " (a folder, not a file)"));
        return;
    case ParentFileFailure::Line1Checksum:
        checksum(1);
        return;
    case ParentFileFailure::Line2Checksum:
        checksum(2);
        return;
    case ParentFileFailure::NoOrbit:
        messages.show(MessageIcon::Error,
                      QCoreApplication::translate("azelin::TMain", "The orbit of '%1' runs through the Earth: no pass to predict")
                          .arg(satellite));
        return;
    case ParentFileFailure::InvalidFormat:
        // The arg call belongs to the second text alone; the first is joined on as it stands.
        messages.show(MessageIcon::Error, QCoreApplication::translate("azelin::TMain", "ELEM.Txt Invalid format.")
                                              + QCoreApplication::translate("azelin::TMain", " (no element set of '%1' in %2)")
                                                    .arg(satellite, fileName));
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

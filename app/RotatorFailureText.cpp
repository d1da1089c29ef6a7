#include "app/RotatorFailureText.h"

#include <QCoreApplication>

namespace azelin {

void showRotatorFailure(UserMessages& messages, const RotatorFailure& failure)
{
    switch (failure.kind) {
    case RotatorFailure::Kind::PortWillNotOpen:
        messages.show(MessageIcon::Information, failure.detail + QCoreApplication::translate("azelin::TMain", "をOpenできません"));
        return;
    case RotatorFailure::Kind::NoPosition:
    case RotatorFailure::Kind::LineLost:
        messages.show(MessageIcon::Information, QCoreApplication::translate("azelin::TMain", "Error =") + failure.detail);
        return;
    }
}

} // namespace azelin

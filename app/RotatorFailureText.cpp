#include "app/RotatorFailureText.h"

namespace azelin {

void showRotatorFailure(UserMessages& messages, const RotatorFailure& failure)
{
    switch (failure.kind) {
    case RotatorFailure::Kind::PortWillNotOpen:
        messages.show(MessageIcon::Information, failure.detail + QStringLiteral("をOpenできません"));
        return;
    case RotatorFailure::Kind::NoPosition:
    case RotatorFailure::Kind::LineLost:
        messages.show(MessageIcon::Information, QStringLiteral("Error =") + failure.detail);
        return;
    }
}

} // namespace azelin

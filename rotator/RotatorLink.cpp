#include "rotator/RotatorLink.h"

#include "rotator/RotctldLink.h"
#include "rotator/SerialLink.h"

namespace azelin {

namespace {

const QString rotctldText = QStringLiteral("rotctld");
const QString serialText = QStringLiteral("serial");

} // namespace

LinkKind linkKindOf(const QString& text)
{
    return text == rotctldText ? LinkKind::Rotctld : LinkKind::Serial;
}

QString linkKindText(LinkKind kind)
{
    return kind == LinkKind::Rotctld ? rotctldText : serialText;
}

std::unique_ptr<RotatorLink> makeRotatorLink(LinkKind kind, RotatorFailureHandler onFailure)
{
    if (kind == LinkKind::Rotctld)
        return std::make_unique<RotctldLink>(std::move(onFailure));
    return std::make_unique<SerialLink>(std::move(onFailure));
}

} // namespace azelin

#include "tools/azelin-predict/PlanWords.h"

namespace azelin::predict {

QString driveModeName(plan::DriveMode mode)
{
    switch (mode) {
    case plan::DriveMode::Normal: return QStringLiteral("normal");
    case plan::DriveMode::Overlap: return QStringLiteral("overlap");
    case plan::DriveMode::Flip: return QStringLiteral("flip");
    }
    return {};
}

QString pathModeName(const plan::PassPreview& preview)
{
    if (preview.mode == plan::DriveMode::Flip && preview.usesOverlap)
        return QStringLiteral("overlap and flip");
    return driveModeName(preview.mode);
}

QString reasonText(const plan::PassPreview& preview)
{
    const plan::PlanReason& reason = preview.reason;
    const QString where = reason.crossing
        ? QStringLiteral("crosses north between %1° and %2°").arg(reason.crossing->before).arg(reason.crossing->after)
        : QStringLiteral("stays clear of north");
    switch (reason.kind) {
    case plan::PlanReason::Kind::NothingLeft:
        return where + QStringLiteral(": nothing left to track");
    case plan::PlanReason::Kind::SwingsAtStop:
        return where + QStringLiteral(": normal, swings round at the stop");
    case plan::PlanReason::Kind::WithinRange:
        break;
    }
    const QString range = QStringLiteral("rotator %1°–%2°").arg(reason.rotatorLow).arg(reason.rotatorHigh);
    const QString laidOver = preview.mode == plan::DriveMode::Flip ? QStringLiteral("laid over, ") : QString();
    return where + QStringLiteral(": ") + pathModeName(preview) + QStringLiteral(", ") + laidOver + range;
}

} // namespace azelin::predict

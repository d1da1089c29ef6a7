/*
 * Chooses one translated sentence for the state of a controller pass. The kind decides first, and
 * the reason counts only once the pass has been taken back. An empty result means there is nothing
 * to tell, and the Pass view then hides its line.
 */
#include "app/ControllerPassText.h"

#include <QCoreApplication>

namespace azelin {

QString controllerPassText(const ControllerPass& pass)
{
    switch (pass.kind) {
    case ControllerPass::Kind::Streaming: return {};
    case ControllerPass::Kind::NotKept: return QCoreApplication::translate("azelin::ControllerPassText", "The controller keeps no table: a go-to every tick");
    // The pattern is translated before the numbers go in, so the lookup key stays constant for
    // every pair.
    case ControllerPass::Kind::Held: return QCoreApplication::translate("azelin::ControllerPassText", "The controller holds the pass: pair %1 of %2, waiting").arg(pass.pair).arg(pass.pairs);
    case ControllerPass::Kind::Playing: return QCoreApplication::translate("azelin::ControllerPassText", "The controller holds the pass: pair %1 of %2").arg(pass.pair).arg(pass.pairs);
    case ControllerPass::Kind::TakenBack: break;
    }
    switch (pass.reason) {
    case ControllerPass::Reason::Strayed: return QCoreApplication::translate("azelin::ControllerPassText", "Pass taken back: the antenna left the table's path");
    case ControllerPass::Reason::ClockDisagrees: return QCoreApplication::translate("azelin::ControllerPassText", "Pass taken back: the table is off the parent's clock");
    case ControllerPass::Reason::TableLost: return QCoreApplication::translate("azelin::ControllerPassText", "Pass taken back: the controller lost the table");
    // These two reasons add no detail, so they share the general sentence below.
    case ControllerPass::Reason::Operator:
    case ControllerPass::Reason::None: break;
    }
    return QCoreApplication::translate("azelin::ControllerPassText", "Pass taken back from the controller");
}

} // namespace azelin

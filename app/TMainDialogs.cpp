#include "app/TMain.h"

#include "dialogs/TAboutBox.h"
#include "dialogs/TOptions.h"
#include "dialogs/TfrmProof.h"
#include "platform/RegistryHive.h"
#include "platform/StandardErrorReport.h"
#include "settings/SettingsSchema.h"
#include "tracking/TrackingLoop.h"

#include <memory>

// The commands that open dialogs, and the first-start check of the settings.

namespace azelin {

void TMain::CreateDialogs()
{
    OptionsServices services;
    services.settingsFile = XmlIniFile;
    services.registryFolder = registryFolderBeside(XmlIniFile);
    // The rotator is asked now, through the loop: the dialog never waits for it.
    services.askPosition = [this](OptionsServices::PositionAnswer answer) {
        Loop->readPosition([answer = std::move(answer)](const std::optional<RotatorPosition>& at) {
            answer(at ? std::optional(at->antenna) : std::nullopt);
        });
    };
    services.isDebug = isDebug;
    Options = new TOptions(std::move(services), m_messages, this);
}

bool TMain::ExecuteOptions()
{
    return Options && Options->exec() == QDialog::Accepted;
}

// First activation, before TrackingStart: without serial settings the program
// cannot run, so the dialog comes back until it is accepted. The settings object
// is freed before the dialog opens its own on the same file. False when the window
// was closed meanwhile, and tracking must not start.
bool TMain::CheckFirstStartOptions()
{
    XMlIni = std::make_unique<TXMLIniFile>(XmlIniFile);
    const bool haveSerialSettings = XMlIni->OpenNode(QString::fromLatin1(settings::com::node), false);
    XMlIni.reset();
    if (haveSerialSettings || !Options)
        return true;
    while (!ExecuteOptions())
        if (closeRequested())
            return false;
    return true;
}

// The dialog is where the user picks the controller's new port, so the way in and
// out of it cannot depend on the old line: with the line gone, stopping the rotator
// fails, and that is logged. The loop stands still while the dialog is up.
void TMain::actOptionsExecute()
{
    runLogged("Stopping the rotator", [this] { TrackingStop(); });
    if (!ExecuteOptions())
        return;
    Init = true;
    Loop->reopenWithSettings();
}

void TMain::actAboutBoxExecute()
{
    const auto box = std::make_unique<TAboutBox>(m_messages, this);
    box->exec();
}

// The wizard's speed step turns the rotator itself, so it holds the rotator from
// the loop while the wizard is open: the loop stands still and starts again when
// the lease is given back. Speeds taken into the settings are read by the link's
// next open, as new Options are.
void TMain::actProofExecute()
{
    std::optional<TfrmProof::SpeedAccess> speed;
    std::unique_ptr<RotatorLease> lease;
    if (Loop->started() && Loop->linkOpen()) {
        lease = Loop->lease();
        speed = TfrmProof::SpeedAccess{proofRotatorOf(*lease), XmlIniFile};
        speed->rotator.keepOut = Loop->rotatorSettings().plan.obstacles.keepOut;
        speed->rotator.scale = scaleOf(Loop->rotatorSettings());
    }
    const auto wizard = std::make_unique<TfrmProof>(this, TfrmProof::ReplySource{}, std::move(speed));
    wizard->exec();
    if (lease && wizard->speedsSaved())
        lease->reopenOnReturn();
}

} // namespace azelin

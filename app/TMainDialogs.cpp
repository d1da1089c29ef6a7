#include "app/TMain.h"

#include "dialogs/TAboutBox.h"
#include "dialogs/TOptions.h"
#include "dialogs/TfrmProof.h"
#include "platform/RegistryHive.h"
#include "rotator/TGS232.h"
#include "settings/SettingsSchema.h"

#include <QEvent>

#include <memory>

// The commands that open dialogs, and the first-start check of the settings.

namespace azelin {

namespace {

// The window cannot be closed by hand while the Options dialog is up, so a close
// then means the program is ending (a termination signal): the dialog goes first,
// unchecked, so the close ends the program instead of waiting behind it.
class EndOptionsOnClose : public QObject {
public:
    EndOptionsOnClose(TOptions* options, QObject* parent) : QObject(parent), m_options(options) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close && m_options->isVisible())
            m_options->Abandon();
        return false;
    }

private:
    TOptions* m_options;
};

} // namespace

void TMain::CreateDialogs()
{
    AboutBox = new TAboutBox(m_messages, this);
    OptionsServices services;
    services.settingsFile = XmlIniFile;
    services.registryFolder = registryFolderBeside(XmlIniFile);
    services.getPos = [this](int& az, int& el) { return Gs232 && Gs232->GetPos(az, el); };
    services.isDebug = isDebug;
    Options = new TOptions(std::move(services), m_messages, this);
    installEventFilter(new EndOptionsOnClose(Options, this));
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
        if (!isVisible())
            return false;
    return true;
}

void TMain::actOptionsExecute()
{
    TrackingStop();
    if (!ExecuteOptions())
        return;
    Gs232->Close(false);
    Init = true;
    TrackingStart();
}

void TMain::actAboutBoxExecute()
{
    const auto box = std::make_unique<TAboutBox>(m_messages, this);
    box->exec();
}

void TMain::actProofExecute()
{
    const auto wizard = std::make_unique<TfrmProof>(this);
    wizard->exec();
}

} // namespace azelin

#include "dialogs/TOptions.h"

#include "dialogs/IntegerText.h"
#include "platform/AzelinError.h"
#include "platform/RegistryReader.h"
#include "settings/SettingsSchema.h"
#include "settings/TXMLIniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QTabWidget>

#include <vector>

namespace azelin {

namespace s = settings;

namespace {

// The ordinal the rotator driver reads as its mode: overlap for a 450° azimuth
// rotator, else flip for a 180° elevation rotator, else neither.
int gsModeOf(bool az450, bool el180)
{
    return az450 ? 1 : (el180 ? 2 : 0);
}

// The position of the entry whose text is shown; -1 for a typed text that is none.
int selectedPosition(const QComboBox* box)
{
    return box->findText(box->currentText(), Qt::MatchExactly);
}

QPoint centredOnScreen(const QSize& size)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect desktop = screen->geometry();
    return {desktop.x() + (desktop.width() - size.width()) / 2, desktop.y() + (desktop.height() - size.height()) / 2};
}

} // namespace

TOptions::TOptions(OptionsServices services, UserMessages& messages, QWidget* parent)
    : TOptionsForm(parent), m_services(std::move(services)), XMLIniFile(m_services.settingsFile), m_messages(messages)
{
    ConnectHandlers();
    try {
        FormCreate();
    } catch (const AzelinError& error) {
        m_messages.show(MessageIcon::Error, error.text());
    }
}

void TOptions::ConnectHandlers()
{
    for (int tab = 0; tab < 3; ++tab) {
        connect(btnOk[tab], &QPushButton::clicked, this, &TOptions::btnOk0Click);
        connect(btnCancel[tab], &QPushButton::clicked, this, &TOptions::btnCancel0Click);
    }
    connect(btnFile1, &QPushButton::clicked, this, &TOptions::btnFile1Click);
    connect(btnFile2, &QPushButton::clicked, this, &TOptions::btnFile2Click);
    connect(btnGetPosition, &QPushButton::clicked, this, &TOptions::btnGetPositionClick);
    // Only what the user does counts as a change; loading the form fires nothing.
    connect(cmbApp, &QComboBox::activated, this, &TOptions::cmbAppChange);
    connect(cmbApp->lineEdit(), &QLineEdit::textEdited, this, &TOptions::cmbAppChange);
    connect(cmbPort, &QComboBox::activated, this, &TOptions::cmbPortChange);
    connect(cmbPort->lineEdit(), &QLineEdit::textEdited, this, &TOptions::cmbPortChange);
}

void TOptions::FormCreate()
{
    edtRegKey->setVisible(m_services.isDebug);
    ListComPorts();
    LoadOptions();
}

// The ports the system reports, together with the string values of the registry's
// serial-port map, where a virtual port registers itself; sorted by their text.
void TOptions::ListComPorts()
{
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << info.portName();
    RegistryReader reg(m_services.registryFolder, RegistryRoot::LocalMachine);
    if (reg.openKeyReadOnly(QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM")))
        for (const auto& [name, port] : reg.readStringValues())
            ports << port;
    ports.removeDuplicates();
    ports.sort();
    const QSignalBlocker blocker(cmbPort);
    cmbPort->clear();
    cmbPort->addItems(ports);
}

void TOptions::LoadOptions()
{
    std::vector<QSignalBlocker> blockers;
    for (QObject* control : findChildren<QObject*>())
        blockers.emplace_back(control);
    TXMLIniFile XMLIni(XMLIniFile);

    XMLIni.OpenNode(QString::fromLatin1(s::options::node), true);
    move(XMLIni.ReadInteger(s::options::Left.name, s::options::Left.defaultValue),
         XMLIni.ReadInteger(s::options::Top.name, s::options::Top.defaultValue));
    PageControl1->setCurrentIndex(XMLIni.ReadInteger(s::options::TabIndex.name, s::options::TabIndex.defaultValue));
    if (x() == 0 && y() == 0)
        move(centredOnScreen(size()));

    XMLIni.OpenNode(QString::fromLatin1(s::app::node), true);
    cmbApp->setEditText(XMLIni.ReadString(s::app::App.name, s::app::App.defaultValue));
    edtRegKey->setText(XMLIni.ReadString(s::app::RegKey.name, s::app::RegKey.defaultValue));
    edtInifile->setText(XMLIni.ReadString(s::app::Inifile.name, s::app::Inifile.defaultValue));
    edtElements->setText(XMLIni.ReadString(s::app::Elements.name, s::app::Elements.defaultValue));

    XMLIni.OpenNode(QString::fromLatin1(s::com::node), true);
    cmbPort->setEditText(XMLIni.ReadString(s::com::Port.name, cmbPort->count() > 0 ? cmbPort->itemText(0) : QString()));
    cmbBaudRate->setEditText(XMLIni.ReadString(s::com::BaudRate.name, s::com::BaudRate.defaultValue));
    cmbDataBits->setEditText(XMLIni.ReadString(s::com::DataBits.name, s::com::DataBits.defaultValue));
    cmbParityBits->setEditText(XMLIni.ReadString(s::com::Parity.name, s::com::ParityDialogDefault));
    cmbStopBits->setEditText(XMLIni.ReadString(s::com::StopBits.name, s::com::StopBits.defaultValue));
    cmbFlowControl->setEditText(XMLIni.ReadString(s::com::FlowControl.name, s::com::FlowControlDialogDefault));

    XMLIni.OpenNode(QString::fromLatin1(s::gs232::node), true);
    const bool az450 = XMLIni.ReadBool(s::gs232::AzRotator.name, s::gs232::AzRotator.defaultValue);
    const bool el180 = XMLIni.ReadBool(s::gs232::ElRotator.name, s::gs232::ElRotator.defaultValue);
    rbtAz450->setChecked(az450);
    rbtAz360->setChecked(!az450);
    rbtEl180->setChecked(el180);
    rbtEl90->setChecked(!el180);
    edtOffset->setText(QString::number(XMLIni.ReadInteger(s::gs232::Offset.name, s::gs232::Offset.defaultValue)));
    const int speed = XMLIni.ReadInteger(s::gs232::RotateSpeed.name, s::gs232::RotateSpeed.defaultValue);
    cmbSpeed->setCurrentIndex(speed >= 0 && speed < cmbSpeed->count() ? speed : -1);
    edtParkingAz->setText(QString::number(XMLIni.ReadInteger(s::gs232::ParkingAz.name, s::gs232::ParkingAz.defaultValue)));
    edtParkingEl->setText(QString::number(XMLIni.ReadInteger(s::gs232::ParkingEl.name, s::gs232::ParkingEl.defaultValue)));
    cbxGoParking->setChecked(XMLIni.ReadBool(s::gs232::GoParking.name, s::gs232::GoParking.defaultValue));
}

void TOptions::SaveWindowState()
{
    TXMLIniFile XMLIni(XMLIniFile);
    XMLIni.OpenNode(QString::fromLatin1(s::options::node), true);
    XMLIni.WriteInteger(s::options::Left.name, x());
    XMLIni.WriteInteger(s::options::Top.name, y());
    XMLIni.WriteInteger(s::options::TabIndex.name, PageControl1->currentIndex());
    XMLIni.CloseNode();
    XMLIni.UpdateFile();
}

// Three groups, each saved on its own: a value of the last group that does not
// convert leaves the first two saved and the file's rotator settings as they were.
void TOptions::SaveOptions()
{
    TXMLIniFile XMLIni(XMLIniFile);

    XMLIni.OpenNode(QString::fromLatin1(s::app::node), true);
    XMLIni.WriteString(s::app::App.name, cmbApp->currentText());
    XMLIni.WriteString(s::app::RegKey.name, edtRegKey->text());
    XMLIni.WriteString(s::app::Inifile.name, edtInifile->text());
    XMLIni.WriteString(s::app::Elements.name, edtElements->text());
    XMLIni.CloseNode();
    XMLIni.UpdateFile();

    XMLIni.OpenNode(QString::fromLatin1(s::com::node), true);
    XMLIni.WriteString(s::com::Port.name, cmbPort->currentText());
    XMLIni.WriteString(s::com::BaudRate.name, cmbBaudRate->currentText());
    XMLIni.WriteString(s::com::DataBits.name, cmbDataBits->currentText());
    XMLIni.WriteString(s::com::Parity.name, cmbParityBits->currentText());
    XMLIni.WriteString(s::com::StopBits.name, cmbStopBits->currentText());
    XMLIni.WriteString(s::com::FlowControl.name, cmbFlowControl->currentText());
    XMLIni.CloseNode();
    XMLIni.UpdateFile();

    XMLIni.OpenNode(QString::fromLatin1(s::gs232::node), true);
    XMLIni.WriteBool(s::gs232::AzRotator.name, rbtAz450->isChecked());
    XMLIni.WriteBool(s::gs232::ElRotator.name, rbtEl180->isChecked());
    XMLIni.WriteInteger(s::gs232::GsMode.name, gsModeOf(rbtAz450->isChecked(), rbtEl180->isChecked()));
    XMLIni.WriteInteger(s::gs232::Offset.name, StrToInt(edtOffset->text()));
    XMLIni.WriteInteger(s::gs232::RotateSpeed.name, selectedPosition(cmbSpeed));
    XMLIni.WriteInteger(s::gs232::ParkingAz.name, StrToInt(edtParkingAz->text()));
    XMLIni.WriteInteger(s::gs232::ParkingEl.name, StrToInt(edtParkingEl->text()));
    XMLIni.WriteBool(s::gs232::GoParking.name, cbxGoParking->isChecked());
    XMLIni.CloseNode();
    XMLIni.UpdateFile();
}

void TOptions::btnOk0Click()
{
    try {
        SaveWindowState();
        SaveOptions();
    } catch (const AzelinError& error) {
        m_messages.show(MessageIcon::Error, error.text());
    }
    closeWith(QDialog::Accepted);
}

void TOptions::btnCancel0Click()
{
    try {
        SaveWindowState();
    } catch (const AzelinError& error) {
        m_messages.show(MessageIcon::Error, error.text());
    }
    closeWith(QDialog::Rejected);
}

// Esc and the window manager's close ask to close the way Cancel does.
void TOptions::reject()
{
    btnCancel0Click();
}

void TOptions::closeWith(int result)
{
    if (!FormCloseQuery())
        return;
    m_placeAtClose = pos();
    done(result);
}

bool TOptions::FormCloseQuery()
{
    return ValidateOptions();
}

// The first showing in a run is centred; later ones come back where the dialog was.
void TOptions::showEvent(QShowEvent* event)
{
    move(m_shownBefore && m_placeAtClose ? *m_placeAtClose : centredOnScreen(size()));
    m_shownBefore = true;
    TOptionsForm::showEvent(event);
}

void TOptions::cmbAppChange()
{
    const QString app = cmbApp->currentText();
    TXMLIniFile XMLIni(XMLIniFile);
    XMLIni.OpenNode(QString::fromLatin1(s::registry::node), false);
    // An empty name would match the first value of the node, not "no program".
    edtRegKey->setText(app.isEmpty() ? QString() : XMLIni.ReadString(app, QString()));
}

void TOptions::btnGetPositionClick()
{
    int az = 0;
    int el = 0;
    if (!m_services.getPos || !m_services.getPos(az, el))
        return;
    try {
        if (StrToInt(edtParkingAz->text()) == az && StrToInt(edtParkingEl->text()) == el)
            return;
    } catch (const AzelinError& error) {
        m_messages.show(MessageIcon::Error, error.text());
        return;
    }
    edtParkingAz->setText(QString::number(az));
    edtParkingEl->setText(QString::number(el));
}

void TOptions::btnFile1Click()
{
    if (const auto chosen = chooseFile(edtInifile->text(), QStringLiteral("INI"),
                                       QStringLiteral("INI file (*.*) (*.INI *.ini)")))
        edtInifile->setText(*chosen);
}

void TOptions::btnFile2Click()
{
    if (const auto chosen = chooseFile(edtElements->text(), QStringLiteral("TXT"),
                                       QStringLiteral("Text file (*.*) (*.TXT *.txt)")))
        edtElements->setText(*chosen);
}

std::optional<QString> TOptions::chooseFile(const QString& current, const QString& suffix, const QString& filter)
{
    QFileDialog OpenDialog1(this);
    OpenDialog1.setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setDefaultSuffix(suffix);
    OpenDialog1.setNameFilter(filter);
    OpenDialog1.selectFile(current);
    if (OpenDialog1.exec() != QDialog::Accepted || OpenDialog1.selectedFiles().isEmpty())
        return std::nullopt;
    return OpenDialog1.selectedFiles().constFirst();
}

} // namespace azelin

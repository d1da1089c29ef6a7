#include "dialogs/TOptions.h"

#include "dialogs/IntegerText.h"
#include "platform/AzelinError.h"
#include "platform/RegistryReader.h"
#include "platform/StandardErrorReport.h"
#include "settings/SettingRanges.h"
#include "settings/SettingsAccess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>
#include <vector>

namespace azelin {

namespace s = settings;

namespace {

// A whole number within its key's range; the text is checked like the other whole
// numbers of the dialog first.
int withinRange(const QString& text, const s::IntegerKey& key)
{
    const int value = StrToInt(text);
    const s::KeyRange<int>* checked = s::rangeOf(key);
    if (checked && !checked->range.contains(value))
        throw AzelinError(s::refusalText(*checked, text));
    return value;
}

// The entry of cmbGsMode that asks for the better of the two modes pass by pass.
constexpr int betterModeEntry = 1;
constexpr int betterModeOrdinal = 3;

// The ordinal the rotator driver reads as its mode: overlap for a 450° azimuth
// rotator, else flip for a 180° elevation rotator, else neither; a rotator with both
// ranges may instead take each pass in whichever of the two points better.
int gsModeOf(bool az450, bool el180, bool betterOfBoth)
{
    if (az450 && el180 && betterOfBoth)
        return betterModeOrdinal;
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
    runReported(m_messages, [this] { FormCreate(); });
}

void TOptions::ConnectHandlers()
{
    for (int tab = 0; tab < tabCount; ++tab) {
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
    // A timed table is the GS-232 controller's, not rotctld's.
    connect(cmbLink, &QComboBox::currentIndexChanged, this, [this] { cbxPassInController->setEnabled(!RotctldChosen()); });
    connect(cmbPort->lineEdit(), &QLineEdit::textEdited, this, &TOptions::cmbPortChange);
}

void TOptions::FormCreate()
{
    edtRegKey->setVisible(m_services.isDebug);
    ListComPorts();
    LoadOptions();
}

// The ports the system reports, together with the string values of the registry's
// serial-port map, where a virtual port registers itself, and the stable names of
// USB adapters; sorted by their text.
void TOptions::ListComPorts()
{
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << info.portName();
    RegistryReader reg(m_services.registryFolder, RegistryRoot::LocalMachine);
    if (reg.openKeyReadOnly(QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM")))
        for (const auto& [name, port] : reg.readStringValues())
            ports << port;
    if (!m_services.stablePortFolder.isEmpty())
        for (const QFileInfo& link : QDir(m_services.stablePortFolder).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
            ports << link.absoluteFilePath();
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

    move(s::read(XMLIni, s::options::Left), s::read(XMLIni, s::options::Top));
    PageControl1->setCurrentIndex(s::read(XMLIni, s::options::TabIndex));
    if (x() == 0 && y() == 0)
        move(centredOnScreen(size()));

    cmbApp->setEditText(s::read(XMLIni, s::app::App));
    edtRegKey->setText(s::read(XMLIni, s::app::RegKey));
    edtInifile->setText(s::read(XMLIni, s::app::Inifile));
    edtElements->setText(s::read(XMLIni, s::app::Elements));

    cmbPort->setEditText(s::read(XMLIni, s::com::Port, cmbPort->count() > 0 ? cmbPort->itemText(0) : QString()));
    cmbBaudRate->setEditText(s::read(XMLIni, s::com::BaudRate));
    cmbDataBits->setEditText(s::read(XMLIni, s::com::DataBits));
    cmbParityBits->setEditText(s::read(XMLIni, s::com::Parity, QString::fromLatin1(s::com::ParityDialogDefault)));
    cmbStopBits->setEditText(s::read(XMLIni, s::com::StopBits));
    cmbFlowControl->setEditText(s::read(XMLIni, s::com::FlowControl, QString::fromLatin1(s::com::FlowControlDialogDefault)));

    const bool az450 = s::read(XMLIni, s::gs232::AzRotator);
    const bool el180 = s::read(XMLIni, s::gs232::ElRotator);
    rbtAz450->setChecked(az450);
    rbtAz360->setChecked(!az450);
    rbtEl180->setChecked(el180);
    rbtEl90->setChecked(!el180);
    cmbGsMode->setCurrentIndex(s::read(XMLIni, s::gs232::GsMode) == betterModeOrdinal ? betterModeEntry : 0);
    edtOffset->setText(QString::number(s::read(XMLIni, s::gs232::Offset)));
    edtElOffset->setText(QString::number(s::read(XMLIni, s::gs232::ElOffset)));
    // A step the controller does not have (a hand-edited file) shows as its nearest,
    // so that OK never stores a step that is none.
    const int speed = s::read(XMLIni, s::gs232::RotateSpeed);
    cmbSpeed->setCurrentIndex(std::clamp(speed, 0, int(cmbSpeed->count()) - 1));
    edtParkingAz->setText(QString::number(s::read(XMLIni, s::gs232::ParkingAz)));
    edtParkingEl->setText(QString::number(s::read(XMLIni, s::gs232::ParkingEl)));
    cbxGoParking->setChecked(s::read(XMLIni, s::gs232::GoParking));
    edtDeadBand->setText(QString::number(s::read(XMLIni, s::gs232::DeadBand)));
    edtReconnectSeconds->setText(QString::number(s::read(XMLIni, s::gs232::ReconnectSeconds)));
    cmbLink->setCurrentIndex(std::max(0, cmbLink->findText(s::read(XMLIni, s::gs232::Link))));
    edtRotctldHost->setText(s::read(XMLIni, s::rotctld::Host));
    edtRotctldPort->setText(QString::number(s::read(XMLIni, s::rotctld::Port)));
    edtRotctldMinAz->setText(s::read(XMLIni, s::rotctld::MinAz));
    edtRotctldMaxAz->setText(s::read(XMLIni, s::rotctld::MaxAz));
    edtRotctldMinEl->setText(s::read(XMLIni, s::rotctld::MinEl));
    edtRotctldMaxEl->setText(s::read(XMLIni, s::rotctld::MaxEl));
    cbxPassInController->setChecked(s::read(XMLIni, s::gs232::PassInController));
    cbxPassInController->setEnabled(!RotctldChosen());
    edtKeepOut->setText(s::read(XMLIni, s::station::KeepOut));
    edtHorizon->setText(s::read(XMLIni, s::station::Horizon));
}

void TOptions::SaveWindowState()
{
    TXMLIniFile XMLIni(XMLIniFile);
    s::write(XMLIni, s::options::Left, x());
    s::write(XMLIni, s::options::Top, y());
    s::write(XMLIni, s::options::TabIndex, PageControl1->currentIndex());
    XMLIni.UpdateFile();
}

// Four groups, each saved on its own: a value of the third group that does not
// convert leaves the first two saved and the file's rotator settings as they were.
// Of the link's group, a host or port that fails its check keeps the file's value;
// the check tells of it and keeps the dialog open.
void TOptions::SaveOptions()
{
    TXMLIniFile XMLIni(XMLIniFile);

    s::write(XMLIni, s::app::App, cmbApp->currentText());
    s::write(XMLIni, s::app::RegKey, edtRegKey->text());
    s::write(XMLIni, s::app::Inifile, edtInifile->text());
    s::write(XMLIni, s::app::Elements, edtElements->text());
    XMLIni.UpdateFile();

    s::write(XMLIni, s::com::Port, cmbPort->currentText());
    s::write(XMLIni, s::com::BaudRate, cmbBaudRate->currentText());
    s::write(XMLIni, s::com::DataBits, cmbDataBits->currentText());
    s::write(XMLIni, s::com::Parity, cmbParityBits->currentText());
    s::write(XMLIni, s::com::StopBits, cmbStopBits->currentText());
    s::write(XMLIni, s::com::FlowControl, cmbFlowControl->currentText());
    XMLIni.UpdateFile();

    s::write(XMLIni, s::gs232::AzRotator, rbtAz450->isChecked());
    s::write(XMLIni, s::gs232::ElRotator, rbtEl180->isChecked());
    s::write(XMLIni, s::gs232::GsMode, gsModeOf(rbtAz450->isChecked(), rbtEl180->isChecked(), cmbGsMode->currentIndex() == betterModeEntry));
    s::write(XMLIni, s::gs232::Offset, withinRange(edtOffset->text(), s::gs232::Offset));
    s::write(XMLIni, s::gs232::ElOffset, withinRange(edtElOffset->text(), s::gs232::ElOffset));
    s::write(XMLIni, s::gs232::RotateSpeed, selectedPosition(cmbSpeed));
    s::write(XMLIni, s::gs232::ParkingAz, StrToInt(edtParkingAz->text()));
    s::write(XMLIni, s::gs232::ParkingEl, StrToInt(edtParkingEl->text()));
    s::write(XMLIni, s::gs232::GoParking, cbxGoParking->isChecked());
    s::write(XMLIni, s::gs232::DeadBand, withinRange(edtDeadBand->text(), s::gs232::DeadBand));
    s::write(XMLIni, s::gs232::ReconnectSeconds, withinRange(edtReconnectSeconds->text(), s::gs232::ReconnectSeconds));
    XMLIni.UpdateFile();

    s::write(XMLIni, s::gs232::Link, cmbLink->currentText());
    s::write(XMLIni, s::gs232::PassInController, cbxPassInController->isChecked());
    if (const std::optional<QString> host = RotctldHost())
        s::write(XMLIni, s::rotctld::Host, *host);
    if (const std::optional<int> port = RotctldPort())
        s::write(XMLIni, s::rotctld::Port, *port);
    if (!RotctldLimitsFault()) {
        s::write(XMLIni, s::rotctld::MinAz, edtRotctldMinAz->text().trimmed());
        s::write(XMLIni, s::rotctld::MaxAz, edtRotctldMaxAz->text().trimmed());
        s::write(XMLIni, s::rotctld::MinEl, edtRotctldMinEl->text().trimmed());
        s::write(XMLIni, s::rotctld::MaxEl, edtRotctldMaxEl->text().trimmed());
    }
    XMLIni.UpdateFile();

    s::write(XMLIni, s::station::KeepOut, edtKeepOut->text().trimmed());
    s::write(XMLIni, s::station::Horizon, edtHorizon->text().trimmed());
    XMLIni.UpdateFile();
}

// A station's obstacles are checked before anything is saved: a zone that is none,
// or a parking position the antenna may not point at, keeps the dialog open with
// the file as it was.
void TOptions::btnOk0Click()
{
    if (!CheckStation())
        return;
    runReported(m_messages, [this] {
        SaveWindowState();
        SaveOptions();
    });
    closeWith(QDialog::Accepted);
}

void TOptions::btnCancel0Click()
{
    runReported(m_messages, [this] { SaveWindowState(); });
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
    edtRegKey->setText(s::registryKeyOf(XMLIni, app));
}

// The rotator answers in its own time; a dialog closed meanwhile takes nothing.
void TOptions::btnGetPositionClick()
{
    if (!m_services.askPosition)
        return;
    m_services.askPosition([dialog = QPointer<TOptions>(this)](std::optional<plan::Direction> antenna) {
        if (dialog && antenna)
            dialog->showParking(*antenna);
    });
}

void TOptions::showParking(plan::Direction antenna)
{
    runReported(m_messages, [&] {
        if (StrToInt(edtParkingAz->text()) == antenna.az && StrToInt(edtParkingEl->text()) == antenna.el)
            return;
        edtParkingAz->setText(QString::number(antenna.az));
        edtParkingEl->setText(QString::number(antenna.el));
    });
}

void TOptions::btnFile1Click()
{
    if (const auto chosen = chooseFile(edtInifile->text(), QStringLiteral("INI"),
                                       tr("INI file (*.*) (*.INI *.ini)")))
        edtInifile->setText(*chosen);
}

void TOptions::btnFile2Click()
{
    if (const auto chosen = chooseFile(edtElements->text(), QStringLiteral("TXT"),
                                       tr("Text file (*.*) (*.TXT *.txt)")))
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

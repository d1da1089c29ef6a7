#include "dialogs/TOptionsForm.h"

#include "dialogs/WidgetPlacement.h"
#include "parent/ParentPrograms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace azelin {

namespace {

void caption(QWidget* parent, const QString& text, int left, int top)
{
    auto* created = new QLabel(text, parent);
    created->move(left, top);
    created->adjustSize();
}

// Every box may be picked from or typed into; typing never adds an entry.
QComboBox* comboBox(QWidget* parent, const char* name, QRect place, const QStringList& entries)
{
    auto* box = placed(new QComboBox(parent), name, place);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->addItems(entries);
    return box;
}

QLineEdit* edit(QWidget* parent, const char* name, QRect place)
{
    return placed(new QLineEdit(parent), name, place);
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* created = placed(new QPushButton(text, parent), name, place);
    created->setAutoDefault(false);
    return created;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& text, QRect place)
{
    return placed(new QRadioButton(text, parent), name, place);
}

} // namespace

TOptionsForm::TOptionsForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(tr("Options"));
    setFixedSize(351, 297);
    PageControl1 = placed(new QTabWidget(this), "PageControl1", {0, 0, 351, 297});
    BuildApplicationTab();
    BuildComPortTab();
    BuildGs232Tab();
    BuildStationTab();
}

QWidget* TOptionsForm::addTab(const char* name, const QString& tabCaption)
{
    auto* tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(name));
    PageControl1->addTab(tab, tabCaption);
    return tab;
}

void TOptionsForm::BuildApplicationTab()
{
    QWidget* tab = addTab("tabApplication", tr("Application"));
    caption(tab, tr("Parent App"), 16, 19);
    cmbApp = comboBox(tab, "cmbApp", {112, 14, 121, 22}, parent::offeredParentPrograms());
    caption(tab, tr("INIFILE"), 16, 48);
    edtInifile = edit(tab, "edtInifile", {16, 64, 241, 22});
    btnFile1 = button(tab, "btnFile1", tr("Refer・・"), {264, 63, 65, 25});
    caption(tab, tr("Satellite information"), 16, 96);
    edtElements = edit(tab, "edtElements", {16, 112, 241, 22});
    btnFile2 = button(tab, "btnFile2", tr("Refer・・"), {264, 111, 65, 25});
    edtRegKey = edit(tab, "edtRegKey", {16, 144, 241, 22});
    AddButtons(tab, 0);
}

void TOptionsForm::BuildComPortTab()
{
    QWidget* tab = addTab("tabComPort", tr("Com port"));
    const QString labels[] = {tr("Port No."), tr("Baud Rate"), tr("Data Bits"), tr("Parity"), tr("Stop Bits"),
        tr("Flow Cotorol")};
    for (int row = 0; row < 6; ++row)
        caption(tab, labels[row], 16, 15 + row * 26);
    const auto place = [](int row) { return QRect(112, 10 + row * 26, 121, 22); };
    cmbPort = comboBox(tab, "cmbPort", place(0), {});
    cmbBaudRate = comboBox(tab, "cmbBaudRate", place(1),
                           {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                            QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("57600"),
                            QStringLiteral("115200"), QStringLiteral("144000"), QStringLiteral("384000")});
    cmbDataBits = comboBox(tab, "cmbDataBits", place(2), {QStringLiteral("8")});
    cmbParityBits = comboBox(tab, "cmbParityBits", place(3),
                             {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even"), QString()});
    cmbStopBits = comboBox(tab, "cmbStopBits", place(4),
                           {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")});
    cmbFlowControl = comboBox(tab, "cmbFlowControl", place(5),
                              {QStringLiteral("None"), QStringLiteral("Hardware"), QStringLiteral("Software")});
    caption(tab, tr("Link"), 244, 15);
    cmbLink = placed(new QComboBox(tab), "cmbLink", {244, 30, 95, 22});
    cmbLink->addItems({QStringLiteral("serial"), QStringLiteral("rotctld")});
    caption(tab, tr("rotctld host"), 244, 62);
    edtRotctldHost = edit(tab, "edtRotctldHost", {244, 77, 95, 22});
    caption(tab, tr("rotctld port"), 244, 109);
    edtRotctldPort = edit(tab, "edtRotctldPort", {244, 124, 57, 22});
    caption(tab, tr("rotctld limits"), 16, 209);
    const auto limitEdit = [tab](const char* name, const QString& hint, int x) {
        QLineEdit* field = edit(tab, name, {x, 204, 52, 22});
        field->setPlaceholderText(hint);
        return field;
    };
    edtRotctldMinAz = limitEdit("edtRotctldMinAz", tr("min az"), 112);
    edtRotctldMaxAz = limitEdit("edtRotctldMaxAz", tr("max az"), 168);
    edtRotctldMinEl = limitEdit("edtRotctldMinEl", tr("min el"), 224);
    edtRotctldMaxEl = limitEdit("edtRotctldMaxEl", tr("max el"), 280);
    caption(tab, tr("Reconnect (s)"), 16, 181);
    edtReconnectSeconds = edit(tab, "edtReconnectSeconds", {112, 176, 57, 22});
    cbxPassInController = placed(new QCheckBox(tr("Pass in the controller"), tab), "cbxPassInController",
                                 {176, 178, 165, 20});
    AddButtons(tab, 1);
}

void TOptionsForm::BuildGs232Tab()
{
    QWidget* tab = addTab("tabGS232", tr("GS232"));

    grpAzimuth = placed(new QGroupBox(tr("Azimuth rotator"), tab), "grpAzimuth", {8, 4, 161, 108});
    rbtAz450 = radio(grpAzimuth, "rbtAz450", QStringLiteral("450°"), {12, 20, 60, 20});
    rbtAz360 = radio(grpAzimuth, "rbtAz360", QStringLiteral("360°"), {84, 20, 60, 20});
    caption(grpAzimuth, tr("Offset"), 12, 51);
    edtOffset = edit(grpAzimuth, "edtOffset", {60, 48, 57, 22});
    caption(grpAzimuth, tr("Speed"), 12, 79);
    cmbSpeed = comboBox(grpAzimuth, "cmbSpeed", {60, 76, 93, 22},
                        {tr("Low"), tr("Medium 1"), tr("Medium 2"),
                         tr("High")});

    grpElevation = placed(new QGroupBox(tr("Elevation rotator"), tab), "grpElevation", {8, 116, 161, 76});
    rbtEl180 = radio(grpElevation, "rbtEl180", QStringLiteral("180°"), {12, 20, 60, 20});
    rbtEl90 = radio(grpElevation, "rbtEl90", QStringLiteral("90°"), {84, 20, 60, 20});
    caption(grpElevation, tr("Offset"), 12, 51);
    edtElOffset = edit(grpElevation, "edtElOffset", {60, 48, 57, 22});
    caption(tab, tr("Mode"), 16, 209);
    cmbGsMode = placed(new QComboBox(tab), "cmbGsMode", {60, 204, 277, 22});
    cmbGsMode->addItems({tr("overlap for 450°, else flip for 180°"), tr("overlap or flip, whichever points better")});
    caption(tab, tr("Dead band"), 16, 237);
    edtDeadBand = edit(tab, "edtDeadBand", {84, 232, 57, 22});

    grpParking = placed(new QGroupBox(tr("Parking"), tab), "grpParking", {176, 4, 161, 160});
    caption(grpParking, tr("Azimuth"), 12, 27);
    edtParkingAz = edit(grpParking, "edtParkingAz", {84, 24, 65, 22});
    caption(grpParking, tr("Elevation"), 12, 55);
    edtParkingEl = edit(grpParking, "edtParkingEl", {84, 52, 65, 22});
    btnGetPosition = button(grpParking, "btnGetPosition", tr("Get position"), {12, 84, 137, 25});
    cbxGoParking = placed(new QCheckBox(tr("Go to Pparking"), grpParking), "cbxGoParking",
                          {12, 124, 137, 20});
    AddButtons(tab, 2);
}

void TOptionsForm::BuildStationTab()
{
    QWidget* tab = addTab("tabStation", tr("Station"));
    caption(tab, tr("Keep-out zones: the antenna never points there"), 16, 12);
    edtKeepOut = edit(tab, "edtKeepOut", {16, 30, 313, 22});
    caption(tab, tr("Horizon: a satellite below it is hidden"), 16, 66);
    edtHorizon = edit(tab, "edtHorizon", {16, 84, 313, 22});
    auto* help = new QLabel(tr("Zones A1-A2:E separated by \";\", in whole degrees: azimuth clockwise from A1 to A2, "
                               "both included, below elevation E (1 to 90). 350-10 crosses north. "
                               "Example: 100-160:20;300-330:40"),
                            tab);
    help->setObjectName(QStringLiteral("lblZonesHelp"));
    help->setWordWrap(true);
    help->setGeometry(16, 118, 313, 100);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddButtons(tab, 3);
}

void TOptionsForm::AddButtons(QWidget* tab, int index)
{
    const QByteArray ok = "btnOk" + QByteArray::number(index);
    const QByteArray cancel = "btnCancel" + QByteArray::number(index);
    btnOk[index] = button(tab, ok.constData(), tr("Ok"), {176, 232, 75, 25});
    btnOk[index]->setDefault(true);
    btnCancel[index] = button(tab, cancel.constData(), tr("Cancel"), {256, 232, 75, 25});
}

} // namespace azelin

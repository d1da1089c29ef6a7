#include "dialogs/TOptions.h"

#include "dialogs/IntegerText.h"
#include "plan/Zones.h"
#include "platform/AzelinError.h"
#include "platform/RegistryReader.h"
#include "rotator/RotatorSettings.h"
#include "settings/StationZones.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

#include <optional>

namespace azelin {

// The checks that decide whether the dialog may close; the first that fails shows
// its message and the dialog stays open.
bool TOptions::ValidateOptions()
{
    if (!CheckParentFile(edtInifile->text()) || !CheckParentFile(edtElements->text()))
        return false;
    const QString app = cmbApp->currentText();
    if (edtRegKey->text().isEmpty()) {
        fail(tr("%1のレジストリ指定が空白です").arg(app));
        return false;
    }
    RegistryReader reg(m_services.registryFolder, RegistryRoot::CurrentUser);
    const bool keyOpens = reg.openKeyReadOnly(edtRegKey->text());
    reg.closeKey();
    if (!keyOpens) {
        fail(tr("%1のレジストリが読めません").arg(app));
        return false;
    }
    // A station on rotctld may have no serial port at all.
    if (RotctldChosen())
        return CheckRotctldAddress();
    if (!PortListed()) {
        fail(tr("Com PortのPort No.が誤っています"));
        return false;
    }
    return true;
}

bool TOptions::RotctldChosen() const
{
    return cmbLink->currentText() == QLatin1String("rotctld");
}

bool TOptions::CheckRotctldAddress()
{
    if (!RotctldHost()) {
        fail(tr("The rotctld host '%1' is no host name").arg(edtRotctldHost->text().trimmed()));
        return false;
    }
    if (!RotctldPort()) {
        fail(tr("The rotctld port '%1' is not a number from 1 to 65535").arg(edtRotctldPort->text()));
        return false;
    }
    return CheckRotctldLimits();
}

bool TOptions::CheckRotctldLimits()
{
    if (const std::optional<QString> fault = RotctldLimitsFault()) {
        fail(*fault);
        return false;
    }
    return true;
}

// Each limit empty (the daemon's) or degrees; where both ends of an axis are set,
// the maximum above the minimum. The limits are saved only as a whole.
std::optional<QString> TOptions::RotctldLimitsFault() const
{
    for (const QLineEdit* field : {edtRotctldMinAz, edtRotctldMaxAz, edtRotctldMinEl, edtRotctldMaxEl})
        if (!limitOverrideOf(field->text()))
            return tr("The rotctld limit '%1' is not a number of degrees").arg(field->text().trimmed());
    const auto above = [](const QLineEdit* low, const QLineEdit* high) {
        const std::optional<double> min = *limitOverrideOf(low->text());
        const std::optional<double> max = *limitOverrideOf(high->text());
        return !min || !max || *max - *min >= 1;
    };
    if (!above(edtRotctldMinAz, edtRotctldMaxAz))
        return tr("The rotctld azimuth limits need a maximum above the minimum");
    if (!above(edtRotctldMinEl, edtRotctldMaxEl))
        return tr("The rotctld elevation limits need a maximum above the minimum");
    return std::nullopt;
}

std::optional<QString> TOptions::RotctldHost() const
{
    const QString host = edtRotctldHost->text().trimmed();
    if (host.isEmpty() || host.contains(u' '))
        return std::nullopt;
    return host;
}

std::optional<int> TOptions::RotctldPort() const
{
    bool ok = false;
    const int port = edtRotctldPort->text().trimmed().toInt(&ok, 10);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

bool TOptions::CheckParentFile(const QString& FileName)
{
    const QString app = cmbApp->currentText();
    if (FileName.isEmpty()) {
        fail(tr("%1のINIFILE指定が空白です").arg(app));
        return false;
    }
    if (!QFileInfo::exists(FileName)) {
        fail(tr("%1の%2 ファイルが見つかりません").arg(app, FileName));
        return false;
    }
    return true;
}

// Whole text, letter case ignored.
bool TOptions::PortListed() const
{
    const QString port = cmbPort->currentText();
    for (int index = 0; index < cmbPort->count(); ++index)
        if (cmbPort->itemText(index).compare(port, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TOptions::cmbPortChange()
{
    if (PortListed())
        return;
    fail(tr("Com PortのPort No.が誤っています"));
    cmbPort->setFocus();
}

// Each zone must be one, and the parking position must not point the antenna into a
// keep-out zone: the close would park it there.
bool TOptions::CheckStation()
{
    const struct {
        settings::TextKey key;
        QLineEdit* edit;
    } fields[] = {{settings::station::KeepOut, edtKeepOut}, {settings::station::Horizon, edtHorizon}};
    for (const auto& field : fields) {
        const plan::ZonesRead read = plan::readZones(field.edit->text().toStdString());
        if (!read.errors.empty()) {
            PageControl1->setCurrentWidget(field.edit->parentWidget());
            field.edit->setFocus();
            fail(settings::zoneKeyErrorText({field.key, read.errors.front()}));
            return false;
        }
    }
    // Numbers that are none are the save's to tell.
    int parkingAz = 0, parkingEl = 0, offset = 0, elOffset = 0;
    try {
        parkingAz = StrToInt(edtParkingAz->text());
        parkingEl = StrToInt(edtParkingEl->text());
        offset = StrToInt(edtOffset->text());
        elOffset = StrToInt(edtElOffset->text());
    } catch (const AzelinError&) {
        return true;
    }
    RotatorSettings rotator;
    rotator.plan.offset = offset;
    rotator.plan.elOffset = elOffset;
    rotator.plan.obstacles.keepOut = plan::readZones(edtKeepOut->text().toStdString()).zones;
    if (const std::optional<plan::Zone> zone = parkingZone({.az = parkingAz, .el = parkingEl}, rotator)) {
        PageControl1->setCurrentWidget(grpParking->parentWidget());
        edtParkingAz->setFocus();
        fail(settings::parkingInZoneText(parkingAz, parkingEl, *zone));
        return false;
    }
    return true;
}

void TOptions::fail(const QString& text)
{
    m_messages.show(MessageIcon::Error, text);
}

} // namespace azelin

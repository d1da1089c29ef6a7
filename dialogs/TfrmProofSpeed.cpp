#include "dialogs/TfrmProof.h"

#include "dialogs/WidgetPlacement.h"
#include "platform/AzelinError.h"
#include "settings/SettingsAccess.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The wizard's speed step: its panel, the measurement and the speeds taken into the
// settings.

namespace azelin {

namespace {

QString speedText(double degreesPerSecond)
{
    return QString::number(degreesPerSecond, 'f', 1);
}

} // namespace

QString TfrmProof::speedStateText(SpeedState state)
{
    switch (state) {
    case SpeedState::NoRotator: return tr("ローター未接続");
    case SpeedState::Measuring: return tr("測定中…");
    case SpeedState::Measured: return tr("測定しました");
    case SpeedState::Unreadable: return tr("位置が読めません");
    case SpeedState::LineFailed: return tr("回線が使えません");
    case SpeedState::NoMotion: return tr("ローターが回りません");
    case SpeedState::ZoneInTheWay: return tr("禁止区域で回せません");
    case SpeedState::NotSaved: return tr("設定を保存できません");
    case SpeedState::Saved: return tr("設定しました");
    }
    return {};
}

void TfrmProof::BuildSpeedPanel()
{
    pnlStep5 = placed(new TPanel(this), "pnlStep5", {8, 24, 337, 57});
    lblAzSpeed = placed(new QLabel(tr("方位角 °/s"), pnlStep5), "lblAzSpeed", {16, 8, 80, 14});
    lblElSpeed = placed(new QLabel(tr("仰角 °/s"), pnlStep5), "lblElSpeed", {104, 8, 80, 14});
    lblSpeedState = placed(new QLabel(pnlStep5), "lblSpeedState", {192, 8, 140, 14});
    txtAzSpeed = place<QLineEdit>(pnlStep5, "txtAzSpeed", {16, 24, 41, 20});
    txtElSpeed = place<QLineEdit>(pnlStep5, "txtElSpeed", {104, 24, 41, 20});
    for (QLineEdit* box : {txtAzSpeed, txtElSpeed})
        box->setEnabled(false);
    btnMeasure = placed(new QPushButton(tr("測定"), pnlStep5), "btnMeasure", {192, 24, 65, 25});
    btnUseSpeeds = placed(new QPushButton(tr("設定"), pnlStep5), "btnUseSpeeds", {264, 24, 65, 25});
    for (QPushButton* each : {btnMeasure, btnUseSpeeds})
        each->setAutoDefault(false);
    btnMeasure->setEnabled(m_speedStep != nullptr);
    btnUseSpeeds->setEnabled(false);
    if (!m_speedStep) {
        lblSpeedState->setText(speedStateText(SpeedState::NoRotator));
        return;
    }
    connect(btnMeasure, &QPushButton::clicked, this, &TfrmProof::btnMeasureClick);
    connect(btnUseSpeeds, &QPushButton::clicked, this, &TfrmProof::btnUseSpeedsClick);
    connect(m_speedStep, &ProofSpeedStep::measured, this, &TfrmProof::SpeedsMeasured);
    connect(m_speedStep, &ProofSpeedStep::failed, this, &TfrmProof::SpeedNotMeasured);
}

void TfrmProof::btnMeasureClick()
{
    m_measured.reset();
    txtAzSpeed->clear();
    txtElSpeed->clear();
    btnMeasure->setEnabled(false);
    btnUseSpeeds->setEnabled(false);
    lblSpeedState->setText(speedStateText(SpeedState::Measuring));
    m_speedStep->start();
}

void TfrmProof::SpeedsMeasured(const MeasuredSpeeds& speeds)
{
    m_measured = speeds;
    txtAzSpeed->setText(speedText(speeds.azimuth));
    txtElSpeed->setText(speedText(speeds.elevation));
    lblSpeedState->setText(speedStateText(SpeedState::Measured));
    btnMeasure->setEnabled(true);
    btnUseSpeeds->setEnabled(true);
}

void TfrmProof::SpeedNotMeasured(ProofSpeedStep::Failure failure)
{
    switch (failure) {
    case ProofSpeedStep::Failure::Unreadable: lblSpeedState->setText(speedStateText(SpeedState::Unreadable)); break;
    case ProofSpeedStep::Failure::LineFailed: lblSpeedState->setText(speedStateText(SpeedState::LineFailed)); break;
    case ProofSpeedStep::Failure::NoMotion: lblSpeedState->setText(speedStateText(SpeedState::NoMotion)); break;
    case ProofSpeedStep::Failure::ZoneInTheWay: lblSpeedState->setText(speedStateText(SpeedState::ZoneInTheWay)); break;
    }
    btnMeasure->setEnabled(true);
}

// The figures as shown, to the tenth, so that the settings hold what the user saw.
void TfrmProof::btnUseSpeedsClick()
{
    if (!m_measured)
        return;
    namespace keys = settings::gs232;
    try {
        TXMLIniFile ini(m_settingsFile);
        settings::write(ini, keys::AzSpeed, speedText(m_measured->azimuth).toDouble());
        settings::write(ini, keys::ElSpeed, speedText(m_measured->elevation).toDouble());
        ini.UpdateFile();
    } catch (const AzelinError&) {
        // The file is left as it was; the figures stay on offer.
        lblSpeedState->setText(speedStateText(SpeedState::NotSaved));
        return;
    }
    m_speedsSaved = true;
    btnUseSpeeds->setEnabled(false);
    lblSpeedState->setText(speedStateText(SpeedState::Saved));
}

} // namespace azelin

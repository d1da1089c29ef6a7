#include "app/PassViewWindow.h"

#include "app/PassErrorPlot.h"
#include "app/PassSkyPlot.h"
#include "app/ControllerPassText.h"
#include "app/PassViewText.h"
#include "app/RotatorDial.h"
#include "app/WatchAlarmText.h"
#include "dialogs/DialogFont.h"
#include "dialogs/TfrmProof.h"
#include "platform/AzelinError.h"
#include "platform/Trace.h"
#include "settings/SettingsAccess.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace azelin {

namespace {

namespace keys = settings::pass_view;

const QString lateStyle = QStringLiteral("color: #c80000;");

QLabel* textLine(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

PassViewWindow::PassViewWindow(const QString& settingsFile, QWidget* owner)
    : QWidget(owner, Qt::Window), m_settingsFile(settingsFile)
{
    setObjectName(QStringLiteral("PassView"));
    setWindowTitle(tr("Pass view"));
    setFont(japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    CreateControls();
    RestorePlace();
}

void PassViewWindow::CreateControls()
{
    skyPlot = new PassSkyPlot(this);
    dial = new RotatorDial(this);
    lblTarget = textLine(this, "lblTarget");
    lblPlanMode = textLine(this, "lblPlanMode");
    lblPointing = textLine(this, "lblPointing");
    lblObstacles = textLine(this, "lblObstacles");
    lblCountdown = textLine(this, "lblCountdown");
    lblDuration = textLine(this, "lblDuration");
    lblSlew = textLine(this, "lblSlew");
    lblWarnings = textLine(this, "lblWarnings");
    lblWarnings->setStyleSheet(lateStyle);
    lblControllerPass = textLine(this, "lblControllerPass");
    errorPlot = new PassErrorPlot(this);
    errorPlot->hide();
    lblWatch = textLine(this, "lblWatch");
    lblWatch->setStyleSheet(lateStyle);
    lblWatch->hide();
    lblSpeeds = textLine(this, "lblSpeeds");
    lblSpeeds->hide();
    btnUseSpeeds = new QPushButton(tr("Use the measured speeds"), this);
    btnUseSpeeds->setObjectName(QStringLiteral("btnUseSpeeds"));
    btnUseSpeeds->hide();
    connect(btnUseSpeeds, &QPushButton::clicked, this, &PassViewWindow::btnUseSpeedsClick);

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(skyPlot, 1);
    pictures->addWidget(dial, 1);
    auto* times = new QHBoxLayout;
    times->setSpacing(14);
    times->addWidget(lblCountdown);
    times->addWidget(lblDuration);
    times->addWidget(lblSlew, 1);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(6, 6, 6, 6);
    whole->setSpacing(3);
    whole->addLayout(pictures, 1);
    whole->addWidget(lblTarget);
    whole->addWidget(lblPlanMode);
    whole->addWidget(lblPointing);
    whole->addWidget(lblObstacles);
    whole->addLayout(times);
    whole->addWidget(lblControllerPass);
    whole->addWidget(lblWarnings);
    whole->addWidget(errorPlot, 1);
    whole->addWidget(lblWatch);
    auto* speeds = new QHBoxLayout;
    speeds->addWidget(lblSpeeds, 1);
    speeds->addWidget(btnUseSpeeds);
    whole->addLayout(speeds);
}

void PassViewWindow::showState(const PassViewState& state)
{
    namespace text = pass_view_text;
    skyPlot->showState(state);
    dial->showPlan(state.preview.commands, state.rotator);
    lblTarget->setText(text::targetLine(state));
    lblPlanMode->setText(text::modeLine(state));
    lblPointing->setText(text::pointingLine(state));
    // Below the forecast, how much of the pass the obstacles take: a line of its own,
    // so that the forecast's line keeps the window's width.
    const QString obstacles = text::obstacleLine(state);
    lblObstacles->setText(obstacles);
    lblObstacles->setVisible(!obstacles.isEmpty());
    lblCountdown->setText(text::countdownLine(state));
    lblDuration->setText(text::durationLine(state));
    lblSlew->setText(text::slewLine(state));
    lblSlew->setStyleSheet(text::slewIsLate(state) ? lateStyle : QString());
    const QStringList warnings = text::warningLines(state);
    lblWarnings->setText(warnings.join(u'\n'));
    lblWarnings->setVisible(!warnings.isEmpty());
    const QString holder = controllerPassText(state.controllerPass);
    lblControllerPass->setText(holder);
    lblControllerPass->setVisible(!holder.isEmpty());
    showWatch(state);
}

void PassViewWindow::showWatch(const PassViewState& state)
{
    errorPlot->showTraces(state.errorNow, state.errorLast);
    errorPlot->setVisible(errorPlot->hasTraces());
    QStringList found;
    if (state.errorNow)
        for (const ErrorTrace::Alarm& alarm : state.errorNow->alarms)
            if (const QString text = watchAlarmText(alarm.alarm); !found.contains(text))
                found << text;
    lblWatch->setText(found.join(u'\n'));
    lblWatch->setVisible(!found.isEmpty());
    // Speeds taken count from the next start of the loop: until then they are told as saved.
    const auto sameSpeeds = [](const plan::RotatorSpeeds& a, const plan::RotatorSpeeds& b) {
        return a.azimuth == b.azimuth && a.elevation == b.elevation;
    };
    if (m_takenWith && !sameSpeeds(*m_takenWith, state.setSpeeds))
        m_takenWith.reset();
    const QString speeds = m_takenWith ? TfrmProof::speedStateText(TfrmProof::SpeedState::Saved)
                                       : measuredSpeedText(state.measuredAzSpeed, state.measuredElSpeed, state.setSpeeds);
    lblSpeeds->setText(speeds);
    lblSpeeds->setVisible(!speeds.isEmpty());
    const bool differ = (state.measuredAzSpeed && speedDisagrees(*state.measuredAzSpeed, state.setSpeeds.azimuth))
        || (state.measuredElSpeed && speedDisagrees(*state.measuredElSpeed, state.setSpeeds.elevation));
    m_offeredAz = state.measuredAzSpeed;
    m_offeredEl = state.measuredElSpeed;
    m_offeredAgainst = state.setSpeeds;
    btnUseSpeeds->setVisible(differ && !m_takenWith);
}

// As the calibration wizard's speed step takes them: the figures as shown, to the
// tenth; the next pass is planned with them.
void PassViewWindow::btnUseSpeedsClick()
{
    namespace keys = settings::gs232;
    try {
        TXMLIniFile ini(m_settingsFile);
        if (m_offeredAz)
            settings::write(ini, keys::AzSpeed, std::round(*m_offeredAz * 10) / 10);
        if (m_offeredEl)
            settings::write(ini, keys::ElSpeed, std::round(*m_offeredEl * 10) / 10);
        ini.UpdateFile();
    } catch (const AzelinError&) {
        // The file is left as it was; the figures stay on offer.
        lblSpeeds->setText(TfrmProof::speedStateText(TfrmProof::SpeedState::NotSaved));
        return;
    }
    m_takenWith = m_offeredAgainst;
    lblSpeeds->setText(TfrmProof::speedStateText(TfrmProof::SpeedState::Saved));
    btnUseSpeeds->hide();
}

// A place of exactly (0, 0) is none saved: the window manager places the window.
void PassViewWindow::RestorePlace()
{
    TXMLIniFile ini(m_settingsFile);
    resize(settings::read(ini, keys::Width), settings::read(ini, keys::Height));
    const int left = settings::read(ini, keys::Left);
    const int top = settings::read(ini, keys::Top);
    if (left != 0 || top != 0)
        move(left, top);
}

void PassViewWindow::SavePlace()
{
    TXMLIniFile ini(m_settingsFile);
    settings::write(ini, keys::Left, x());
    settings::write(ini, keys::Top, y());
    settings::write(ini, keys::Width, width());
    settings::write(ini, keys::Height, height());
    ini.UpdateFile();
}

// Closing hides the window, and so does the main window's close. A place that
// cannot be saved is only logged: the window goes all the same.
void PassViewWindow::hideEvent(QHideEvent* event)
{
    try {
        SavePlace();
    } catch (const AzelinError& error) {
        traceText(QStringLiteral("Pass view place not saved: ") + error.text());
    }
    QWidget::hideEvent(event);
}

} // namespace azelin

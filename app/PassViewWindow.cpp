#include "app/PassViewWindow.h"

#include "app/PassSkyPlot.h"
#include "app/ControllerPassText.h"
#include "app/PassViewText.h"
#include "app/RotatorDial.h"
#include "dialogs/DialogFont.h"
#include "platform/AzelinError.h"
#include "platform/Trace.h"
#include "settings/SettingsAccess.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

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

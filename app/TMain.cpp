#include "app/TMain.h"

#include "app/PassViewWindow.h"
#include "app/TSpeedButton.h"
#include "platform/AzelinError.h"
#include "platform/StandardErrorReport.h"
#include "platform/Trace.h"
#include "tracking/TrackingLoop.h"
#include "settings/SettingsAccess.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

namespace azelin {

namespace keys = settings::main_window;

namespace {

// How long the window waits for its first activation before it starts up without
// one: on a display without a window manager no activation ever comes.
constexpr int activationWaitMs = 500;

} // namespace

void TMain::reported(const std::function<void()>& handler)
{
    ++m_handlersRunning;
    runReported(m_messages, handler);
    --m_handlersRunning;
    if (m_handlersRunning == 0 && m_closing == Closing::Pending)
        close();
}

TMain::TMain(const QString& settingsFile, UserMessages& messages, QWidget* parent)
    : QMainWindow(parent)
    , Loop(new TrackingLoop(settingsFile, messages, this))
    , m_messages(Loop->messages())
    , XmlIniFile(settingsFile)
{
    CreateControls(*this);
    adjustSize();
    ConnectHandlers();
    // An error while the form is being created is reported and the form still
    // comes up; the steps after the error do not run.
    reported([this] { FormCreate(); });
}

TMain::~TMain() = default;

void TMain::ConnectHandlers()
{
    connect(actExit, &QAction::triggered, this, [this] { reported([this] { actExitExecute(); }); });
    connect(actGotoParking, &QAction::triggered, this, [this] { reported([this] { actGotoParkingExecute(); }); });
    connect(actOptions, &QAction::triggered, this, [this] { reported([this] { actOptionsExecute(); }); });
    connect(actAboutBox, &QAction::triggered, this, [this] { reported([this] { actAboutBoxExecute(); }); });
    connect(actProof, &QAction::triggered, this, [this] { reported([this] { actProofExecute(); }); });
    connect(actPassView, &QAction::triggered, this, [this] { reported([this] { actPassViewExecute(); }); });
    connect(btnTest, &QPushButton::clicked, this, [this] { reported([this] { btnTestClick(); }); });
    ConnectLoop();
    ConnectTarget();
    btnTracking->SetOnClick([this](TSpeedButton* sender) { reported([this, sender] { btnTrackingClick(sender); }); });
    for (TSpeedButton* button : {bbLeft, bbDown, bbUp, bbRight})
        button->SetOnClick([this](TSpeedButton* sender) { reported([this, sender] { bbGroupeDownClick(sender); }); });
}

void TMain::FormCreate()
{
    isDebug = false;
    btnTest->setVisible(isDebug);
    trace("FormCreate");
    grpSatellite->setTitle(tr("Satllite"));
    for (QLabel* value : {lblSatelliteAz, lblSatelliteEl, lblAntennaAz, lblAntennaEl, lblRotatorAz, lblRotatorEl, lblYMD, lblAOSAz})
        value->clear();
    btnStopTracking->hide();
    bbOff->hide();
    bbOff->SetDown(true);
    RestorePosition();
    Init = true;
}

// A saved place of exactly (0, 0) is what a missing one reads as, so it centres
// the window on the whole screen instead.
void TMain::RestorePosition()
{
    XMlIni = std::make_unique<TXMLIniFile>(XmlIniFile);
    const auto release = qScopeGuard([this] { XMlIni.reset(); });
    const int left = settings::read(*XMlIni, keys::Left);
    const int top = settings::read(*XMlIni, keys::Top);
    move(left, top);
    if (left != 0 || top != 0)
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize outer = frameGeometry().size();
        const QRect whole = screen->geometry();
        move((whole.width() - outer.width()) / 2, (whole.height() - outer.height()) / 2);
    }
}

bool TMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        m_activated = true;
        reported([this] { FormActivate(); });
    }
    return QMainWindow::event(event);
}

void TMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    QTimer::singleShot(activationWaitMs, this, [this] { StartUpWithoutActivation(); });
}

void TMain::StartUpWithoutActivation()
{
    if (!m_activated && isVisible())
        reported([this] { FormActivate(); });
}

// The start-up runs once at a time: an activation that comes while one of its boxes
// is up (the window is activated again between two boxes) does not start it over.
void TMain::FormActivate()
{
    trace("FormActivate");
    if (!Init || m_startingUp || closeRequested())
        return;
    m_startingUp = true;
    const auto done = qScopeGuard([this] { m_startingUp = false; });
    if (!CheckFirstStartOptions())
        return;
    TrackingStart();
    Init = false;
}

// A close that arrives while a handler of ours runs (only a termination signal can
// close the window behind a modal box) closes every box and dialog, and runs when
// the handler has returned, never under its feet. From the first close on, nothing
// more is shown: a box would hold the program up. Each close step is reported on
// its own, so a settings file that cannot be written neither skips closing the
// rotator link nor keeps the program from ending.
void TMain::closeEvent(QCloseEvent* event)
{
    if (m_closing == Closing::Running || m_closing == Closing::Done) {
        event->setAccepted(m_closing == Closing::Done);
        return;
    }
    Loop->setEnding();
    if (m_handlersRunning > 0) {
        m_closing = Closing::Pending;
        CloseModalWindows();
        event->ignore();
        return;
    }
    m_closing = Closing::Running;
    runReported(m_messages, [this] { FormClose(); });
    m_closing = Closing::Done;
    event->accept();
}

// Top down. A dialog is ended with done() rather than closed: closing runs its
// Cancel, whose checks could refuse.
void TMain::CloseModalWindows()
{
    QWidget* previous = nullptr;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == previous)
            return;
        previous = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    }
}

void TMain::FormClose()
{
    trace("FormClose");
    reported([this] { TrackingStop(); });
    // Nobody is left to read a box: the failure is the program's end status.
    try {
        SavePosition();
    } catch (const AzelinError& error) {
        m_closeSaveFailure = error.text();
    } catch (const std::exception& error) {
        m_closeSaveFailure = QString::fromLocal8Bit(error.what());
    }
    if (m_closeSaveFailure)
        traceText(QStringLiteral("Not saved at close: ") + *m_closeSaveFailure);
    if (PassView)
        PassView->close();
    reported([this] { Loop->CloseTrackingObjects(); });
}

void TMain::SavePosition()
{
    XMlIni = std::make_unique<TXMLIniFile>(XmlIniFile);
    const auto release = qScopeGuard([this] { XMlIni.reset(); });
    settings::write(*XMlIni, keys::Left, x());
    settings::write(*XMlIni, keys::Top, y());
    XMlIni->UpdateFile();
}

void TMain::keyPressEvent(QKeyEvent* event)
{
    reported([this, event] { FormKeyDown(event); });
    QMainWindow::keyPressEvent(event);
}

void TMain::actExitExecute()
{
    close();
}

void TMain::btnTestClick()
{
    Loop->TrackingStop();
}

} // namespace azelin

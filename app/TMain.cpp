#include "app/TMain.h"

#include "app/StandardErrorReport.h"
#include "app/TSpeedButton.h"
#include "orbit/TOrbit.h"
#include "platform/RegistryReader.h"
#include "platform/Trace.h"
#include "rotator/TGS232.h"
#include "settings/SettingsSchema.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

namespace azelin {

namespace keys = settings::main_window;

template <typename Handler>
void TMain::reported(Handler&& handler)
{
    runReported(m_messages, std::forward<Handler>(handler));
}

TMain::TMain(const QString& settingsFile, UserMessages& messages, QWidget* parent)
    : QMainWindow(parent)
    , XmlIniFile(settingsFile)
    , m_messages(messages)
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
    connect(btnTest, &QPushButton::clicked, this, [this] { reported([this] { btnTestClick(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { reported([this] { Timer1Timer(); }); });
    btnTracking->SetOnClick([this](TSpeedButton* sender) { reported([this, sender] { btnTrackingClick(sender); }); });
    for (TSpeedButton* button : {bbLeft, bbDown, bbUp, bbRight})
        button->SetOnClick([this](TSpeedButton* sender) { reported([this, sender] { bbGroupeDownClick(sender); }); });
}

void TMain::FormCreate()
{
    isDebug = false;
    btnTest->setVisible(isDebug);
    trace("FormCreate");
    grpSatellite->setTitle(QStringLiteral("Satllite"));
    for (QLabel* value : {lblSatelliteAz, lblSatelliteEl, lblAntennaAz, lblAntennaEl, lblRotatorAz, lblRotatorEl, lblYMD, lblAOSAz})
        value->clear();
    btnStopTracking->hide();
    bbOff->hide();
    bbOff->SetDown(true);
    // The loop's objects come first: they read no settings, and a settings file that
    // will not load must not leave the close steps without them.
    CreateTrackingObjects();
    RestorePosition();
    Init = true;
}

// A saved place of exactly (0, 0) is what a missing one reads as, so it centres
// the window on the whole screen instead.
void TMain::RestorePosition()
{
    XMlIni = std::make_unique<TXMLIniFile>(XmlIniFile);
    const auto release = qScopeGuard([this] { XMlIni.reset(); });
    XMlIni->OpenNode(QString::fromLatin1(keys::node), true);
    const int left = XMlIni->ReadInteger(QString::fromLatin1(keys::Left.name), keys::Left.defaultValue);
    const int top = XMlIni->ReadInteger(QString::fromLatin1(keys::Top.name), keys::Top.defaultValue);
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
    if (event->type() == QEvent::WindowActivate)
        reported([this] { FormActivate(); });
    return QMainWindow::event(event);
}

void TMain::FormActivate()
{
    trace("FormActivate");
    if (!Init)
        return;
    if (!CheckFirstStartOptions())
        return;
    TrackingStart();
    Init = false;
}

// Each close step is reported on its own, so a settings file that cannot be
// written neither skips closing the rotator link nor keeps the program from ending.
void TMain::closeEvent(QCloseEvent* event)
{
    // Only a termination signal can close the window while a tick waits behind its
    // error box: the box goes, and the window closes when the tick is over.
    if (m_tickRunning) {
        m_closeAfterTick = true;
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
        event->ignore();
        return;
    }
    reported([this] { FormClose(); });
    event->accept();
}

void TMain::FormClose()
{
    trace("FormClose");
    reported([this] { TrackingStop(); });
    reported([this] { SavePosition(); });
    reported([this] { CloseTrackingObjects(); });
}

void TMain::SavePosition()
{
    XMlIni = std::make_unique<TXMLIniFile>(XmlIniFile);
    const auto release = qScopeGuard([this] { XMlIni.reset(); });
    XMlIni->OpenNode(QString::fromLatin1(keys::node), true);
    XMlIni->WriteInteger(QString::fromLatin1(keys::Left.name), x());
    XMlIni->WriteInteger(QString::fromLatin1(keys::Top.name), y());
    XMlIni->CloseNode();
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
    Timer1->stop();
}

} // namespace azelin

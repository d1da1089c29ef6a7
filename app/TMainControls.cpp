#include "app/TMainControls.h"

#include "app/Pictures.h"
#include "app/TMain.h"
#include "app/TSpeedButton.h"
#include "app/TrackingDisplay.h"
#include "dialogs/DialogFont.h"
#include "dialogs/WidgetPlacement.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHelpEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

// The main window's layout: every control at its designed place (left, top, width,
// height relative to its container), with its designed caption and start state.

namespace azelin {

namespace {

// IPA Gothic, which stands in for the designed face, sets figures wider: the right
// column stands this much further right than designed, so that the clock with a
// four-letter local-time label and the widest pass summary show whole.
constexpr int fontRoom = 28;
constexpr int clientWidth = 273 + fontRoom;
constexpr int rightColumn = 144 + fontRoom;
constexpr int clientHeight = 226;
constexpr int labelHeight = 14;
constexpr int buttonSide = 33;

// A one-line label that ends what does not fit in "…" after a whole word and shows
// the whole text as its tip; text() stays the whole text.
class ElidingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QRect room = contentsRect();
        if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const QString shown = fittedAtWord(text(), fontMetrics(), room.width());
        style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(), shown, foregroundRole());
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            if (fontMetrics().horizontalAdvance(text()) > contentsRect().width())
                QToolTip::showText(help->globalPos(), text(), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QLabel::event(event);
    }

    // The window keeps its size whatever the text.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
};

template <typename Label = QLabel>
QLabel* label(QWidget* parent, const char* name, QPoint at, int width, const QString& text = {})
{
    auto* result = place<Label>(parent, name, QRect(at, QSize(width, labelHeight)));
    result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result->setText(text);
    return result;
}

QGroupBox* group(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* result = place<QGroupBox>(parent, name, geometry);
    result->setTitle(caption);
    return result;
}

// The "Az." and "El." rows of a value group: static text at left 18, value at 50.
void valueRows(QGroupBox* box, const char* prefix, QLabel*& az, QLabel*& el)
{
    const QByteArray base(prefix);
    label(box, base + "AzTitle", {18, 16}, 30, TMain::tr("Az."));
    label(box, base + "ElTitle", {18, 36}, 30, TMain::tr("El."));
    az = label(box, "lbl" + base + "Az", {50, 16}, 67);
    el = label(box, "lbl" + base + "El", {50, 36}, 67);
}

QLabel* picture(QWidget* parent, const char* name, QRect geometry, const QPixmap& pixmap)
{
    auto* result = place<QLabel>(parent, name, geometry);
    result->setPixmap(pixmap);
    return result;
}

TSpeedButton* directionButton(QWidget* parent, const char* name, int tag, QPoint at, ArrowDirection arrow)
{
    auto* button = place<TSpeedButton>(parent, name, QRect(at, QSize(buttonSide, buttonSide)));
    button->SetTag(tag);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(arrowPicture(arrow));
    button->setIconSize(QSize(25, 25));
    return button;
}

QAction* action(QObject* list, const char* name, const QString& caption, QKeyCombination shortcut)
{
    auto* result = new QAction(caption, list);
    result->setObjectName(QString::fromLatin1(name));
    result->setShortcut(shortcut);
    return result;
}

} // namespace

void TMainControls::CreateControls(QMainWindow& form)
{
    form.setWindowTitle(TMain::tr("Azelin on CALSAT32"));
    form.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    form.setFont(japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));

    Panel1 = new QFrame(&form);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedSize(clientWidth, clientHeight);
    form.setCentralWidget(Panel1);

    // The clock and the summary line show whatever the parent and the faults say:
    // a text longer than their room ends in "…" rather than widening the window.
    lblYMD = label<ElidingLabel>(Panel1, "lblYMD", {16, 12}, rightColumn - 2 - 16);
    lblYMD->setProperty("elides", true);
    grpSatellite = group(Panel1, "grpSatellite", {17, 30, 121, 56}, TMain::tr("Satllite"));
    valueRows(grpSatellite, "Satellite", lblSatelliteAz, lblSatelliteEl);
    grpAntenna = group(Panel1, "grpAntenna", {17, 86, 121, 56}, TMain::tr("Antenna"));
    valueRows(grpAntenna, "Antenna", lblAntennaAz, lblAntennaEl);
    grpRotator = group(Panel1, "grpRotator", {17, 144, 121, 56}, TMain::tr("Rotator"));
    valueRows(grpRotator, "Rotator", lblRotatorAz, lblRotatorEl);
    lblAOSAz = label<ElidingLabel>(Panel1, "lblAOSAz", {16, 206}, clientWidth - 16);
    lblAOSAz->setProperty("elides", true);

    ImgGreen = picture(Panel1, "ImgGreen", {rightColumn, 191, 6, 12}, markerPicture(Qt::green));
    ImgRed = picture(Panel1, "ImgRed", {rightColumn, 209, 6, 12}, markerPicture(Qt::red));
    ImgGreen->hide();
    ImgRed->hide();
    ImgOverlap = picture(grpRotator, "ImgOverlap", {6, 16, 6, 12}, ImgGreen->pixmap());
    ImgFlipMode = picture(grpRotator, "ImgFlipMode", {6, 36, 6, 12}, ImgGreen->pixmap());

    btnTracking = place<TSpeedButton>(Panel1, "btnTracking", {rightColumn, 8, 113, 33});
    btnTracking->setText(TMain::tr("&Tracking On"));
    btnStopTracking = place<TSpeedButton>(Panel1, "btnStopTracking", {rightColumn + 72, 24, 41, 25});
    groupSpeedButtons(&form, {btnTracking, btnStopTracking});
    btnStopTracking->SetDown(true);

    GroupBox1 = group(Panel1, "GroupBox1", {rightColumn, 48, 113, 137}, TMain::tr("Manual"));
    bbLeft = directionButton(GroupBox1, "bbLeft", 0, {8, 56}, ArrowDirection::Left);
    bbDown = directionButton(GroupBox1, "bbDown", 3, {40, 96}, ArrowDirection::Down);
    bbUp = directionButton(GroupBox1, "bbUp", 2, {40, 16}, ArrowDirection::Up);
    bbRight = directionButton(GroupBox1, "bbRight", 1, {72, 56}, ArrowDirection::Right);
    bbOff = place<TSpeedButton>(GroupBox1, "bbOff", {3, 95, buttonSide, buttonSide});
    bbOff->SetTag(5);
    groupSpeedButtons(&form, {bbLeft, bbDown, bbUp, bbRight, bbOff});

    btnTest = place<QPushButton>(Panel1, "btnTest", {64, 8, 73, 25});
    btnTest->setText(QStringLiteral("btnTest"));
    btnTest->setFocusPolicy(Qt::NoFocus);

    ActionList1 = new QObject(&form);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    actExit = action(ActionList1, "actExit", TMain::tr("Exit"), Qt::CTRL | Qt::Key_X);
    actGotoParking = action(ActionList1, "actGotoParking", TMain::tr("Go to Parking"), Qt::CTRL | Qt::Key_P);
    actOptions = action(ActionList1, "actOptions", TMain::tr("Options"), Qt::CTRL | Qt::Key_Z);
    actAboutBox = action(ActionList1, "actAboutBox", TMain::tr("AboutBox"), Qt::CTRL | Qt::Key_A);
    // The calibration wizard has no key of its own: every Ctrl letter it might take
    // is already a command or a direction key.
    actProof = new QAction(TMain::tr("Calibration"), ActionList1);
    actProof->setObjectName(QStringLiteral("actProof"));
    actPassView = action(ActionList1, "actPassView", TMain::tr("Pass view"), Qt::CTRL | Qt::Key_V);
    form.addActions({actExit, actGotoParking, actOptions, actAboutBox, actPassView});

    MainMenu1 = form.menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);
    MainMenu1->addAction(actExit);
    mnuGS232 = MainMenu1->addMenu(TMain::tr("GS232"));
    mnuGS232->setObjectName(QStringLiteral("mnuGS232"));
    mnuGS232->addActions({actGotoParking, actOptions, actProof, actPassView});
    mnuPointAt = mnuGS232->addMenu(TMain::tr("Point at"));
    mnuPointAt->setObjectName(QStringLiteral("mnuPointAt"));
    mnuPointAt->menuAction()->setObjectName(QStringLiteral("mnuPointAt"));
    auto* targets = new QActionGroup(ActionList1);
    targets->setExclusive(true);
    const auto target = [&](const char* name, const QString& caption) {
        auto* result = new QAction(caption, targets);
        result->setObjectName(QString::fromLatin1(name));
        result->setCheckable(true);
        mnuPointAt->addAction(result);
        return result;
    };
    actPointAtSatellite = target("actPointAtSatellite", TMain::tr("The parent's satellite"));
    actPointAtSun = target("actPointAtSun", TMain::tr("Sun"));
    actPointAtMoon = target("actPointAtMoon", TMain::tr("Moon"));
    actPointAtSatellite->setChecked(true);
    actSkyCalibration = new QAction(TMain::tr("Calibrate on the Sun or Moon"), ActionList1);
    actSkyCalibration->setObjectName(QStringLiteral("actSkyCalibration"));
    mnuGS232->addAction(actSkyCalibration);
    mnuHelp = MainMenu1->addAction(TMain::tr("Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuVersion = MainMenu1->addAction(TMain::tr("Version"));
    mnuVersion->setObjectName(QStringLiteral("mnuVersion"));
    QObject::connect(mnuVersion, &QAction::triggered, actAboutBox, &QAction::trigger);

    form.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace azelin

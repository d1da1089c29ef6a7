#include "app/TMain.h"
#include "tracking/TrackingLoop.h"
#include "app/TSpeedButton.h"
#include "tests/support/RecordedMessages.h"
#include "tests/support/ScratchDir.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace azelin {
namespace {

class MainWindowControlsTest : public ::testing::Test {
protected:
    test::ScratchDir scratch;
    test::RecordedMessages messages;
    TMain window{scratch.file(QStringLiteral("azelin.xml")), messages, nullptr};
};

QString captionOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

TEST_F(MainWindowControlsTest, ControlsHaveTheirPlacesCaptionsAndStartStates)
{
    struct Case {
        const char* name;
        const char* container;
        QPoint at;
        std::optional<QSize> size; // labels size themselves
        const char* caption;
        bool visible;
        std::optional<bool> down;
    };
    const Case cases[] = {
        {"lblYMD", "Panel1", {16, 12}, {}, "", true, {}},
        {"grpSatellite", "Panel1", {17, 30}, QSize(121, 56), "Satllite", true, {}},
        {"lblSatelliteAz", "grpSatellite", {50, 16}, {}, "", true, {}},
        {"lblSatelliteEl", "grpSatellite", {50, 36}, {}, "", true, {}},
        {"grpAntenna", "Panel1", {17, 86}, QSize(121, 56), "Antenna", true, {}},
        {"lblAntennaAz", "grpAntenna", {50, 16}, {}, "", true, {}},
        {"lblAntennaEl", "grpAntenna", {50, 36}, {}, "", true, {}},
        {"grpRotator", "Panel1", {17, 144}, QSize(121, 56), "Rotator", true, {}},
        {"lblRotatorAz", "grpRotator", {50, 16}, {}, "", true, {}},
        {"lblRotatorEl", "grpRotator", {50, 36}, {}, "", true, {}},
        {"ImgOverlap", "grpRotator", {6, 16}, QSize(6, 12), "", true, {}},
        {"ImgFlipMode", "grpRotator", {6, 36}, QSize(6, 12), "", true, {}},
        {"lblAOSAz", "Panel1", {16, 206}, {}, "", true, {}},
        {"ImgGreen", "Panel1", {172, 191}, QSize(6, 12), "", false, {}},
        {"ImgRed", "Panel1", {172, 209}, QSize(6, 12), "", false, {}},
        {"btnTracking", "Panel1", {172, 8}, QSize(113, 33), "&Tracking On", true, false},
        {"btnStopTracking", "Panel1", {244, 24}, QSize(41, 25), "", false, true},
        {"GroupBox1", "Panel1", {172, 48}, QSize(113, 137), "Manual", true, {}},
        {"bbLeft", "GroupBox1", {8, 56}, QSize(33, 33), "", true, false},
        {"bbRight", "GroupBox1", {72, 56}, QSize(33, 33), "", true, false},
        {"bbUp", "GroupBox1", {40, 16}, QSize(33, 33), "", true, false},
        {"bbDown", "GroupBox1", {40, 96}, QSize(33, 33), "", true, false},
        {"bbOff", "GroupBox1", {3, 95}, QSize(33, 33), "", false, true},
        {"btnTest", "Panel1", {64, 8}, QSize(73, 25), "btnTest", false, {}},
    };
    window.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* widget = window.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.container));
        EXPECT_EQ(widget->pos(), c.at);
        if (c.size) {
            EXPECT_EQ(widget->size(), *c.size);
        }
        EXPECT_EQ(captionOf(widget), QString::fromUtf8(c.caption));
        EXPECT_EQ(widget->isVisible(), c.visible);
        EXPECT_TRUE(widget->isEnabled());
        if (c.down) {
            EXPECT_EQ(qobject_cast<const TSpeedButton*>(widget)->Down(), *c.down);
        }
    }
}

TEST_F(MainWindowControlsTest, ValueGroupsCarryAzAndElRows)
{
    for (const char* group : {"grpSatellite", "grpAntenna", "grpRotator"}) {
        SCOPED_TRACE(group);
        QStringList rows;
        for (const QLabel* label : window.findChild<QGroupBox*>(QString::fromLatin1(group))->findChildren<QLabel*>()) {
            if (label->x() == 18)
                rows << QStringLiteral("%1@%2").arg(label->text()).arg(label->y());
        }
        EXPECT_EQ(rows, (QStringList{QStringLiteral("Az.@16"), QStringLiteral("El.@36")}));
    }
}

TEST_F(MainWindowControlsTest, DirectionButtonsComeFirstInTheManualGroupWithTheirTags)
{
    QStringList order;
    QList<int> tags;
    for (QObject* child : window.GroupBox1->children()) {
        if (auto* button = qobject_cast<TSpeedButton*>(child)) {
            order << button->objectName();
            tags << button->Tag();
        }
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("bbLeft"), QStringLiteral("bbDown"), QStringLiteral("bbUp"), QStringLiteral("bbRight"), QStringLiteral("bbOff")}));
    EXPECT_EQ(tags, (QList<int>{0, 3, 2, 1, 5}));
}

TEST_F(MainWindowControlsTest, FormHasItsCaptionClientAreaTitleButtonsAndFont)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Azelin on CALSAT32"));
    EXPECT_EQ(window.centralWidget(), window.Panel1);
    EXPECT_EQ(window.Panel1->size(), QSize(301, 226));
    EXPECT_EQ(window.Panel1->pos(), QPoint(0, window.menuBar()->height()));
    EXPECT_EQ(window.size(), QSize(301, 226 + window.menuBar()->height()));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the window is not resizable";

    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    const QFontInfo font(window.lblYMD->font());
    EXPECT_EQ(font.family(), QStringLiteral("IPAPGothic")) << "the Japanese gothic stands in for the designed face";
    EXPECT_EQ(font.pixelSize(), 12);
}

TEST_F(MainWindowControlsTest, TimerStartsDisabled)
{
    ASSERT_NE(window.findChild<QTimer*>(QStringLiteral("Timer1")), nullptr);
    EXPECT_FALSE(window.Loop->ticking());
    EXPECT_FALSE(window.isDebug);
}

TEST_F(MainWindowControlsTest, MenuBarCarriesTheCommandsAndShortcuts)
{
    QStringList topLevel;
    for (const QAction* item : window.MainMenu1->actions())
        topLevel << item->text();
    EXPECT_EQ(topLevel, (QStringList{QStringLiteral("Exit"), QStringLiteral("GS232"), QStringLiteral("Help"), QStringLiteral("Version")}));

    QStringList gs232;
    for (const QAction* item : window.mnuGS232->actions())
        gs232 << item->objectName();
    EXPECT_EQ(gs232, (QStringList{QStringLiteral("actGotoParking"), QStringLiteral("actOptions"), QStringLiteral("actProof"),
                         QStringLiteral("actPassView"), QStringLiteral("mnuPointAt"), QStringLiteral("actSkyCalibration")}));
    // What tracking follows: one checked at a time, the parent's satellite at start.
    QStringList targets;
    for (const QAction* item : window.mnuPointAt->actions()) {
        targets << item->text();
        EXPECT_TRUE(item->isCheckable());
        EXPECT_EQ(item->isChecked(), item == window.actPointAtSatellite);
    }
    EXPECT_EQ(targets, (QStringList{QStringLiteral("The parent's satellite"), QStringLiteral("Sun"), QStringLiteral("Moon")}));
    window.actPointAtMoon->trigger();
    EXPECT_TRUE(window.actPointAtMoon->isChecked());
    EXPECT_FALSE(window.actPointAtSatellite->isChecked());
    EXPECT_EQ(window.Loop->target(), TrackingTarget::Moon);
    window.actPointAtSatellite->trigger();
    EXPECT_EQ(window.Loop->target(), TrackingTarget::ParentSatellite);
    EXPECT_EQ(window.mnuHelp->menu(), nullptr);

    struct Case {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    const Case cases[] = {
        {"actExit", "Exit", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"actGotoParking", "Go to Parking", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"actOptions", "Options", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"actAboutBox", "AboutBox", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"actPassView", "Pass view", QKeySequence(Qt::CTRL | Qt::Key_V)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* action = window.findChild<QAction*>(QString::fromLatin1(c.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->parent()->objectName(), QStringLiteral("ActionList1"));
        EXPECT_EQ(action->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(action->shortcut(), c.shortcut);
        EXPECT_TRUE(window.actions().contains(action)) << "shortcuts work anywhere in the window";
    }
}

TEST_F(MainWindowControlsTest, VersionItemRunsTheAboutBoxAction)
{
    int runs = 0;
    QObject::connect(window.actAboutBox, &QAction::triggered, [&runs] { ++runs; });
    // The command opens a modal box: close it once it is up.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(10);
    window.mnuVersion->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowControlsTest, IndicatorsStartWithTheGreenPicture)
{
    const QImage green = window.ImgGreen->pixmap().toImage();
    EXPECT_EQ(window.ImgOverlap->pixmap().toImage(), green);
    EXPECT_EQ(window.ImgFlipMode->pixmap().toImage(), green);
    EXPECT_NE(window.ImgRed->pixmap().toImage(), green);
}

TEST_F(MainWindowControlsTest, HiddenPartnersReleaseTheVisibleButtonsOfTheirOwnSet)
{
    // Manual first: switching tracking on disables the direction buttons.
    window.bbUp->click();
    EXPECT_TRUE(window.bbUp->Down());
    EXPECT_FALSE(window.bbOff->Down());
    EXPECT_FALSE(window.btnTracking->Down()) << "the tracking set is a set of its own";

    window.btnTracking->SetDown(true);
    EXPECT_FALSE(window.btnStopTracking->Down());
    EXPECT_TRUE(window.bbUp->Down()) << "the manual set is a set of its own";

    window.btnStopTracking->SetDown(true);
    EXPECT_FALSE(window.btnTracking->Down());
    window.bbOff->SetDown(true);
    EXPECT_FALSE(window.bbUp->Down());
}

} // namespace
} // namespace azelin

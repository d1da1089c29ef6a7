#include "app/TMain.h"
#include "tracking/TrackingLoop.h"
#include "settings/SettingsAccess.h"
#include "tests/app/SavedPosition.h"
#include "tests/support/RecordedMessages.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TraceRecorder.h"
#include "tracking/TrackingEvents.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace azelin {
namespace {

using test::savedPosition;
using test::writePosition;

class MainWindowTest : public ::testing::Test {
protected:
    std::unique_ptr<TMain> create() { return std::make_unique<TMain>(settingsFile, messages, nullptr); }

    static QPoint centred(const QWidget& window)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize outer = window.frameGeometry().size();
        return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2};
    }

    static void showAndActivate(TMain& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    test::ScratchDir scratch;
    test::RecordedMessages messages;
    QString settingsFile = scratch.file(QStringLiteral("azelin.xml"));
};

TEST_F(MainWindowTest, FirstStartCreatesTheFileCentresAndSavesAtClose)
{
    ASSERT_FALSE(QFileInfo::exists(settingsFile));
    auto window = create();
    EXPECT_TRUE(QFileInfo::exists(settingsFile));
    EXPECT_EQ(savedPosition(settingsFile), std::nullopt) << "nothing is written at creation";

    const QPoint expected = centred(*window);
    EXPECT_GT(expected.x(), 0);
    EXPECT_GT(expected.y(), 0);
    EXPECT_EQ(window->pos(), expected);

    window->close();
    EXPECT_EQ(savedPosition(settingsFile), expected);
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(MainWindowTest, SavedPlaceIsRestoredExceptTheOrigin)
{
    struct Case {
        QPoint saved;
        bool restored;
    };
    const Case cases[] = {
        {{0, 0}, false},
        {{0, 120}, true},
        {{120, 0}, true},
        {{35, 47}, true},
        {{-20, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved.x() << "," << c.saved.y());
        writePosition(settingsFile, c.saved);
        auto window = create();
        EXPECT_EQ(window->pos(), c.restored ? c.saved : centred(*window));
    }
}

TEST_F(MainWindowTest, ClosingWritesThePlaceAndKeepsOtherSettings)
{
    {
        TXMLIniFile ini(settingsFile);
        settings::write(ini, settings::gs232::ParkingAz, 123);
        ini.UpdateFile();
    }
    writePosition(settingsFile, {10, 20});
    auto window = create();
    window->move(50, 60);
    window->close();

    EXPECT_EQ(savedPosition(settingsFile), QPoint(50, 60));
    TXMLIniFile ini(settingsFile);
    ASSERT_TRUE(ini.NodeExists(QString::fromLatin1(settings::gs232::node)));
    EXPECT_EQ(settings::read(ini, settings::gs232::ParkingAz), 123);
}

TEST_F(MainWindowTest, CtrlXClosesTheWindowAndSaves)
{
    writePosition(settingsFile, {0, 120});
    auto window = create();
    showAndActivate(*window);
    window->move(70, 80);

    QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(savedPosition(settingsFile), QPoint(70, 80));
}

TEST_F(MainWindowTest, HandlersTraceCreateActivateCloseInOrder)
{
    test::TraceRecorder trace;
    auto window = create();
    EXPECT_EQ(trace.names(), QStringList{QStringLiteral("FormCreate")});
    showAndActivate(*window);
    window->close();
    EXPECT_EQ(trace.names(), (QStringList{QStringLiteral("FormCreate"), QStringLiteral("FormActivate"), QStringLiteral("TrackingStart"),
                               QStringLiteral("FormClose"), QStringLiteral("TrackingStop"), QStringLiteral("SetTracking")}));
}

TEST_F(MainWindowTest, TraceIsSilentUnlessEnabled)
{
    QStringList seen;
    static QStringList* sink = nullptr;
    sink = &seen;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { *sink << text; });
    {
        auto window = create();
        window->close();
    }
    qInstallMessageHandler(previous);
    EXPECT_FALSE(seen.contains(QStringLiteral("FormCreate"))) << seen.join(u'\n').toStdString();
    EXPECT_FALSE(seen.contains(QStringLiteral("FormClose")));
}

TEST_F(MainWindowTest, CorruptSettingsAreReportedAndLeftUntouched)
{
    const QByteArray corrupt = "<?xml version=\"1.0\"?>\n<root><Main><Left Type=\"9\">12";
    scratch.write(QStringLiteral("azelin.xml"), corrupt);

    auto window = create();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].icon, MessageIcon::Error);
    EXPECT_TRUE(messages.entries[0].text.contains(settingsFile)) << messages.entries[0].text.toStdString();
    EXPECT_EQ(window->pos(), QPoint(0, 0)) << "nothing was read, so nothing restored";

    test::TraceRecorder trace;
    window->close();
    EXPECT_FALSE(window->isVisible()) << "a failed save must not keep the program from ending";
    EXPECT_EQ(messages.entries.size(), 1u) << "no box holds the close up";
    EXPECT_TRUE(trace.any(
        [](const QString& line) { return line.startsWith(QStringLiteral("Not saved at close: ")); }))
        << "the failed save is logged";
    ASSERT_TRUE(window->closeSaveFailure().has_value()) << "the program's end must tell of it";
    EXPECT_TRUE(window->closeSaveFailure()->contains(settingsFile)) << window->closeSaveFailure()->toStdString();
    EXPECT_EQ(test::ScratchDir::read(settingsFile), corrupt);
}

TEST_F(MainWindowTest, TestButtonStopsTheTimer)
{
    auto window = create();
    window->findChild<QTimer*>(QStringLiteral("Timer1"))->start();
    window->btnTest->click();
    EXPECT_FALSE(window->Loop->ticking());
}

// What the summary line says of the parent's satellite's prediction: the pass, or
// why there is none, with the name quoted as the parent gave it; a satellite that
// stays up is told where it stands, and old elements with their age.
TEST_F(MainWindowTest, SummaryLineOfEachPrediction)
{
    auto window = create();
    const struct {
        const char* what;
        PassPrediction prediction;
        const char* line;
    } cases[] = {
        {"a pass", {.satellite = "ISS (ZARYA)", .elementsFound = true, .aosAz = 240, .maxAz = 320, .maxEl = 45, .losAz = 44,
                    .followable = true, .rises = true, .sets = true, .elementsAgeDays = 2},
         "(Aos)Az=240  (Max)Az=320 El=45  (Los)Az= 44"},
        {"no elements, a trailing blank", {.satellite = "ISS (ZARYA) "}, "No elements for 'ISS (ZARYA) '"},
        {"does not rise", {.satellite = "EQUATOR", .elementsFound = true, .elementsAgeDays = 1},
         "No pass of 'EQUATOR' in the next 50 hours"},
        {"stands in the sky", {.satellite = "HIMAWARI 8", .elementsFound = true, .aosAz = 147, .maxAz = 147, .maxEl = 42,
                               .followable = true, .rises = true, .sets = false, .elementsAgeDays = 3},
         "Stands at Az=147° El=42°, never sets"},
        {"elements 30 days old", {.satellite = "ISS", .elementsFound = true, .aosAz = 5, .maxAz = 12, .maxEl = 7,
                                  .losAz = 359, .rises = true, .sets = true, .elementsAgeDays = 30},
         "(Aos)Az=  5  (Max)Az= 12 El= 7  (Los)Az=359"},
        {"elements 45 days old", {.satellite = "ISS", .elementsFound = true, .aosAz = 5, .maxAz = 12, .maxEl = 7,
                                  .losAz = 359, .rises = true, .sets = true, .elementsAgeDays = 45.7},
         "(Aos)Az=  5  (Max)Az= 12 El= 7  (Los)Az=359  (elements 45 days old)"},
        {"a 30-year-old epoch, no pass", {.satellite = "OLD", .elementsFound = true, .elementsAgeDays = 10958},
         "No pass of 'OLD' in the next 50 hours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emit window->Loop->passPredicted(c.prediction);
        EXPECT_EQ(window->lblAOSAz->text(), QString::fromUtf8(c.line));
    }
}

} // namespace
} // namespace azelin

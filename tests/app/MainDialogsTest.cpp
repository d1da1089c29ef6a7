#include "app/TMain.h"
#include "tracking/TrackingLoop.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TOptions.h"
#include "dialogs/TfrmProof.h"
#include "platform/RegistryHive.h"
#include "rotator/TGS232.h"
#include "settings/SettingsAccess.h"
#include "settings/TXMLIniFile.h"
#include "tests/support/Gs232Simulator.h"
#include "tests/support/RecordedMessages.h"
#include "tests/support/ScratchDir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace azelin::test {
namespace {

// The main window with its dialogs, on a scratch settings file, a registry hive that
// lists a running controller simulator, and the parent program's files.
class MainDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(simulator.started());
        QDir().mkpath(hive);
        scratch.write(QStringLiteral("registry/parent.reg"),
                      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Parent\\CALSAT32]\r\n"
                      "\"Satellite\"=\"ISS (ZARYA)\"\r\n\"Revolution\"=\"45000\"\r\n\"MJD\"=\"61000.5\"\r\n"
                      "\"Azimuth\"=\"120.0\"\r\n\"Elevation\"=\"-20.0\"\r\n");
    }

    std::unique_ptr<TMain> createWindow()
    {
        auto window = std::make_unique<TMain>(settingsFile, messages, nullptr);
        window->CreateDialogs();
        return window;
    }

    // Every field as the link and the tracking loop need it.
    void writeCompleteSettings() const
    {
        TXMLIniFile ini(settingsFile);
        ini.OpenNode(QStringLiteral("/Options/App"), true);
        ini.WriteString(QStringLiteral("App"), QStringLiteral("CALSAT32"));
        ini.WriteString(QStringLiteral("RegKey"), QStringLiteral("Software\\Parent\\CALSAT32"));
        ini.WriteString(QStringLiteral("Inifile"), iniFile);
        ini.WriteString(QStringLiteral("Elements"), elementsFile);
        ini.OpenNode(QStringLiteral("/Options/Com"), true);
        ini.WriteString(QStringLiteral("Port"), simulator.devicePath());
        ini.WriteString(QStringLiteral("BaudRate"), QStringLiteral("9600"));
        ini.WriteString(QStringLiteral("FlowControl"), QStringLiteral("None"));
        ini.OpenNode(QStringLiteral("/Options/GS232"), true);
        ini.WriteBool(QStringLiteral("GoParking"), true);
        ini.WriteInteger(QStringLiteral("ParkingAz"), 90);
        ini.UpdateFile();
    }

    // Runs `act` on each modal dialog as it comes up, until it returns false.
    static void onEveryModal(std::function<bool(QWidget*)> act)
    {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !act(modal))
                poll->deleteLater();
        });
        poll->start(20);
    }

    // Showing the window activates it; a modal dialog may take the activation over.
    static void activate(TMain& window)
    {
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
    }

    ScratchDir scratch;
    const QString settingsFile = scratch.file(QStringLiteral("azelin.xml"));
    const QString hive = registryFolderBeside(settingsFile);
    const QString iniFile = scratch.write(QStringLiteral("CALSAT32.INI"), "[MYQTH]\r\nMyIdo=35\r\nMyKeido=139\r\n");
    const QString elementsFile = QString::fromLocal8Bit(qgetenv("AZELIN_SOURCE_DIR")) + QStringLiteral("/tests/data/elements.txt");
    Gs232Simulator simulator{{QStringLiteral("--register"), registryFolderBeside(settingsFile)}};
    RecordedMessages messages;
};

// Without serial settings the dialog is shown before tracking starts, and a Cancel
// only brings it back: the window goes on once the dialog is closed with OK, with
// all groups saved and the link to the listed controller open.
TEST_F(MainDialogsTest, FirstStartShowsOptionsUntilOk)
{
    auto window = createWindow();
    int showings = 0;
    onEveryModal([&](QWidget* modal) {
        auto* options = qobject_cast<TOptions*>(modal);
        if (!options)
            return true;
        ++showings;
        options->edtInifile->setText(iniFile);
        options->edtElements->setText(elementsFile);
        options->edtRegKey->setText(QStringLiteral("Software\\Parent\\CALSAT32"));
        options->cmbPort->setEditText(simulator.devicePath());
        options->cmbFlowControl->setEditText(QStringLiteral("None"));
        QTest::mouseClick(showings == 1 ? options->btnCancel[0] : options->btnOk[0], Qt::LeftButton);
        return showings < 2;
    });
    activate(*window);
    QTRY_VERIFY(window->Loop->ticking());

    EXPECT_EQ(showings, 2);
    TXMLIniFile ini(settingsFile);
    for (const char* node : {"/Options/App", "/Options/Com", "/Options/GS232"})
        EXPECT_TRUE(ini.NodeExists(QString::fromLatin1(node))) << node;
    EXPECT_TRUE(window->Loop->linkOpen());
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
    window->close();
}

// A termination while the first-start dialog waits closes the window: the dialog
// ends unchecked and tracking does not start.
TEST_F(MainDialogsTest, ClosingTheWindowEndsTheFirstStartDialog)
{
    auto window = createWindow();
    TOptions* shown = nullptr;
    onEveryModal([&](QWidget* modal) {
        shown = qobject_cast<TOptions*>(modal);
        if (shown)
            window->close();
        return !shown;
    });
    activate(*window);
    QTRY_VERIFY(shown != nullptr);
    QTRY_VERIFY(!shown->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->Loop->ticking());
    EXPECT_TRUE(simulator.commands().isEmpty()) << "the link was never opened";
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
}

// OK from the menu closes the link without parking, opens it again with the new
// settings and starts the loop; Cancel leaves the loop stopped.
TEST_F(MainDialogsTest, OptionsFromTheMenuRestartsTheLinkOnOkOnly)
{
    writeCompleteSettings();
    auto window = createWindow();
    activate(*window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTRY_VERIFY(window->Loop->ticking());
    ASSERT_TRUE(window->Loop->linkOpen());
    const qsizetype before = simulator.commands().size();

    onEveryModal([](QWidget* modal) {
        if (auto* options = qobject_cast<TOptions*>(modal)) {
            options->cmbSpeed->setCurrentIndex(3);
            QTest::mouseClick(options->btnOk[2], Qt::LeftButton);
            return false;
        }
        return true;
    });
    window->actOptions->trigger();
    QTRY_VERIFY(window->Loop->ticking());
    EXPECT_TRUE(window->Loop->linkOpen());
    QTRY_VERIFY_WITH_TIMEOUT(simulator.commands().mid(before).contains(QStringLiteral("X4")), 3000);
    const QStringList after = simulator.commands().mid(before);
    EXPECT_FALSE(after.contains(QStringLiteral("W090 000"))) << "closed without parking";

    onEveryModal([](QWidget* modal) {
        if (auto* options = qobject_cast<TOptions*>(modal)) {
            QTest::mouseClick(options->btnCancel[2], Qt::LeftButton);
            return false;
        }
        return true;
    });
    window->actOptions->trigger();
    EXPECT_FALSE(window->Loop->ticking());
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
    window->close();
}

// With the controller's line gone, stopping the rotator on the way into the dialog
// fails; the dialog opens all the same, so the user can pick the controller's new
// port, and OK opens the line there.
TEST_F(MainDialogsTest, OptionsOpenAfterTheLineWasLostAndMoveItToANewPort)
{
    writeCompleteSettings();
    Gs232Simulator lost{{QStringLiteral("--close-after"), QStringLiteral("5")}};
    ASSERT_TRUE(lost.started());
    {
        TXMLIniFile ini(settingsFile);
        ini.OpenNode(QStringLiteral("/Options/Com"), true);
        ini.WriteString(QStringLiteral("Port"), lost.devicePath());
        ini.UpdateFile();
    }
    auto window = createWindow();
    activate(*window);
    QTRY_VERIFY_WITH_TIMEOUT(lost.process().state() == QProcess::NotRunning, 5000);
    const qsizetype shownBefore = qsizetype(messages.entries.size());

    bool opened = false;
    onEveryModal([&](QWidget* modal) {
        auto* options = qobject_cast<TOptions*>(modal);
        if (!options)
            return true;
        opened = true;
        options->cmbPort->setEditText(simulator.devicePath());
        QTest::mouseClick(options->btnOk[0], Qt::LeftButton);
        return false;
    });
    window->actOptions->trigger();
    ASSERT_TRUE(opened);
    QTRY_VERIFY(window->Loop->ticking());
    EXPECT_TRUE(window->Loop->linkOpen());
    QTRY_VERIFY_WITH_TIMEOUT(simulator.commands().contains(QStringLiteral("C2")), 3000);
    EXPECT_EQ(qsizetype(messages.entries.size()), shownBefore) << messages.texts().join(u'\n').toStdString();
    window->close();
}

// Version (Ctrl+A) shows a fresh About box with the program's strings; the
// Calibration item of GS232 opens the wizard at its first step.
TEST_F(MainDialogsTest, AboutBoxAndCalibrationOpenFromTheMenu)
{
    writeCompleteSettings();
    auto window = createWindow();
    activate(*window);
    QString product;
    QString step;
    onEveryModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<TAboutBox*>(modal)) {
            product = box->lblProductName->text();
            box->OKButton->click();
        } else if (auto* wizard = qobject_cast<TfrmProof*>(modal)) {
            step = wizard->lblStep->text();
            wizard->btnExit->click();
            return false;
        }
        return true;
    });
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(product, QStringLiteral("Azelin"));
    EXPECT_TRUE(window->mnuGS232->actions().contains(window->actProof));
    EXPECT_TRUE(window->actProof->shortcut().isEmpty());
    window->actProof->trigger();
    EXPECT_EQ(step, QStringLiteral("Step1(水平オフセットの調整)"));
    window->close();
}

// The wizard's speed step from the menu, on the controller the loop is running: the
// loop stands still while the rotator is timed, the speeds taken in are the
// controller's at the speed in use ("X2": 3 °/s in both axes), and the loop starts
// again on a freshly opened link that reads them.
TEST_F(MainDialogsTest, CalibrationSpeedStepTimesTheRotatorAndTheLoopGoesOnWithItsSpeeds)
{
    writeCompleteSettings();
    auto window = createWindow();
    activate(*window);
    QTRY_VERIFY(window->Loop->ticking());
    QTRY_VERIFY_WITH_TIMEOUT(simulator.commands().contains(QStringLiteral("C2")), 3000);
    bool loopStood = true;
    onEveryModal([&](QWidget* modal) {
        auto* wizard = qobject_cast<TfrmProof*>(modal);
        if (!wizard)
            return true;
        loopStood = loopStood && !window->Loop->ticking();
        if (!wizard->pnlStep5->isVisible())
            wizard->btnGoForward->click();
        else if (wizard->speedsSaved())
            wizard->btnExit->click();
        else if (wizard->btnUseSpeeds->isEnabled())
            wizard->btnUseSpeeds->click();
        else if (wizard->btnMeasure->isEnabled() && wizard->txtAzSpeed->text().isEmpty())
            wizard->btnMeasure->click();
        return !wizard->speedsSaved() || wizard->isVisible();
    });
    const qsizetype before = simulator.commands().size();
    window->actProof->trigger();
    EXPECT_TRUE(loopStood) << "no tick while the wizard turned the rotator";
    {
        TXMLIniFile ini(settingsFile);
        EXPECT_NEAR(settings::read(ini, settings::gs232::AzSpeed), 3.0, 0.15);
        EXPECT_NEAR(settings::read(ini, settings::gs232::ElSpeed), 3.0, 0.15);
    }
    QTRY_VERIFY(window->Loop->ticking());
    EXPECT_TRUE(window->Loop->linkOpen());
    // The controller logs the reopened line's greeting as it reads it, a moment after
    // the window sent it.
    QTRY_VERIFY_WITH_TIMEOUT(simulator.commands().mid(before).contains(QStringLiteral("X2")), 3000);
    const QStringList after = simulator.commands().mid(before);
    EXPECT_TRUE(after.contains(QStringLiteral("W045 030"))) << after.join(u' ').toStdString();
    EXPECT_EQ(after.count(QStringLiteral("X2")), 1) << "the link opened again: " << after.join(u' ').toStdString();
    window->close();
}

} // namespace
} // namespace azelin::test

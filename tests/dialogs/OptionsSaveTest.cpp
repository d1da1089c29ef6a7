#include "tests/dialogs/OptionsFixture.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

#include <vector>

namespace azelin::test {
namespace {

class OptionsSaveTest : public OptionsFixture {
protected:
    void SetUp() override { registerPorts("\"Serial0\"=\"COM3\"\r\n"); }

    // Opens a dialog with every check passing.
    std::unique_ptr<TOptions> validDialog()
    {
        auto options = create();
        fillValid(*options);
        options->show();
        return options;
    }
};

// After Cancel the controls keep what was typed while the file keeps the last OK;
// the next OK saves what the controls show.
TEST_F(OptionsSaveTest, CancelKeepsTypedTextsWhileTheFileKeepsTheLastOk)
{
    auto options = validDialog();
    typeInto(options->edtOffset, QStringLiteral("12"));
    QTest::mouseClick(options->btnOk[2], Qt::LeftButton);
    ASSERT_FALSE(options->isVisible());
    ASSERT_EQ(stored("/Options/GS232", "Offset"), QStringLiteral("12"));

    options->show();
    typeInto(options->edtOffset, QStringLiteral("-30"));
    typeInto(options->cmbBaudRate, QStringLiteral("4800"));
    QTest::mouseClick(options->btnCancel[2], Qt::LeftButton);
    ASSERT_FALSE(options->isVisible());
    EXPECT_EQ(options->result(), QDialog::Rejected);
    EXPECT_EQ(stored("/Options/GS232", "Offset"), QStringLiteral("12"));
    EXPECT_EQ(stored("/Options/Com", "BaudRate"), QStringLiteral("9600"));

    options->show();
    EXPECT_EQ(options->edtOffset->text(), QStringLiteral("-30")) << "showing again does not reload";
    EXPECT_EQ(options->cmbBaudRate->currentText(), QStringLiteral("4800"));
    QTest::mouseClick(options->btnOk[1], Qt::LeftButton);
    EXPECT_EQ(stored("/Options/GS232", "Offset"), QStringLiteral("-30"));
    EXPECT_EQ(stored("/Options/Com", "BaudRate"), QStringLiteral("4800"));
}

// The rotator mode follows the two ranges: overlap for 450°, else flip for 180°; a
// rotator with both may take each pass in whichever of the two points better, and
// asking for that without both ranges keeps the rule of the ranges.
TEST_F(OptionsSaveTest, GsModeFollowsTheRotatorRangesAndTheModeChoice)
{
    struct Case {
        bool az450;
        bool el180;
        bool betterOfBoth;
        const char* gsMode;
    };
    const Case cases[] = {
        {true, true, false, "1"}, {true, false, false, "1"}, {false, true, false, "2"}, {false, false, false, "0"},
        {true, true, true, "3"}, {true, false, true, "1"}, {false, true, true, "2"}, {false, false, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "450°=" << c.az450 << " 180°=" << c.el180 << " better=" << c.betterOfBoth);
        auto options = validDialog();
        QTest::mouseClick(c.az450 ? options->rbtAz450 : options->rbtAz360, Qt::LeftButton);
        QTest::mouseClick(c.el180 ? options->rbtEl180 : options->rbtEl90, Qt::LeftButton);
        options->cmbGsMode->setCurrentIndex(c.betterOfBoth ? 1 : 0);
        QTest::mouseClick(options->btnOk[2], Qt::LeftButton);
        EXPECT_EQ(stored("/Options/GS232", "GsMode"), QString::fromLatin1(c.gsMode));
        EXPECT_EQ(stored("/Options/GS232", "AzRotator"), c.az450 ? QStringLiteral("-1") : QStringLiteral("0"));
        EXPECT_EQ(stored("/Options/GS232", "ElRotator"), c.el180 ? QStringLiteral("-1") : QStringLiteral("0"));

        auto reloaded = create();
        EXPECT_EQ(reloaded->rbtAz450->isChecked(), c.az450);
        EXPECT_EQ(reloaded->rbtAz360->isChecked(), !c.az450);
        EXPECT_EQ(reloaded->rbtEl180->isChecked(), c.el180);
        EXPECT_EQ(reloaded->rbtEl90->isChecked(), !c.el180);
        EXPECT_EQ(reloaded->cmbGsMode->currentIndex(), QString::fromLatin1(c.gsMode) == QStringLiteral("3") ? 1 : 0);
        EXPECT_EQ(reloaded->cmbGsMode->itemText(1), QStringLiteral("overlap or flip, whichever points better"));
    }
}

// A stored speed is the entry's position; one outside the list (a hand-edited file)
// shows as the nearest step, and the next OK stores that, never -1.
TEST_F(OptionsSaveTest, RotateSpeedIsTheEntryPositionAndOutsideTheListItsNearest)
{
    struct Case {
        int stored;
        QString shown;
        const char* savedAgain;
    };
    const Case cases[] = {
        {0, QStringLiteral("Low"), "0"},   {3, QStringLiteral("High"), "3"},
        {4, QStringLiteral("High"), "3"}, {-1, QStringLiteral("Low"), "0"},
        {17, QStringLiteral("High"), "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            TXMLIniFile ini(settingsFile);
            ini.OpenNode(QStringLiteral("/Options/GS232"), true);
            ini.WriteInteger(QStringLiteral("RotateSpeed"), c.stored);
            ini.UpdateFile();
        }
        auto options = validDialog();
        EXPECT_EQ(options->cmbSpeed->currentText(), c.shown);
        QTest::mouseClick(options->btnOk[0], Qt::LeftButton);
        EXPECT_EQ(stored("/Options/GS232", "RotateSpeed"), QString::fromLatin1(c.savedAgain));
    }
}

// A value that is no integer stops the save of the rotator group only: the first
// two groups are in the file, the rotator settings keep their earlier values.
TEST_F(OptionsSaveTest, NonIntegerKeepsTheRotatorGroupAndSavesTheOthers)
{
    struct Case {
        const char* field;
        QLineEdit* TOptionsForm::*edit;
    };
    const Case cases[] = {
        {"offset", &TOptionsForm::edtOffset},
        {"parking azimuth", &TOptionsForm::edtParkingAz},
        {"parking elevation", &TOptionsForm::edtParkingEl},
        {"dead band", &TOptionsForm::edtDeadBand},
        {"elevation offset", &TOptionsForm::edtElOffset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QFile::remove(settingsFile);
        {
            TXMLIniFile ini(settingsFile);
            ini.OpenNode(QStringLiteral("/Options/GS232"), true);
            ini.WriteBool(QStringLiteral("AzRotator"), true);
            ini.WriteInteger(QStringLiteral("Offset"), 5);
            ini.UpdateFile();
        }
        auto options = validDialog();
        QTest::mouseClick(options->rbtAz360, Qt::LeftButton);
        typeInto(options->cmbBaudRate, QStringLiteral("19200"));
        typeInto((*options).*(c.edit), QStringLiteral("abc"));
        messages.entries.clear();
        QTest::mouseClick(options->btnOk[2], Qt::LeftButton);

        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("'abc' is not a valid integer value")});
        EXPECT_EQ(stored("/Options/App", "Inifile"), iniFile);
        EXPECT_EQ(stored("/Options/Com", "BaudRate"), QStringLiteral("19200"));
        EXPECT_EQ(stored("/Options/GS232", "AzRotator"), QStringLiteral("-1"));
        EXPECT_EQ(stored("/Options/GS232", "Offset"), QStringLiteral("5"));
        EXPECT_FALSE(options->isVisible()) << "the checks still decide the close";
    }
}

// The dead-band (degrees) and the reconnect time (seconds) are whole numbers of zero
// or more; each starts at its default, is saved on OK, and a negative one is refused.
TEST_F(OptionsSaveTest, DeadBandAndReconnectTimeAreSavedAndNegativeOnesRefused)
{
    const struct {
        const char* key;
        QLineEdit* TOptionsForm::*edit;
        const char* shownFirst;
        const char* refusal;
    } cases[] = {
        {"DeadBand", &TOptionsForm::edtDeadBand, "0", "The dead band '-2' is out of range (0 or more)"},
        {"ReconnectSeconds", &TOptionsForm::edtReconnectSeconds, "60", "The reconnect time '-2' is out of range (0 or more)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        QFile::remove(settingsFile);
        auto options = validDialog();
        EXPECT_EQ(((*options).*(c.edit))->text(), QString::fromLatin1(c.shownFirst));
        typeInto((*options).*(c.edit), QStringLiteral("3"));
        QTest::mouseClick(options->btnOk[2], Qt::LeftButton);
        EXPECT_EQ(stored("/Options/GS232", c.key), QStringLiteral("3"));

        options = validDialog();
        EXPECT_EQ(((*options).*(c.edit))->text(), QStringLiteral("3"));
        typeInto((*options).*(c.edit), QStringLiteral("-2"));
        messages.entries.clear();
        QTest::mouseClick(options->btnOk[2], Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_EQ(stored("/Options/GS232", c.key), QStringLiteral("3"));
    }
}

// The two offsets: whole degrees either way, the azimuth's less than a turn, the
// elevation's at most a quarter turn; 0 at first. A value beyond is refused with
// its range and leaves the file's value as it was.
TEST_F(OptionsSaveTest, OffsetsAreSavedWithinTheirRanges)
{
    const struct {
        const char* key;
        QLineEdit* TOptionsForm::*edit;
        const char* inside;
        const char* refusal; // for the value beyond, %1
        std::vector<const char*> beyond;
    } cases[] = {
        {"Offset", &TOptionsForm::edtOffset, "-359", "The azimuth offset '%1' is out of range (-359 to 359)", {"360", "-360", "100000"}},
        {"ElOffset", &TOptionsForm::edtElOffset, "-4", "The elevation offset '%1' is out of range (-90 to 90)", {"91", "-91", "100000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        QFile::remove(settingsFile);
        auto options = validDialog();
        EXPECT_EQ(((*options).*(c.edit))->text(), QStringLiteral("0"));
        typeInto((*options).*(c.edit), QString::fromLatin1(c.inside));
        QTest::mouseClick(options->btnOk[2], Qt::LeftButton);
        EXPECT_EQ(stored("/Options/GS232", c.key), QString::fromLatin1(c.inside));
        for (const char* outside : c.beyond) {
            SCOPED_TRACE(outside);
            options = validDialog();
            EXPECT_EQ(((*options).*(c.edit))->text(), QString::fromLatin1(c.inside));
            typeInto((*options).*(c.edit), QString::fromLatin1(outside));
            messages.entries.clear();
            QTest::mouseClick(options->btnOk[2], Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(c.refusal).arg(QString::fromLatin1(outside))});
            EXPECT_EQ(stored("/Options/GS232", c.key), QString::fromLatin1(c.inside));
        }
    }
}

TEST_F(OptionsSaveTest, FirstShowingIsCentredLaterOnesComeBackWhereTheDialogWas)
{
    {
        TXMLIniFile ini(settingsFile);
        ini.OpenNode(QStringLiteral("/Options"), true);
        ini.WriteInteger(QStringLiteral("Left"), 10);
        ini.WriteInteger(QStringLiteral("Top"), 20);
        ini.WriteInteger(QStringLiteral("TabIndex"), 2);
        ini.UpdateFile();
    }
    auto options = create();
    fillValid(*options);
    EXPECT_EQ(options->PageControl1->currentIndex(), 2);
    options->show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(options->pos(), QPoint((screen.width() - options->width()) / 2, (screen.height() - options->height()) / 2));

    options->move(40, 50);
    options->PageControl1->setCurrentIndex(1);
    QTest::mouseClick(options->btnCancel[1], Qt::LeftButton);
    ASSERT_FALSE(options->isVisible());
    EXPECT_EQ(stored("/Options", "Left"), QStringLiteral("40"));
    EXPECT_EQ(stored("/Options", "Top"), QStringLiteral("50"));
    EXPECT_EQ(stored("/Options", "TabIndex"), QStringLiteral("1"));

    options->show();
    EXPECT_EQ(options->pos(), QPoint(40, 50));
}

TEST_F(OptionsSaveTest, StoredTextsMatchingNoEntryAreShownUnchanged)
{
    {
        TXMLIniFile ini(settingsFile);
        ini.OpenNode(QStringLiteral("/Options/Com"), true);
        ini.WriteString(QStringLiteral("Port"), QStringLiteral("COM99"));
        ini.WriteString(QStringLiteral("BaudRate"), QStringLiteral("31250"));
        ini.WriteString(QStringLiteral("Parity"), QStringLiteral("Mark"));
        ini.UpdateFile();
    }
    auto options = create();
    EXPECT_EQ(options->cmbPort->currentText(), QStringLiteral("COM99"));
    EXPECT_EQ(options->cmbBaudRate->currentText(), QStringLiteral("31250"));
    EXPECT_EQ(options->cmbParityBits->currentText(), QStringLiteral("Mark"));
    EXPECT_TRUE(messages.entries.empty()) << "loading an unlisted port shows nothing";
}

} // namespace
} // namespace azelin::test

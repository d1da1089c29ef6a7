/*
 * Exercises the checks the options dialog runs before it closes, and the port list and registry
 * key they depend on. OK first saves and then checks, so a refused dialog has already written its
 * values; Cancel runs the same checks but writes no option group. The first failing check gives
 * one message and keeps the dialog open, which is why the tests count messages exactly and clear
 * them between steps. Ports and registry nodes are set up before create() where the dialog has to
 * load them.
 */
#include "tests/dialogs/OptionsFixture.h"

#include <QCheckBox>
#include <QRadioButton>

namespace azelin::test {
namespace {

using ValidationTest = OptionsFixture;

// A fresh installation: no settings file. The dialog offers the defaults; OK saves
// every group and then names the first thing missing, with the program's name.
TEST_F(ValidationTest, FirstRunShowsDefaultsAndOkSavesAllGroupsBeforeTheFirstCheck)
{
    // Backslashes are doubled once for C++ and once for the registry text. The port name is the
    // value's data, not its name, and COM7 is registered first so that nothing relies on the
    // order.
    registerPorts("\"\\\\Device\\\\Serial1\"=\"COM7\"\r\n\"\\\\Device\\\\Serial0\"=\"COM3\"\r\n");
    auto options = create();
    EXPECT_EQ(options->cmbApp->currentText(), QStringLiteral("CALSAT32"));
    EXPECT_TRUE(options->edtInifile->text().isEmpty());
    EXPECT_TRUE(options->edtElements->text().isEmpty());
    // Compared with the list's own first entry and not with a fixed name, so other entries in the
    // list do no harm.
    EXPECT_EQ(options->cmbPort->currentText(), options->cmbPort->itemText(0));
    EXPECT_GE(options->cmbPort->findText(QStringLiteral("COM3")), 0);
    EXPECT_GE(options->cmbPort->findText(QStringLiteral("COM7")), 0);
    EXPECT_TRUE(messages.entries.empty()) << "loading the form must not run any check";

    options->show();
    QTest::mouseClick(options->btnOk[0], Qt::LeftButton);

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("CALSAT32のINIFILE指定が空白です")});
    EXPECT_TRUE(options->isVisible());
    // The dialog is still open here, so these values prove that saving comes before checking.
    EXPECT_EQ(stored("/Options/App", "App"), QStringLiteral("CALSAT32"));
    EXPECT_EQ(stored("/Options/Com", "Port"), options->cmbPort->itemText(0));
    EXPECT_EQ(stored("/Options/Com", "FlowControl"), QStringLiteral("Hardware"));
    EXPECT_EQ(stored("/Options/Com", "Parity"), QStringLiteral("None"));
    // Mode 1 is the overlap mode, so the 450° azimuth range is on by default.
    EXPECT_EQ(stored("/Options/GS232", "GsMode"), QStringLiteral("1"));
    EXPECT_EQ(stored("/Options/GS232", "RotateSpeed"), QStringLiteral("1"));
    EXPECT_EQ(stored("/Options", "TabIndex"), QStringLiteral("0"));
}

// Each press of OK shows the first failing check; mending it brings the next one,
// until every check passes and the dialog closes with OK.
TEST_F(ValidationTest, ChecksComeInOrderWithTheProgramNameUntilTheDialogCloses)
{
    registerPorts("\"Serial0\"=\"COM3\"\r\n");
    // Both keys are in the settings from the start, yet the "blank registry key" step still finds
    // the field empty: creating the dialog does not look the key up.
    writeRegistryNode(QStringLiteral("Software\\Parent\\CALSAT32"), QStringLiteral("Software\\Parent\\CALSAT99"));
    auto options = create();
    options->show();
    // Only a path; no file is created there, so both "missing" steps can use it.
    const QString missing = dir.file(QStringLiteral("gone.ini"));

    struct Step {
        const char* what;
        std::function<void()> change;
        QString expected; // empty: the dialog closes
    };
    // The steps build on each other in one dialog: each change mends the failure before it and
    // exposes the next check, so they cannot be reordered or run alone.
    const Step steps[] = {
        {"blank INI file", [] {}, QStringLiteral("CALSAT32のINIFILE指定が空白です")},
        {"missing INI file", [&] { typeInto(options->edtInifile, missing); },
         QStringLiteral("CALSAT32の%1 ファイルが見つかりません").arg(missing)},
        {"blank elements file", [&] { typeInto(options->edtInifile, iniFile); },
         QStringLiteral("CALSAT32のINIFILE指定が空白です")},
        {"missing elements file", [&] { typeInto(options->edtElements, missing); },
         QStringLiteral("CALSAT32の%1 ファイルが見つかりません").arg(missing)},
        {"blank registry key", [&] { typeInto(options->edtElements, elementsFile); },
         QStringLiteral("CALSAT32のレジストリ指定が空白です")},
        {"registry key that does not exist",
         [&] {
             options->cmbApp->setCurrentIndex(1);
             // QComboBox emits activated() only for a choice by the user, not for
             // setCurrentIndex(), so the test sends it to trigger the registry lookup.
             emit options->cmbApp->activated(1);
         },
         QStringLiteral("CALSAT99のレジストリが読めません")},
        {"port not listed",
         [&] {
             // Creating the key mends the previous step; the unlisted port then becomes the first
             // failure.
             addUserKey("Software\\Parent\\CALSAT99");
             options->cmbPort->setEditText(QStringLiteral("COM9"));
         },
         QStringLiteral("Com PortのPort No.が誤っています")},
        {"port typed in lower case", [&] { options->cmbPort->setEditText(QStringLiteral("com3")); }, QString()},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        messages.entries.clear();
        step.change();
        // The change itself can record messages, since the port box checks while it is edited.
        // Only those from the press of OK may count.
        messages.entries.clear();
        QTest::mouseClick(options->btnOk[0], Qt::LeftButton);
        if (step.expected.isEmpty()) {
            EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
            EXPECT_FALSE(options->isVisible());
            EXPECT_EQ(options->result(), QDialog::Accepted);
        } else {
            // An ASSERT, because entries[0] is read next.
            ASSERT_EQ(messages.entries.size(), 1u) << messages.texts().join(u'\n').toStdString();
            EXPECT_EQ(messages.entries[0].text, step.expected);
            EXPECT_EQ(messages.entries[0].icon, MessageIcon::Error);
            EXPECT_TRUE(options->isVisible());
        }
    }
    EXPECT_EQ(stored("/Options/App", "RegKey"), QStringLiteral("Software\\Parent\\CALSAT99"));
    // The check ignores case, but the text is saved as typed, not as the list spells it.
    EXPECT_EQ(stored("/Options/Com", "Port"), QStringLiteral("com3"));
}

// Cancel asks the same checks before it lets the dialog close.
TEST_F(ValidationTest, CancelWithABlankIniFileStaysOpenWithTheIniMessage)
{
    // Nothing is filled in and no port is registered: the INI file check comes first, so the later
    // ones do not matter.
    auto options = create();
    options->show();
    QTest::mouseClick(options->btnCancel[1], Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("CALSAT32のINIFILE指定が空白です")});
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(stored("/Options/App", "App"), QStringLiteral("<no node>")) << "Cancel saves no option";
    // The tab is written even though the dialog refused to close.
    EXPECT_EQ(stored("/Options", "TabIndex"), QStringLiteral("0"));
}

// Escape runs the checks just as the Cancel button does, so the form has to be valid for the
// dialog to close, and no option is saved.
TEST_F(ValidationTest, EscapeIsCancel)
{
    registerPorts("\"Serial0\"=\"COM3\"\r\n");
    auto options = create();
    fillValid(*options);
    options->show();
    QTest::keyClick(options.get(), Qt::Key_Escape);
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(options->result(), QDialog::Rejected);
    EXPECT_EQ(stored("/Options/App", "App"), QStringLiteral("<no node>"));
}

// The port box checks every change the user makes, also half-typed names.
TEST_F(ValidationTest, PortChangesAreCheckedAsTheyAreTyped)
{
    registerPorts("\"Serial0\"=\"COM3\"\r\n");
    auto options = create();
    options->show();
    const int listed = options->cmbPort->count();
    typeInto(options->cmbPort, QStringLiteral("co"));
    // One message per character: "c" fails, then "co" fails.
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Com PortのPort No.が誤っています"),
                                             QStringLiteral("Com PortのPort No.が誤っています")}));
    EXPECT_EQ(options->cmbPort->currentText(), QStringLiteral("co")) << "the typed text stays";
    messages.entries.clear();
    // Sent key by key to the line edit, to extend "co" instead of replacing it.
    QTest::keyClick(options->cmbPort->lineEdit(), Qt::Key_M);
    QTest::keyClick(options->cmbPort->lineEdit(), Qt::Key_3);
    EXPECT_EQ(messages.entries.size(), 1u) << "'com' fails, 'com3' is listed in capitals";
    EXPECT_EQ(options->cmbPort->count(), listed) << "typing never adds an entry";
}

// Entries come from the data of string values whatever the values are called; a dword value is
// registered among them as the other kind.
TEST_F(ValidationTest, PortListJoinsRegisteredStringValuesSortedAndSkipsOtherKinds)
{
    registerPorts("\"a\"=\"COM3\"\r\n\"b\"=\"COM10\"\r\n\"c\"=dword:00000001\r\n\"d\"=\"/dev/pts/9\"\r\n");
    auto options = create();
    QStringList entries;
    for (int index = 0; index < options->cmbPort->count(); ++index)
        entries << options->cmbPort->itemText(index);
    EXPECT_TRUE(entries.contains(QStringLiteral("COM3")));
    EXPECT_TRUE(entries.contains(QStringLiteral("COM10")));
    EXPECT_TRUE(entries.contains(QStringLiteral("/dev/pts/9")));
    // The order is by text, not by number: "COM10" comes before "COM3" because '1' sorts before
    // '3'.
    EXPECT_LT(entries.indexOf(QStringLiteral("COM10")), entries.indexOf(QStringLiteral("COM3")));
    // Comparing with a sorted copy checks the order without fixing the full contents of the list.
    QStringList sorted = entries;
    sorted.sort();
    EXPECT_EQ(entries, sorted);
}

// Picking a program fills the hidden registry field from the installation's
// "/Registry" node and leaves the file fields alone; without the node it empties it.
TEST_F(ValidationTest, ProgramChoiceFillsRegistryKeyFromTheSettings)
{
    struct Case {
        const char* what;
        bool withRegistryNode;
        QString expected;
    };
    const Case cases[] = {
        {"node present", true, QStringLiteral("Software\\Parent\\CALSAT99")},
        {"node absent", false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise the node written for the first case would still be found in the "node absent"
        // case.
        QFile::remove(settingsFile);
        if (c.withRegistryNode)
            writeRegistryNode(QStringLiteral("Software\\Parent\\CALSAT32"), QStringLiteral("Software\\Parent\\CALSAT99"));
        auto options = create();
        // A leftover text, so that an emptied field can be told from one that was never touched.
        options->edtRegKey->setText(QStringLiteral("old"));
        options->edtInifile->setText(iniFile);
        options->edtElements->setText(elementsFile);
        options->cmbApp->setCurrentIndex(1);
        emit options->cmbApp->activated(1);
        EXPECT_EQ(options->edtRegKey->text(), c.expected);
        EXPECT_EQ(options->edtInifile->text(), iniFile);
        EXPECT_EQ(options->edtElements->text(), elementsFile);
        // The dialog is never shown here, so isVisible() would be false for any field;
        // isVisibleTo() tells whether this one would stay hidden once the dialog is shown.
        EXPECT_FALSE(options->edtRegKey->isVisibleTo(options.get()));
    }
}

// Typing triggers the lookup without activated(). CALSAT32 is already the default program, yet its
// key appears only after the name is typed, and a blank name clears the key instead of leaving the
// old one.
TEST_F(ValidationTest, TypingAProgramNameLooksItUpAndABlankNameFindsNothing)
{
    writeRegistryNode(QStringLiteral("Software\\Parent\\CALSAT32"), QStringLiteral("Software\\Parent\\CALSAT99"));
    auto options = create();
    typeInto(options->cmbApp, QStringLiteral("CALSAT32"));
    EXPECT_EQ(options->edtRegKey->text(), QStringLiteral("Software\\Parent\\CALSAT32"));
    typeInto(options->cmbApp, QString());
    EXPECT_EQ(options->edtRegKey->text(), QString());
}

} // namespace
} // namespace azelin::test

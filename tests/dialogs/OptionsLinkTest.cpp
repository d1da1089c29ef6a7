#include "tests/dialogs/OptionsFixture.h"

#include "rotator/RotatorSettings.h"
#include "settings/SettingsAccess.h"

#include <array>

#include <QCheckBox>

namespace azelin::test {
namespace {

using OptionsLinkTest = OptionsFixture;

TEST_F(OptionsLinkTest, DefaultsAreTheSerialLineAndLocalRotctld)
{
    auto options = create();
    EXPECT_EQ(options->cmbLink->currentText(), QStringLiteral("serial"));
    EXPECT_EQ(options->edtRotctldHost->text(), QStringLiteral("localhost"));
    EXPECT_EQ(options->edtRotctldPort->text(), QStringLiteral("4533"));
    EXPECT_TRUE(messages.entries.empty());
}

// Each entry is checked at OK with rotctld chosen; one that fails is told, keeps
// the dialog open and leaves the file's value; a good one is saved and read back.
TEST_F(OptionsLinkTest, RotctldHostAndPortAreCheckedAndSaved)
{
    auto options = create();
    fillValid(*options);
    options->show();
    options->cmbLink->setCurrentIndex(options->cmbLink->findText(QStringLiteral("rotctld")));
    const struct {
        const char* host;
        const char* port;
        QString message; // empty: the dialog closes
        const char* storedHost;
        const char* storedPort;
    } cases[] = {
        {"", "4533", QStringLiteral("The rotctld host '' is no host name"), "<no key>", "4533"},
        {"mast pc", "4533", QStringLiteral("The rotctld host 'mast pc' is no host name"), "<no key>", "4533"},
        {"mast.local", "0", QStringLiteral("The rotctld port '0' is not a number from 1 to 65535"), "mast.local", "4533"},
        {"mast.local", "65536", QStringLiteral("The rotctld port '65536' is not a number from 1 to 65535"), "mast.local", "4533"},
        {"mast.local", "45x", QStringLiteral("The rotctld port '45x' is not a number from 1 to 65535"), "mast.local", "4533"},
        {"mast.local", "4534", QString(), "mast.local", "4534"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + ":" + c.port);
        messages.entries.clear();
        typeInto(options->edtRotctldHost, QString::fromLatin1(c.host));
        typeInto(options->edtRotctldPort, QString::fromLatin1(c.port));
        QTest::mouseClick(options->btnOk[1], Qt::LeftButton);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
            EXPECT_FALSE(options->isVisible());
        } else {
            EXPECT_EQ(messages.texts(), QStringList{c.message});
            EXPECT_TRUE(options->isVisible());
        }
        EXPECT_EQ(stored("/Options/GS232", "Link"), QStringLiteral("rotctld"));
        EXPECT_EQ(stored("/Options/Rotctld", "Host"), QString::fromLatin1(c.storedHost));
        EXPECT_EQ(stored("/Options/Rotctld", "Port"), QString::fromLatin1(c.storedPort));
    }

    auto reopened = create();
    EXPECT_EQ(reopened->cmbLink->currentText(), QStringLiteral("rotctld"));
    EXPECT_EQ(reopened->edtRotctldHost->text(), QStringLiteral("mast.local"));
    EXPECT_EQ(reopened->edtRotctldPort->text(), QStringLiteral("4534"));
}

// The limits that override the daemon's: empty by default, each empty or degrees,
// a maximum above its minimum; a refusal keeps the dialog open and the file's
// values, good ones are saved and read back.
TEST_F(OptionsLinkTest, RotctldLimitsAreCheckedAndSaved)
{
    auto options = create();
    for (QLineEdit* field : {options->edtRotctldMinAz, options->edtRotctldMaxAz, options->edtRotctldMinEl, options->edtRotctldMaxEl})
        EXPECT_TRUE(field->text().isEmpty());
    fillValid(*options);
    options->show();
    options->cmbLink->setCurrentIndex(options->cmbLink->findText(QStringLiteral("rotctld")));
    const struct {
        std::array<const char*, 4> limits; // min az, max az, min el, max el
        QString message;                   // empty: the dialog closes
        std::array<const char*, 4> stored;
    } cases[] = {
        {{"x", "", "", ""}, QStringLiteral("The rotctld limit 'x' is not a number of degrees"), {"<no key>", "<no key>", "<no key>", "<no key>"}},
        {{"", "1e9", "", ""}, QStringLiteral("The rotctld limit '1e9' is not a number of degrees"), {"<no key>", "<no key>", "<no key>", "<no key>"}},
        {{"0", "0", "", ""}, QStringLiteral("The rotctld azimuth limits need a maximum above the minimum"), {"<no key>", "<no key>", "<no key>", "<no key>"}},
        {{"", "", "90", "0"}, QStringLiteral("The rotctld elevation limits need a maximum above the minimum"), {"<no key>", "<no key>", "<no key>", "<no key>"}},
        {{"-180", "450", "", "180"}, QString(), {"-180", "450", "", "180"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        messages.entries.clear();
        typeInto(options->edtRotctldMinAz, QString::fromLatin1(c.limits[0]));
        typeInto(options->edtRotctldMaxAz, QString::fromLatin1(c.limits[1]));
        typeInto(options->edtRotctldMinEl, QString::fromLatin1(c.limits[2]));
        typeInto(options->edtRotctldMaxEl, QString::fromLatin1(c.limits[3]));
        QTest::mouseClick(options->btnOk[1], Qt::LeftButton);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
            EXPECT_FALSE(options->isVisible());
        } else {
            EXPECT_EQ(messages.texts(), QStringList{c.message});
            EXPECT_TRUE(options->isVisible());
        }
        const char* keys[] = {"MinAz", "MaxAz", "MinEl", "MaxEl"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(stored("/Options/Rotctld", keys[i]), QString::fromLatin1(c.stored[i])) << keys[i];
    }
    auto reopened = create();
    EXPECT_EQ(reopened->edtRotctldMinAz->text(), QStringLiteral("-180"));
    EXPECT_EQ(reopened->edtRotctldMaxEl->text(), QStringLiteral("180"));
    EXPECT_EQ(readRotatorSettings(settingsFile).rotctld.limits.maxAz, 450);
    EXPECT_EQ(readRotatorSettings(settingsFile).rotctld.limits.minEl, std::nullopt);
}

// The controller's timed table: off by default, saved and read back, and not to be
// chosen with rotctld, whose rotators keep no table.
TEST_F(OptionsLinkTest, PassInTheControllerIsSavedAndOnlyForTheSerialLine)
{
    auto options = create();
    EXPECT_FALSE(options->cbxPassInController->isChecked());
    EXPECT_TRUE(options->cbxPassInController->isEnabled());
    fillValid(*options);
    options->show();
    QTest::mouseClick(options->cbxPassInController, Qt::LeftButton, {}, QPoint(4, options->cbxPassInController->height() / 2));
    EXPECT_TRUE(options->cbxPassInController->isChecked());
    QTest::mouseClick(options->btnOk[1], Qt::LeftButton);
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
    TXMLIniFile saved(settingsFile);
    EXPECT_TRUE(settings::read(saved, settings::gs232::PassInController));

    auto reopened = create();
    EXPECT_TRUE(reopened->cbxPassInController->isChecked());
    reopened->cmbLink->setCurrentIndex(reopened->cmbLink->findText(QStringLiteral("rotctld")));
    EXPECT_FALSE(reopened->cbxPassInController->isEnabled());
    reopened->cmbLink->setCurrentIndex(reopened->cmbLink->findText(QStringLiteral("serial")));
    EXPECT_TRUE(reopened->cbxPassInController->isEnabled());
}

// The serial port is checked only when the serial line is the link.
TEST_F(OptionsLinkTest, AnUnlistedSerialPortMattersOnlyForTheSerialLine)
{
    registerPorts("\"Serial0\"=\"COM3\"\r\n");
    auto options = create();
    fillValid(*options);
    options->show();
    options->cmbPort->setEditText(QStringLiteral("COM9"));
    QTest::mouseClick(options->btnOk[1], Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Com PortのPort No.が誤っています")});
    EXPECT_TRUE(options->isVisible());

    messages.entries.clear();
    options->cmbLink->setCurrentIndex(options->cmbLink->findText(QStringLiteral("rotctld")));
    QTest::mouseClick(options->btnOk[1], Qt::LeftButton);
    EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(stored("/Options/GS232", "Link"), QStringLiteral("rotctld"));
}

} // namespace
} // namespace azelin::test

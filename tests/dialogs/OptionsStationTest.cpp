#include "tests/dialogs/OptionsFixture.h"

#include <QFile>
#include <QTabWidget>

// The Station tab: the keep-out zones and the horizon, refused whole when a zone is
// none, and a parking position that would point the antenna into a keep-out zone.

namespace azelin::test {
namespace {

class OptionsStationTest : public OptionsFixture {
protected:
    void SetUp() override { registerPorts("\"Serial0\"=\"COM3\"\r\n"); }

    std::unique_ptr<TOptions> validDialog()
    {
        auto options = create();
        fillValid(*options);
        options->show();
        return options;
    }

    static constexpr int stationTab = 3;
};

TEST_F(OptionsStationTest, ZonesAreShownAndSavedEmptyAtFirst)
{
    auto options = validDialog();
    EXPECT_EQ(options->edtKeepOut->text(), QString());
    EXPECT_EQ(options->edtHorizon->text(), QString());
    typeInto(options->edtKeepOut, QStringLiteral(" 100-160:20;350-10:15 "));
    typeInto(options->edtHorizon, QStringLiteral("0-360:3;200-250:12"));
    typeInto(options->edtParkingAz, QStringLiteral("180"));
    QTest::mouseClick(options->btnOk[stationTab], Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(stored("/Options/Station", "KeepOut"), QStringLiteral("100-160:20;350-10:15"));
    EXPECT_EQ(stored("/Options/Station", "Horizon"), QStringLiteral("0-360:3;200-250:12"));

    options = validDialog();
    EXPECT_EQ(options->edtKeepOut->text(), QStringLiteral("100-160:20;350-10:15"));
    EXPECT_EQ(options->edtHorizon->text(), QStringLiteral("0-360:3;200-250:12"));
}

// A malformed zone names itself, keeps the dialog open on its field, and saves
// nothing at all: not the other tabs either.
TEST_F(OptionsStationTest, AMalformedZoneIsRefusedAndNothingSaved)
{
    const struct {
        QLineEdit* TOptionsForm::*edit;
        const char* text;
        const char* says;
    } cases[] = {
        {&TOptionsForm::edtKeepOut, "300-330:40;100-:20",
         "Keep-out zones: '100-:20' is not a zone: its azimuths are whole degrees from 0 to 360"},
        {&TOptionsForm::edtKeepOut, "100-160:0", "Keep-out zones: '100-160:0' is not a zone: its elevation is a whole degree from 1 to 90"},
        {&TOptionsForm::edtHorizon, "0-360:91", "Horizon: '0-360:91' is not a zone: its elevation is a whole degree from 1 to 90"},
        {&TOptionsForm::edtHorizon, "roof", "Horizon: 'roof' is not a zone: write it as A1-A2:E, such as 100-160:20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QFile::remove(settingsFile);
        auto options = validDialog();
        options->PageControl1->setCurrentIndex(2);
        typeInto(options->cmbBaudRate, QStringLiteral("19200"));
        typeInto((*options).*(c.edit), QString::fromLatin1(c.text));
        messages.entries.clear();
        const QByteArray before = ScratchDir::read(settingsFile);
        QTest::mouseClick(options->btnOk[2], Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.says)});
        EXPECT_TRUE(options->isVisible());
        EXPECT_EQ(options->PageControl1->currentIndex(), stationTab);
        EXPECT_EQ(ScratchDir::read(settingsFile), before) << "nothing saved";
    }
}

// Parking is judged where the antenna ends up: the rotator told ParkingAz less the
// offset, read back with both offsets.
TEST_F(OptionsStationTest, ParkingInsideAKeepOutZoneIsRefused)
{
    const struct {
        const char* why;
        const char* az;
        const char* el;
        const char* offset;
        const char* elOffset;
        const char* says; // empty: accepted
    } cases[] = {
        {"inside", "130", "10", "0", "0", "Parking at 130°, 10° points the antenna into the keep-out zone 100-160:20"},
        {"on the zone's end", "160", "0", "0", "0", "Parking at 160°, 0° points the antenna into the keep-out zone 100-160:20"},
        {"across north", "355", "5", "0", "0", "Parking at 355°, 5° points the antenna into the keep-out zone 350-10:15"},
        {"above the zone", "130", "20", "0", "0", ""},
        {"beside it", "170", "0", "0", "0", ""},
        {"the elevation offset lifts it clear", "130", "10", "0", "10", ""},
        {"laid over the top: the antenna looks the other way", "310", "170", "0", "0",
         "Parking at 310°, 170° points the antenna into the keep-out zone 100-160:20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QFile::remove(settingsFile);
        auto options = validDialog();
        typeInto(options->edtKeepOut, QStringLiteral("100-160:20;350-10:15"));
        typeInto(options->edtParkingAz, QString::fromLatin1(c.az));
        typeInto(options->edtParkingEl, QString::fromLatin1(c.el));
        typeInto(options->edtOffset, QString::fromLatin1(c.offset));
        typeInto(options->edtElOffset, QString::fromLatin1(c.elOffset));
        messages.entries.clear();
        const QByteArray before = ScratchDir::read(settingsFile);
        QTest::mouseClick(options->btnOk[stationTab], Qt::LeftButton);
        if (*c.says) {
            EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.says)});
            EXPECT_TRUE(options->isVisible());
            EXPECT_EQ(options->PageControl1->currentIndex(), 2);
            EXPECT_EQ(ScratchDir::read(settingsFile), before) << "nothing saved";
        } else {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
            EXPECT_EQ(stored("/Options/GS232", "ParkingAz"), QString::fromLatin1(c.az));
        }
    }
}

} // namespace
} // namespace azelin::test

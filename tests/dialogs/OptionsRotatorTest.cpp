#include "rotator/TGS232.h"
#include "rotator/RotatorSettings.h"
#include "tests/dialogs/OptionsFixture.h"
#include "tests/support/Gs232Simulator.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace azelin::test {
namespace {

class OptionsRotatorTest : public OptionsFixture {
protected:
    // The link's settings: the simulator's line at the rates it runs.
    void writeComSettings(const QString& port) const
    {
        TXMLIniFile ini(settingsFile);
        ini.OpenNode(QStringLiteral("/Options/Com"), true);
        ini.WriteString(QStringLiteral("Port"), port);
        ini.WriteString(QStringLiteral("BaudRate"), QStringLiteral("9600"));
        ini.WriteString(QStringLiteral("FlowControl"), QStringLiteral("None"));
        ini.UpdateFile();
    }

    std::unique_ptr<TOptions> createOn(TGS232& gs232)
    {
        return create([&gs232](const OptionsServices::PositionAnswer& answer) {
            int az = 0;
            int el = 0;
            answer(gs232.GetPos(az, el) ? std::optional(plan::Direction{az, el}) : std::nullopt);
        });
    }

    static QStringList parking(const TOptions& options)
    {
        return {options.edtParkingAz->text(), options.edtParkingEl->text()};
    }
};

// A running simulator is listed as a serial port; once it has ended, it is not.
TEST_F(OptionsRotatorTest, SimulatorIsListedWhileItRuns)
{
    QString device;
    {
        Gs232Simulator simulator({QStringLiteral("--register"), hive});
        ASSERT_TRUE(simulator.started());
        device = simulator.devicePath();
        auto options = create();
        EXPECT_GE(options->cmbPort->findText(device), 0);
        EXPECT_EQ(options->cmbPort->currentText(), options->cmbPort->itemText(0));
    }
    auto options = create();
    EXPECT_EQ(options->cmbPort->findText(device), -1);
    EXPECT_TRUE(QDir(hive).entryList({QStringLiteral("*.reg")}, QDir::Files).isEmpty());
}

// The stable names of USB adapters are offered beside the ports, so that a replugged
// adapter that comes back as another ttyUSB is found again under the same name.
TEST_F(OptionsRotatorTest, StableNamesOfAdaptersAreOffered)
{
    Gs232Simulator simulator;
    ASSERT_TRUE(simulator.started());
    ASSERT_TRUE(QDir().mkpath(stablePortFolder));
    const QString stable = QDir(stablePortFolder).filePath(QStringLiteral("usb-FTDI_FT232R_AZ0001-if00-port0"));
    ASSERT_TRUE(QFile::link(simulator.devicePath(), stable));
    auto options = create();
    EXPECT_GE(options->cmbPort->findText(stable), 0) << options->cmbPort->count();
    fillValid(*options);
    options->show();
    typeInto(options->cmbPort, stable);
    QTest::mouseClick(options->btnOk[1], Qt::LeftButton);
    EXPECT_FALSE(options->isVisible()) << "the port check takes the stable name: " << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("/Options/Com", "Port"), stable);
}

// With the link closed the query reports its own failure and nothing changes.
TEST_F(OptionsRotatorTest, GetPositionWithTheLinkClosedKeepsTheParkingFields)
{
    std::vector<RotatorFailure> failures;
    TGS232 gs232([&](const RotatorFailure& failure) { failures.push_back(failure); });
    auto options = createOn(gs232);
    typeInto(options->edtParkingAz, QStringLiteral("10"));
    typeInto(options->edtParkingEl, QStringLiteral("20"));
    QTest::mouseClick(options->btnGetPosition, Qt::LeftButton);
    EXPECT_EQ(parking(*options), (QStringList{"10", "20"}));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].kind, RotatorFailure::Kind::LineLost);
    EXPECT_TRUE(messages.entries.empty()) << "the dialog adds no box of its own";
}

// With the link open the antenna's direction lands in the parking fields, unless a
// parking text is no integer, which is reported and changes nothing.
TEST_F(OptionsRotatorTest, GetPositionWithTheLinkOpenCopiesTheAntennaDirection)
{
    Gs232Simulator simulator({QStringLiteral("--az"), QStringLiteral("123"), QStringLiteral("--el"),
                              QStringLiteral("45")});
    ASSERT_TRUE(simulator.started());
    writeComSettings(simulator.devicePath());
    std::vector<RotatorFailure> failures;
    TGS232 gs232([&](const RotatorFailure& failure) { failures.push_back(failure); });
    ASSERT_TRUE(gs232.Open(readRotatorSettings(settingsFile)));
    auto options = createOn(gs232);

    struct Case {
        const char* what;
        QString az;
        QString el;
        QStringList after;
        QStringList messages;
    };
    const Case cases[] = {
        {"different", "0", "0", {"123", "45"}, {}},
        {"already equal", "123", "45", {"123", "45"}, {}},
        {"no integer", "abc", "45", {"abc", "45"}, {"'abc' is not a valid integer value"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.entries.clear();
        typeInto(options->edtParkingAz, c.az);
        typeInto(options->edtParkingEl, c.el);
        QTest::mouseClick(options->btnGetPosition, Qt::LeftButton);
        EXPECT_EQ(parking(*options), c.after);
        EXPECT_EQ(messages.texts(), c.messages);
    }
    EXPECT_TRUE(failures.empty());
    gs232.Close();
}

} // namespace
} // namespace azelin::test

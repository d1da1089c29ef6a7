// The one read of the rotator's settings that the driver, its links and the preview
// all start from: a key read into the wrong field would turn the antenna wrongly.
#include "platform/AzelinError.h"
#include "rotator/RotatorSettings.h"
#include "tests/rotator/SettingsFile.h"
#include "tests/support/ScratchDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace azelin {
namespace {

namespace gs232 = settings::gs232;
namespace com = settings::com;

class RotatorSettingsTest : public testing::Test {
protected:
    test::ScratchDir scratch;
    const QString file = scratch.file(QStringLiteral("azelin.xml"));
};

TEST_F(RotatorSettingsTest, EveryKeyLandsInItsOwnField)
{
    using test::writeSetting;
    writeSetting(file, gs232::GsMode, 2);
    writeSetting(file, gs232::Link, "rotctld");
    writeSetting(file, gs232::ParkingAz, 123);
    writeSetting(file, gs232::ParkingEl, 34);
    writeSetting(file, gs232::GoParking, false);
    writeSetting(file, gs232::RotateSpeed, 3);
    writeSetting(file, gs232::Offset, -7);
    writeSetting(file, gs232::DeadBand, 2);
    writeSetting(file, gs232::AzSpeed, 4.5);
    writeSetting(file, gs232::ElSpeed, 1.25);
    writeSetting(file, gs232::BeamWidth, 40);
    writeSetting(file, gs232::ReconnectSeconds, 17);
    writeSetting(file, gs232::StallSeconds, 5);
    writeSetting(file, com::Port, "/dev/ttyUSB3");
    writeSetting(file, com::BaudRate, "4800");
    writeSetting(file, com::DataBits, "7");
    writeSetting(file, com::Parity, "EVEN");
    writeSetting(file, com::StopBits, "2");
    writeSetting(file, com::FlowControl, "XONXOFF");
    writeSetting(file, settings::rotctld::Host, "rotor.local");
    writeSetting(file, settings::rotctld::Port, 4600);
    writeSetting(file, settings::station::KeepOut, "100-160:20;350-10:15");
    writeSetting(file, settings::station::Horizon, "0-360:3");

    const RotatorSettings read = readRotatorSettings(file);
    EXPECT_EQ(read.plan.mode, plan::TGsMode::gsFlip);
    EXPECT_EQ(read.link, LinkKind::Rotctld);
    EXPECT_EQ(read.parking.az, 123);
    EXPECT_EQ(read.parking.el, 34);
    EXPECT_FALSE(read.parking.go);
    EXPECT_EQ(read.plan.rotateSpeed, 3);
    EXPECT_EQ(read.plan.offset, -7);
    EXPECT_EQ(read.plan.deadBand, 2);
    EXPECT_DOUBLE_EQ(read.plan.speeds.azimuth, 4.5);
    EXPECT_DOUBLE_EQ(read.plan.speeds.elevation, 1.25);
    EXPECT_DOUBLE_EQ(read.plan.halfBeamDeg, 20);
    EXPECT_EQ(read.reconnectSeconds, 17);
    EXPECT_EQ(read.stallSeconds, 5);
    EXPECT_EQ(read.serial.port, "/dev/ttyUSB3");
    EXPECT_EQ(read.serial.baudRate, "4800");
    EXPECT_EQ(read.serial.dataBits, "7");
    EXPECT_EQ(read.serial.parity, "EVEN");
    EXPECT_EQ(read.serial.stopBits, "2");
    EXPECT_EQ(read.serial.flowControl, "XONXOFF");
    EXPECT_EQ(read.rotctld.host, "rotor.local");
    EXPECT_EQ(read.rotctld.port, 4600);
    EXPECT_EQ(read.plan.obstacles.keepOut, (plan::Zones{{100, 160, 20}, {350, 10, 15}}));
    EXPECT_EQ(read.plan.obstacles.horizon, (plan::Zones{{0, 360, 3}}));
    EXPECT_TRUE(read.zoneErrors.empty());

    const ParkingSettings parking = readParkingSettings(file);
    EXPECT_EQ(parking.az, 123);
    EXPECT_EQ(parking.el, 34);
    EXPECT_FALSE(parking.go);
}

// A station that has never saved its options drives with the controller's own
// defaults: the serial line, normal mode, the controller's rates at X2.
TEST_F(RotatorSettingsTest, AMissingFileGivesTheDefaults)
{
    const RotatorSettings read = readRotatorSettings(file);
    EXPECT_EQ(read.link, LinkKind::Serial);
    EXPECT_EQ(read.plan.mode, plan::TGsMode::gsNone);
    EXPECT_EQ(read.plan.rotateSpeed, 1);
    EXPECT_DOUBLE_EQ(read.plan.speeds.azimuth, plan::controllerSpeeds(1).azimuth);
    EXPECT_DOUBLE_EQ(read.plan.speeds.elevation, plan::controllerSpeeds(1).elevation);
    EXPECT_DOUBLE_EQ(read.plan.halfBeamDeg, 15);
    EXPECT_EQ(read.reconnectSeconds, 60);
    EXPECT_EQ(read.stallSeconds, 3);
    EXPECT_TRUE(read.parking.go);
    EXPECT_EQ(read.serial.port, "COM3");
    EXPECT_EQ(read.rotctld.host, "localhost");
    EXPECT_EQ(read.rotctld.port, 4533);
    EXPECT_TRUE(read.plan.obstacles.keepOut.empty());
    EXPECT_TRUE(read.plan.obstacles.horizon.empty());
    EXPECT_TRUE(read.zoneErrors.empty());
}

// A malformed zone in the file is told and left out; the zones that are zones keep
// the antenna out, and the rest of the settings are read as ever.
TEST_F(RotatorSettingsTest, AMalformedZoneIsToldAndTheOthersKept)
{
    test::writeSetting(file, settings::station::KeepOut, "100-160:20;100-:20");
    test::writeSetting(file, settings::station::Horizon, "0-360:91");
    test::writeSetting(file, gs232::Offset, 12);
    const RotatorSettings read = readRotatorSettings(file);
    EXPECT_EQ(read.plan.obstacles.keepOut, (plan::Zones{{100, 160, 20}}));
    EXPECT_TRUE(read.plan.obstacles.horizon.empty());
    EXPECT_EQ(read.plan.offset, 12);
    ASSERT_EQ(read.zoneErrors.size(), 2u);
    EXPECT_EQ(settings::zoneKeyErrorText(read.zoneErrors[0]),
              "Keep-out zones: '100-:20' is not a zone: its azimuths are whole degrees from 0 to 360");
    EXPECT_EQ(settings::zoneKeyErrorText(read.zoneErrors[1]),
              "Horizon: '0-360:91' is not a zone: its elevation is a whole degree from 1 to 90");
}

// A stall time of no seconds (a hand-edited file) would stop the rotator at every
// tick it stood for: below a second is the default's.
TEST_F(RotatorSettingsTest, AStallTimeBelowASecondIsTheDefault)
{
    const struct {
        int stored;
        int read;
    } cases[] = {{-4, 3}, {0, 3}, {1, 1}, {30, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        test::writeSetting(file, gs232::StallSeconds, c.stored);
        EXPECT_EQ(readRotatorSettings(file).stallSeconds, c.read);
    }
}

// A speed step the controller does not have (a hand-edited file) is driven as its
// nearest, and the plan times its lead by that step's rates, on either kind of link.
TEST_F(RotatorSettingsTest, ASpeedStepOutsideTheControllersStepsIsItsNearest)
{
    const struct {
        const char* link;
        int stored;
        int driven;
    } cases[] = {
        {"serial", -1, 0}, {"serial", 2, 2}, {"serial", 4, 3}, {"serial", 17, 3},
        {"rotctld", -5, 0}, {"rotctld", 9, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.link << " " << c.stored);
        test::writeSetting(file, gs232::Link, c.link);
        test::writeSetting(file, gs232::RotateSpeed, c.stored);
        const RotatorSettings read = readRotatorSettings(file);
        EXPECT_EQ(read.plan.rotateSpeed, c.driven);
        EXPECT_DOUBLE_EQ(read.plan.speeds.azimuth, plan::controllerSpeeds(c.driven).azimuth);
    }
}

TEST_F(RotatorSettingsTest, AFileThatDoesNotParseIsRefusedAndLeftAsItWas)
{
    const QByteArray broken = "<?xml version=\"1.0\"?>\n<Options><GS232>";
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(broken);
    }
    EXPECT_THROW(readRotatorSettings(file), AzelinError);
    EXPECT_THROW(readParkingSettings(file), AzelinError);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), broken);
}

// A limit over the daemon's is empty (none) or degrees; anything else is no limit.
TEST(RotctldLimitOverrideTest, EmptyOrDegrees)
{
    const struct {
        const char* text;
        std::optional<std::optional<double>> limit;
    } cases[] = {
        {"", std::optional<double>()},
        {"  ", std::optional<double>()},
        {"90", std::optional<double>(90)},
        {" -180.5 ", std::optional<double>(-180.5)},
        {"100000", std::optional<double>(100000)},
        {"100001", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"90°", std::nullopt},
        {"90,5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(limitOverrideOf(QString::fromUtf8(c.text)), c.limit);
    }
}

} // namespace
} // namespace azelin

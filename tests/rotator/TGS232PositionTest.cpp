#include "rotator/EComPort.h"
#include "rotator/RotatorSettings.h"
#include "tests/rotator/DriverFixture.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace azelin {
namespace {

using test::DriverTest;
using test::Gs232Simulator;
namespace keys = settings::gs232;

TEST(DriverPosition, BothReplyFormsWithOffsetAndFlip)
{
    struct Case {
        const char* form;
        int az, el, offset;
        int rotatorAz, rotatorEl, antennaAz, antennaEl;
    };
    const Case cases[] = {
        {"A", 190, 140, 0, 190, 140, 10, 40}, {"B", 190, 140, 0, 190, 140, 10, 40},
        {"B", 370, 40, 0, 370, 40, 10, 40},   {"A", 370, 40, 0, 370, 40, 10, 40},
        {"A", 350, 30, 20, 350, 30, 10, 30},  {"B", 0, 0, 0, 0, 0, 0, 0},
        {"A", 450, 180, 0, 450, 180, 270, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " " << c.az << "/" << c.el << " offset " << c.offset);
        Gs232Simulator simulator({"--form", c.form, "--az", QString::number(c.az), "--el", QString::number(c.el)});
        ASSERT_TRUE(simulator.started());
        test::ScratchDir scratch;
        const QString file = scratch.file(QStringLiteral("Azelin.xml"));
        test::writePort(file, simulator.devicePath());
        test::writeGs232(file, keys::Offset, c.offset);
        test::RecordedFailures failures;
        TGS232 driver(failures.handler());
        ASSERT_TRUE(driver.Open(readRotatorSettings(file)));
        // The answers to the set-up commands are taken while the event loop turns, as
        // they are before the program's first query.
        simulator.waitForCommands(3);
        QTest::qWait(100);
        // Twice: a reply's leftover never spoils the next query.
        for (int query = 0; query < 2; ++query) {
            int az = -1;
            int el = -1;
            EXPECT_TRUE(driver.GetPos(az, el));
            EXPECT_EQ(az, c.antennaAz);
            EXPECT_EQ(el, c.antennaEl);
            EXPECT_EQ(driver.RotatorAz(), c.rotatorAz);
            EXPECT_EQ(driver.RotatorEl(), c.rotatorEl);
        }
        EXPECT_TRUE(failures.entries.empty()) << testing::PrintToString(failures.entries);
        driver.Close();
    }
}

// A line opened again, as after a reconnect, and asked for the position at once: the
// controller's answers to the greeting (the prompt "?>" for its empty line, a CR for
// S and X2) are still on their way in front of the reply, and are no reply.
TEST(DriverPosition, TheFirstQueryRightAfterOpeningReadsThePosition)
{
    for (const char* form : {"A", "B"}) {
        SCOPED_TRACE(form);
        Gs232Simulator simulator({"--form", form, "--az", "370", "--el", "40"});
        ASSERT_TRUE(simulator.started());
        test::ScratchDir scratch;
        const QString file = scratch.file(QStringLiteral("Azelin.xml"));
        test::writePort(file, simulator.devicePath());
        test::RecordedFailures failures;
        TGS232 driver(failures.handler());
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(driver.Open(readRotatorSettings(file)));
            int az = -1;
            int el = -1;
            EXPECT_TRUE(driver.GetPos(az, el));
            EXPECT_EQ(driver.RotatorAz(), 370);
            EXPECT_EQ(driver.RotatorEl(), 40);
            EXPECT_EQ(az, 10);
            EXPECT_EQ(el, 40);
            driver.Close();
        }
        EXPECT_TRUE(failures.entries.empty()) << testing::PrintToString(failures.entries);
        const QStringList commands = simulator.waitForCommands(50);
        EXPECT_EQ(commands.count(QStringLiteral("C2")), 10);
        EXPECT_EQ(commands.count(QString()), 20) << "an empty line opens and closes each conversation";
    }
}

TEST_F(DriverTest, AFailedQueryIsNeverAPosition)
{
    struct Case {
        const char* fault;
        RotatorFailure told;
    };
    const Case cases[] = {
        {"silent", test::silent()},
        {"garbage", test::noPosition(QString::fromLatin1("+0\x7f#x~?EL=\xff\r\n"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        failures.entries.clear();
        start({"--fault", c.fault, "--az", "100", "--el", "10"});
        set(keys::Offset, 30);
        open();
        int az = 0;
        int el = 0;
        EXPECT_FALSE(driver->GetPos(az, el));
        EXPECT_EQ(az, 999);
        EXPECT_EQ(el, 999);
        EXPECT_EQ(driver->RotatorAz(), 0);
        EXPECT_EQ(failures.entries, std::vector{c.told});
        driver->Close();
    }
}

TEST_F(DriverTest, AQueryOnAClosedOrDeadLineFails)
{
    int az = 0;
    int el = 0;
    EXPECT_FALSE(driver->GetPos(az, el));
    EXPECT_EQ(az, 999);
    EXPECT_EQ(el, 999);
    EXPECT_EQ(failures.entries, std::vector{test::lineLost()}) << "a closed link is a line that failed";

    start({"--close-after", "3"}); // the line goes after Open's three commands
    open();
    ASSERT_TRUE(simulator->process().waitForFinished(3000));
    EXPECT_FALSE(driver->GetPos(az, el));
    EXPECT_EQ(az, 999);
    EXPECT_EQ(failures.entries, (std::vector{test::lineLost(), test::lineLost()}));
}

} // namespace
} // namespace azelin

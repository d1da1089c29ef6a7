/*
 * Pins the exact wording shown for each kind of watch alarm and for measured rotator speeds,
 * through two tables of inputs and expected sentences.
 */
#include "app/WatchAlarmText.h"

#include <gtest/gtest.h>

namespace azelin {
namespace {

using Kind = WatchAlarm::Kind;

// Where a row's two numbers differ, it shows which one is printed: AtStop with 360 and 359 names
// 360, the first, while Jump with 0 and 312 reads from the second to the first.
TEST(WatchAlarmTextTest, EachAlarmInItsWords)
{
    const struct {
        WatchAlarm alarm;
        const char* text;
    } cases[] = {
        {{Kind::Stall, RotatorAxis::Azimuth, 238, 238}, "Azimuth stalled at 238°: stopped"},
        {{Kind::Stall, RotatorAxis::Elevation, 41, 41}, "Elevation stalled at 41°: stopped"},
        {{Kind::WrongWay, RotatorAxis::Azimuth, 88, 88}, "Azimuth turns the wrong way: check the wiring and the offset"},
        {{Kind::WrongWay, RotatorAxis::Elevation, 3, 3}, "Elevation turns the wrong way: check the wiring and the offset"},
        {{Kind::AtStop, RotatorAxis::Azimuth, 360, 359},
         "The controller holds azimuth at 360°: its range is smaller than the settings say"},
        {{Kind::AtStop, RotatorAxis::Elevation, 90, 90},
         "The controller holds elevation at 90°: its range is smaller than the settings say"},
        {{Kind::Jump, RotatorAxis::Azimuth, 0, 312}, "The rotator's position jumped from 312° to 0°: the controller restarted?"},
        {{Kind::Behind, RotatorAxis::Azimuth, 7, 7}, "The antenna is 7° further off than the plan foresaw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The expected texts hold a degree sign, more than one byte in UTF-8, so they must be
        // decoded as such.
        EXPECT_EQ(watchAlarmText(c.alarm), QString::fromUtf8(c.text));
    }
}

// Beside the set speeds; the warning only beyond what the plan can bear.
TEST(WatchAlarmTextTest, MeasuredSpeedsBesideTheSetOnes)
{
    // The rows bracket the warning's limit: 2.9 against 3 is about 3% off and passes, 4.8 against
    // 6 is 20% slow and 3.6 against 3 is 20% fast, and both warn. One axis is enough, even with
    // the other unmeasured.
    const plan::RotatorSpeeds set{.azimuth = 6, .elevation = 3};
    const struct {
        std::optional<double> azimuth;
        std::optional<double> elevation;
        const char* text;
    } cases[] = {
        {std::nullopt, std::nullopt, ""},
        {5.94, std::nullopt, "Measured 5.9°/s and –°/s, set 6.0°/s and 3.0°/s"},
        {5.94, 2.9, "Measured 5.9°/s and 2.9°/s, set 6.0°/s and 3.0°/s"},
        {4.8, 2.9, "Measured 4.8°/s and 2.9°/s, set 6.0°/s and 3.0°/s: the plan is only as good as the speeds"},
        {std::nullopt, 3.6, "Measured –°/s and 3.6°/s, set 6.0°/s and 3.0°/s: the plan is only as good as the speeds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(measuredSpeedText(c.azimuth, c.elevation, set), QString::fromUtf8(c.text));
    }
}

} // namespace
} // namespace azelin

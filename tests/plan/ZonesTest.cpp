#include "plan/Zones.h"

#include <gtest/gtest.h>

namespace azelin::plan {
namespace {

TEST(Zones, GoodTextsGiveTheirZones)
{
    struct Case {
        const char* text;
        Zones zones;
    };
    const Case cases[] = {
        {"", {}},
        {"  ", {}},
        {"100-160:20", {{100, 160, 20}}},
        {"100-160:20;300-330:40", {{100, 160, 20}, {300, 330, 40}}},
        {" 100 - 160 : 20 ; 300-330:40 ;", {{100, 160, 20}, {300, 330, 40}}},
        {"350-10:15", {{350, 10, 15}}},
        {"0-360:5", {{0, 360, 5}}},
        {"0-0:1", {{0, 0, 1}}},
        {"45-45:90", {{45, 45, 90}}},
        {";;200-210:30", {{200, 210, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ZonesRead read = readZones(c.text);
        EXPECT_TRUE(read.errors.empty());
        EXPECT_EQ(read.zones, c.zones);
    }
}

TEST(Zones, BadTextsNameTheZoneAndWhy)
{
    struct Case {
        const char* text;
        const char* zone;
        ZoneFault fault;
    };
    const Case cases[] = {
        {"100-:20", "100-:20", ZoneFault::AzimuthNotValid},
        {"-160:20", "-160:20", ZoneFault::AzimuthNotValid},
        {"100-361:20", "100-361:20", ZoneFault::AzimuthNotValid},
        {"100.5-160:20", "100.5-160:20", ZoneFault::AzimuthNotValid},
        {"+100-160:20", "+100-160:20", ZoneFault::AzimuthNotValid},
        {"abc-160:20", "abc-160:20", ZoneFault::AzimuthNotValid},
        {"100-160:0", "100-160:0", ZoneFault::ElevationNotValid},
        {"100-160:91", "100-160:91", ZoneFault::ElevationNotValid},
        {"100-160:", "100-160:", ZoneFault::ElevationNotValid},
        {"100-160:-5", "100-160:-5", ZoneFault::ElevationNotValid},
        {"100-160", "100-160", ZoneFault::NotAZone},
        {"100:160-20", "100:160-20", ZoneFault::NotAZone},
        {"100-160:20:30", "100-160:20:30", ZoneFault::NotAZone},
        {"roof", "roof", ZoneFault::NotAZone},
        {"100-160:20; 300-330 ;5-6:7", "300-330", ZoneFault::NotAZone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ZonesRead read = readZones(c.text);
        ASSERT_EQ(read.errors.size(), 1u);
        EXPECT_EQ(read.errors[0].text, c.zone);
        EXPECT_EQ(read.errors[0].fault, c.fault);
    }
}

// A text with a bad zone still gives its good ones, so that a reader may keep out
// of what it can.
TEST(Zones, TheGoodZonesOfATextWithABadOneStay)
{
    const ZonesRead read = readZones("100-160:20;100-:20;300-330:40;x");
    EXPECT_EQ(read.zones, (Zones{{100, 160, 20}, {300, 330, 40}}));
    ASSERT_EQ(read.errors.size(), 2u);
    EXPECT_EQ(read.errors[1].text, "x");
}

TEST(Zones, WrittenAsRead)
{
    const Zones zones{{100, 160, 20}, {350, 10, 15}, {0, 360, 5}};
    EXPECT_EQ(zonesText(zones), "100-160:20;350-10:15;0-360:5");
    EXPECT_EQ(readZones(zonesText(zones)).zones, zones);
    EXPECT_EQ(zonesText({}), "");
}

// Widened either side and above, across north and up to the zenith at the most; a
// zone that comes round to meet itself is the whole circle.
TEST(Zones, WidenedByAMargin)
{
    const struct {
        const char* zones;
        const char* wide;
    } cases[] = {
        {"100-160:20", "99-161:21"},
        {"350-10:15", "349-11:16"},
        {"0-20:90", "359-21:90"},
        {"300-360:40", "299-1:41"},
        {"0-360:5", "0-360:6"},
        {"2-359:30", "1-0:31"},
        {"1-359:30", "0-360:31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zones);
        EXPECT_EQ(zonesText(widened(readZones(c.zones).zones, 1)), c.wide);
    }
}

TEST(Zones, PointsInAndOut)
{
    struct Case {
        Zone zone;
        double az, el;
        bool in;
    };
    const Case cases[] = {
        {{100, 160, 20}, 130, 10, true},
        {{100, 160, 20}, 100, 10, true},    // the sector's ends are in
        {{100, 160, 20}, 160, 10, true},
        {{100, 160, 20}, 99.9, 10, false},
        {{100, 160, 20}, 160.1, 10, false},
        {{100, 160, 20}, 130, 20, false},   // on the elevation is out
        {{100, 160, 20}, 130, 19.9, true},
        {{100, 160, 20}, 130, 0, true},
        {{100, 160, 20}, 490, 10, true},    // any azimuth, taken round the circle
        {{100, 160, 20}, -230, 10, true},
        {{350, 10, 15}, 0, 5, true},        // across north
        {{350, 10, 15}, 355, 5, true},
        {{350, 10, 15}, 359.9, 5, true},
        {{350, 10, 15}, 10, 5, true},
        {{350, 10, 15}, 360, 5, true},
        {{350, 10, 15}, 10.5, 5, false},
        {{350, 10, 15}, 349.5, 5, false},
        {{350, 10, 15}, 180, 5, false},
        {{0, 360, 5}, 359.5, 4, true},      // the whole circle
        {{0, 360, 5}, 0, 4, true},
        {{10, 360, 5}, 0, 4, true},         // up to north
        {{10, 360, 5}, 5, 4, false},
        {{0, 0, 10}, 0, 4, true},           // north alone
        {{0, 0, 10}, 0.5, 4, false},
        {{360, 10, 10}, 0, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << zonesText({c.zone}) << " at " << c.az << "/" << c.el);
        EXPECT_EQ(contains(c.zone, c.az, c.el), c.in);
    }
    const Zones two{{100, 160, 20}, {300, 330, 40}};
    EXPECT_TRUE(inAnyZone(two, 310, 39));
    EXPECT_FALSE(inAnyZone(two, 200, 10));
    EXPECT_FALSE(inAnyZone({}, 130, 10));
}

} // namespace
} // namespace azelin::plan

#include "plan/Direction.h"
#include "plan/SkyCalibration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace azelin::plan {
namespace {

// The offsets from a peak: what the rotator reads and where the body is, whichever
// side of north and of the top the rotator stands; applied back to the reading they
// give the body's direction to the degree.
TEST(SkyCalibration, OffsetsPutTheReadingOnTheBody)
{
    struct Case {
        const char* name;
        Direction rotator;
        SkyDirection body;
        MountOffsets offsets;
    };
    const Case cases[] = {
        {"mounted round and up", {179, 31}, {186.09, 34.15}, {7, 3}},
        {"mounted the other way", {193, 37}, {186.09, 34.15}, {-7, -3}},
        {"across north, rotator short of it", {355, 20}, {2.4, 20.2}, {7, 0}},
        {"across north, rotator past it", {5, 20}, {358.0, 20.0}, {-7, 0}},
        {"in the overlap", {365, 10}, {12.0, 12.0}, {7, 2}},
        {"laid over the top", {10, 130}, {197.0, 47.0}, {7, 3}},
        {"halves to even", {100, 10}, {106.5, 12.5}, {6, 2}},
        {"half a turn either way is +180", {200, 20}, {20.0, 20.0}, {180, 0}},
        {"half a turn the other way", {20, 20}, {200.0, 20.0}, {180, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MountOffsets offsets = offsetsFor(c.rotator, c.body);
        EXPECT_EQ(offsets, c.offsets);
        const Direction antenna = antennaFromRotator(c.rotator, offsets.az, offsets.el);
        EXPECT_LE(azimuthBetween(antenna.az, int(std::lround(c.body.az)) % 360), 1);
        EXPECT_LE(std::abs(antenna.el - int(std::lround(c.body.el))), 1);
    }
}

} // namespace
} // namespace azelin::plan

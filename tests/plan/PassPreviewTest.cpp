#include "plan/PassPreview.h"

#include "tests/orbit/OrbitFixture.h"
#include "tests/support/RealPasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace azelin::plan {
namespace {

using test::realPass;

constexpr double secondsPerDay = 86400;

PreviewSettings settingsFor(TGsMode mode, int deadBand = 0)
{
    PreviewSettings settings;
    settings.mode = mode;
    settings.deadBand = deadBand;
    return settings;
}

struct RealCase {
    const char* name;
    QString satellite;
    double startMjd;
    TGsMode mode;
    DriveMode drivenIn;
    std::optional<StopCrossing> crossing;
    bool holds;
    bool fits; // the path keeps within a degree of the satellite above 10°
    int swings = 0;
};

// Every real pass in every mode: the commands start at AOS and end with the one at
// the horizon, stay within the rotator's range, and never turn the antenna round
// through its stop; where the range cannot take the pass, the path turns the long
// way round or holds at its end, and the preview says so.
TEST(PassPreviewTest, RealPassesInEveryMode)
{
    const RealCase cases[] = {
        // A plain rotator cannot follow a pass across north within 16°: the fixed
        // rule takes it, and swings round at the stop.
        {"ISS crossing, normal", test::kIssName, test::kIssCrossingMjd, TGsMode::gsNone, DriveMode::Normal, StopCrossing{325, 12}, false, false, 1},
        {"ISS crossing, overlap", test::kIssName, test::kIssCrossingMjd, TGsMode::gsOverlap, DriveMode::Overlap, StopCrossing{325, 12}, false, true},
        {"ISS crossing, flip", test::kIssName, test::kIssCrossingMjd, TGsMode::gsFlip, DriveMode::Flip, StopCrossing{325, 12}, false, true},
        {"ISS past 90°, normal", test::kIssName, test::kIssPastNinetyMjd, TGsMode::gsNone, DriveMode::Normal, StopCrossing{343, 32}, false, false, 1},
        // Nor one that outruns the overlap: the rule holds at its end.
        {"ISS past 90°, overlap", test::kIssName, test::kIssPastNinetyMjd, TGsMode::gsOverlap, DriveMode::Overlap, StopCrossing{343, 32}, true, false},
        {"ISS past 90°, flip", test::kIssName, test::kIssPastNinetyMjd, TGsMode::gsFlip, DriveMode::Flip, StopCrossing{343, 32}, false, true},
        // FO-29 crosses north below 10°: the path above it needs neither range.
        {"FO-29 westbound, normal", test::kFo29Name, test::kFo29WestboundMjd, TGsMode::gsNone, DriveMode::Normal, StopCrossing{3, 359}, false, true},
        {"FO-29 westbound, overlap", test::kFo29Name, test::kFo29WestboundMjd, TGsMode::gsOverlap, DriveMode::Normal, StopCrossing{3, 359}, false, true},
        {"FO-29 westbound, flip", test::kFo29Name, test::kFo29WestboundMjd, TGsMode::gsFlip, DriveMode::Normal, StopCrossing{3, 359}, false, true},
        {"ISS southern, normal", test::kIssName, test::kIssSouthernMjd, TGsMode::gsNone, DriveMode::Normal, std::nullopt, false, true},
        {"ISS southern, overlap", test::kIssName, test::kIssSouthernMjd, TGsMode::gsOverlap, DriveMode::Normal, std::nullopt, false, true},
        {"ISS southern, flip", test::kIssName, test::kIssSouthernMjd, TGsMode::gsFlip, DriveMode::Normal, std::nullopt, false, true},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Pass> pass = realPass(c.satellite, c.startMjd);
        ASSERT_TRUE(pass && pass->Aos && pass->Los);
        const PassPreview preview = previewPass(*pass, settingsFor(c.mode), std::nullopt);
        ASSERT_TRUE(preview.hasPass);
        ASSERT_GT(preview.commands.size(), 5u);
        EXPECT_EQ(preview.mode, c.drivenIn);
        EXPECT_EQ(preview.reason.kind, c.swings ? PlanReason::Kind::SwingsAtStop : PlanReason::Kind::WithinRange);
        EXPECT_EQ(preview.reason.crossing, c.crossing);
        EXPECT_EQ(!preview.holds.empty(), c.holds);
        EXPECT_EQ(preview.swings.size(), std::size_t(c.swings));
        if (c.fits) {
            EXPECT_LT(preview.predictedMaxErrorDeg, 1);
        }
        if (c.fits) {
            EXPECT_EQ(preview.usesOverlap, c.drivenIn == DriveMode::Overlap);
        }
        EXPECT_DOUBLE_EQ(preview.commands.front().time, *pass->Aos);
        EXPECT_TRUE(preview.commands.back().command.el % 180 == 0) << "the LOS command at the horizon";
        const RotatorFrame frame = frameOf(c.mode);
        for (std::size_t i = 0; i < preview.commands.size(); ++i) {
            const PlannedCommand& now = preview.commands[i];
            SCOPED_TRACE(testing::Message() << "command " << i << ": W" << now.command.az << " " << now.command.el);
            EXPECT_GE(now.command.az, 0);
            EXPECT_LE(now.command.az, frame.maxAz);
            EXPECT_LE(now.command.el, frame.maxEl);
            if (i > 0 && c.swings == 0) {
                EXPECT_LE(std::abs(now.command.az - preview.commands[i - 1].command.az), 180);
            }
        }
    }
}

// A pass laid out by hand: one step a minute from `fromAz` turning `turn` degrees
// (past north where it runs out of 0..359) at a steady 40° up, below the horizon
// at both ends.
Pass steadyPass(double fromAz, double turn, int minutes)
{
    Pass pass;
    for (int i = 0; i <= minutes; ++i) {
        const double az = std::fmod(fromAz + turn * i / minutes + 720, 360);
        const double el = i == 0 || i == minutes ? -0.5 : 40;
        pass.Track.push_back({1000 + i / 1440.0, az, i == minutes ? -2 : el});
    }
    pass.Aos = pass.Track.front().Time;
    pass.Los = pass.Track.back().Time;
    pass.AosAz = std::trunc(pass.Track.front().Azimuth);
    pass.MaxAz = std::trunc(pass.Track[std::size_t(minutes / 2)].Azimuth);
    pass.MaxEl = 40;
    pass.LosAz = std::trunc(pass.Track.back().Azimuth);
    return pass;
}

// A pass that turns 30° further than the overlap range holds at one end for the
// part beyond it, and the cost is the 30° the antenna is left behind; one that fits
// holds nowhere.
TEST(PassPreviewTest, HoldWhereThePassOutrunsTheRange)
{
    const PassPreview outruns = previewPass(steadyPass(300, 180, 18), settingsFor(TGsMode::gsOverlap), std::nullopt);
    ASSERT_EQ(outruns.holds.size(), 1u);
    EXPECT_EQ(outruns.holds[0].maxErrorDeg, 30);
    EXPECT_LT(outruns.holds[0].from, outruns.holds[0].to);
    EXPECT_TRUE(outruns.swings.empty());
    for (const PlannedCommand& c : outruns.commands) {
        SCOPED_TRACE(testing::Message() << "W" << c.command.az << " " << c.command.el);
        if (c.time >= outruns.holds[0].from && c.time <= outruns.holds[0].to) {
            EXPECT_TRUE(c.command.az == 0 || c.command.az == 450) << "held at an end of the range";
        }
    }

    const PassPreview fits = previewPass(steadyPass(300, 140, 14), settingsFor(TGsMode::gsOverlap), std::nullopt);
    EXPECT_TRUE(fits.holds.empty());
    EXPECT_EQ(fits.mode, DriveMode::Overlap);
}

// The real pass that runs past 90° after north holds at 450° from its top down to
// LOS, 33° behind the satellite at worst.
TEST(PassPreviewTest, IssPastNinetyHoldsAtTheEndOfTheOverlap)
{
    const std::optional<Pass> pass = realPass(test::kIssName, test::kIssPastNinetyMjd);
    ASSERT_TRUE(pass);
    const PassPreview preview = previewPass(*pass, settingsFor(TGsMode::gsOverlap), std::nullopt);
    ASSERT_EQ(preview.holds.size(), 1u);
    EXPECT_NEAR(DateTimeToMJD(preview.holds[0].from), 58139.746111, 1e-5);
    EXPECT_NEAR(DateTimeToMJD(preview.holds[0].to), 58139.748889, 1e-5);
    EXPECT_EQ(preview.holds[0].maxErrorDeg, 33);
}

// The dead-band leaves out the commands that move less than it, as the driver does,
// but never the first nor the one at LOS.
TEST(PassPreviewTest, DeadBandLeavesOutSmallSteps)
{
    const std::optional<Pass> pass = realPass(test::kFo29Name, test::kFo29WestboundMjd);
    ASSERT_TRUE(pass);
    const PassPreview all = previewPass(*pass, settingsFor(TGsMode::gsOverlap), std::nullopt);
    const PassPreview banded = previewPass(*pass, settingsFor(TGsMode::gsOverlap, 6), std::nullopt);
    ASSERT_LT(banded.commands.size(), all.commands.size());
    EXPECT_EQ(banded.commands.front().command, all.commands.front().command);
    EXPECT_EQ(banded.commands.back().command, all.commands.back().command);
    for (std::size_t i = 1; i + 1 < banded.commands.size(); ++i) {
        const Direction a = banded.commands[i - 1].command, b = banded.commands[i].command;
        EXPECT_TRUE(std::abs(a.az - b.az) >= 6 || std::abs(a.el - b.el) >= 6) << "W" << b.az << " " << b.el;
    }
}

// The time to the first command at the rotator's own speeds: the slower axis
// decides; without measured speeds the controller's own rates at the set speed step.
TEST(PassPreviewTest, SlewTimeFromTheRotatorsPosition)
{
    const std::optional<Pass> pass = realPass(test::kIssName, test::kIssCrossingMjd);
    ASSERT_TRUE(pass);
    PreviewSettings fastest = settingsFor(TGsMode::gsOverlap);
    fastest.speeds = controllerSpeeds(3);
    const Direction first = previewPass(*pass, fastest, std::nullopt).commands.front().command;
    const struct {
        const char* name;
        std::optional<Direction> readBack;
        RotatorSpeeds speeds;
        double seconds;
    } cases[] = {
        {"no read-back: already there", std::nullopt, controllerSpeeds(3), 0},
        {"at the first command", first, controllerSpeeds(3), 0},
        {"from north at X4", Direction{0, first.el}, controllerSpeeds(3), first.az / 6.0},
        {"from the overlap end at X4", Direction{450, first.el}, controllerSpeeds(3), (450 - first.az) / 6.0},
        {"elevation the slower axis", Direction{first.az, 90}, controllerSpeeds(3), (90 - first.el) / 3.0},
        {"measured, elevation the slower axis", Direction{first.az + 10, 90}, RotatorSpeeds{6.0, 0.5}, (90 - first.el) / 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewSettings settings = fastest;
        settings.speeds = c.speeds;
        const PassPreview preview = previewPass(*pass, settings, c.readBack);
        ASSERT_EQ(preview.commands.front().command, first);
        EXPECT_NEAR(preview.slewSeconds, c.seconds, 1e-9);
        const double aos = preview.aos;
        EXPECT_TRUE(reachesAosInTime(preview, aos - (c.seconds + 1) / secondsPerDay));
        if (c.seconds > 0) {
            EXPECT_FALSE(reachesAosInTime(preview, aos - (c.seconds - 1) / secondsPerDay));
        }
    }
}

// Joined with the satellite up, the commands start there and go on from the
// rotator; joined after LOS, nothing is left to send.
TEST(PassPreviewTest, JoinedMidPass)
{
    const std::optional<Pass> pass = realPass(test::kIssName, test::kIssCrossingMjd);
    ASSERT_TRUE(pass);
    const PreviewSettings overlap = settingsFor(TGsMode::gsOverlap);
    const TrackPoint& top = pass->Track[5];
    const PassPreview fromOverlap = previewPass(*pass, overlap, Direction{365, 40}, top);
    ASSERT_FALSE(fromOverlap.commands.empty());
    EXPECT_DOUBLE_EQ(fromOverlap.commands.front().time, top.Time);
    EXPECT_GE(fromOverlap.commands.back().command.az, 360) << "on in the overlap";
    EXPECT_TRUE(fromOverlap.swings.empty());

    const PassPreview over = previewPass(*pass, overlap, Direction{405, 0}, TrackPoint{pass->Track.back().Time + 1.0 / 1440, 45, 1});
    EXPECT_TRUE(over.hasPass);
    EXPECT_TRUE(over.commands.empty());
    EXPECT_EQ(over.reason.kind, PlanReason::Kind::NothingLeft);
    EXPECT_EQ(over.reason.crossing, (StopCrossing{325, 12})) << "the pass still crosses north where it did";
}

// A geostationary satellite never sets: its pass has no LOS, and its LosAz is only
// the 0 of a point the search never met. It crosses north in no mode, seen in the
// southern sky from Tokyo or in the northern sky from Sydney, where an overlap
// rotator would otherwise be sent past 360° and a flip rotator laid over.
TEST(PassPreviewTest, GeostationarySatelliteCrossesNoStop)
{
    const TDateTime epoch = EncodeDate(2019, 1, 13);
    const struct {
        const char* name;
        double latitudeDeg, longitudeDeg;
        double satelliteLongitudeDeg;
    } places[] = {
        {"Tokyo, to the south", 35.6895, 139.6917, 160},
        {"Sydney, north of east", -33.87, 151.21, 175},
        {"Sydney, north of west", -33.87, 151.21, 128},
    };
    for (const auto& place : places) {
        GeodeticPosition at;
        at.Latitude = place.latitudeDeg * kDegToRad;
        at.Longitude = place.longitudeDeg * kDegToRad;
        Pass pass = findPass(Propagator(test::geostationarySet(epoch, place.satelliteLongitudeDeg)), StationOf(at), epoch);
        ASSERT_TRUE(pass.Aos) << place.name;
        ASSERT_FALSE(pass.Los) << place.name;
        // Ten minutes of its fifty hours are pass enough to plan, and quick to.
        pass.Track.resize(11);
        pass.Seconds.resize(660);
        for (const TGsMode mode : {TGsMode::gsNone, TGsMode::gsOverlap, TGsMode::gsFlip}) {
            SCOPED_TRACE(std::string(place.name) + ", mode " + std::to_string(int(mode)));
            const PassPreview preview = previewPass(pass, settingsFor(mode), std::nullopt);
            ASSERT_TRUE(preview.hasPass);
            EXPECT_FALSE(preview.reason.crossing) << preview.reason.crossing->before << "° to " << preview.reason.crossing->after << "°";
            EXPECT_EQ(preview.mode, DriveMode::Normal);
            ASSERT_FALSE(preview.commands.empty());
            for (const PlannedCommand& command : preview.commands) {
                EXPECT_NEAR(command.command.az, pass.AosAz, 1);
                EXPECT_LE(command.command.el, 90);
            }
        }
    }
}

TEST(PassPreviewTest, NoPassNoPlan)
{
    const PassPreview preview = previewPass(Pass(), settingsFor(TGsMode::gsOverlap), Direction{10, 10});
    EXPECT_FALSE(preview.hasPass);
    EXPECT_TRUE(preview.commands.empty());
}

} // namespace
} // namespace azelin::plan

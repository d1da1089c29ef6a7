// The loop without a window through whole passes on the controller simulator: each
// minute of a real pass is published as the parent program would, and the
// controller's log must hold the go-tos of the loop's own preview, taken when
// tracking went on, no more and no fewer, and never a swing.
#include "orbit/TimeConversions.h"
#include "tests/support/RealPasses.h"
#include "tests/tracking/LoopRig.h"

#include <cmath>

namespace azelin::test {
namespace {

class LoopPassTest : public LoopRig {
protected:
    // One minute of the track, in whole degrees so that the loop and the preview
    // round alike.
    void publishStep(const QString& satellite, const TrackPoint& point)
    {
        publish(satellite, QStringLiteral("1"), QString::number(DateTimeToMJD(point.Time), 'f', 10),
                QString::number(std::lround(point.Azimuth)), QString::number(std::lround(point.Elevation)));
    }

    bool read(const TrackPoint& point) const
    {
        if (readings.empty() || !readings.back().satelliteDir || !readings.back().position)
            return false;
        const plan::Direction satellite = *readings.back().satelliteDir;
        return satellite.az == std::lround(point.Azimuth) && satellite.el == std::lround(point.Elevation);
    }
};

TEST_F(LoopPassTest, SendsWhatItsPreviewShowsWithoutASwing)
{
    const struct {
        const char* name;
        QString satellite;
        double start;
        int gsMode;
        std::size_t fromMinute; // tracking switched on then, the satellite up after minute 0
    } cases[] = {
        {"ISS across north, overlap", kIssName, kIssCrossingMjd, 1, 0},
        {"ISS across north, flip, on near the top", kIssName, kIssCrossingMjd, 2, 4},
        {"ISS past 90°, overlap (holds)", kIssName, kIssPastNinetyMjd, 1, 0},
        {"FO-29 westbound, overlap, on after AOS", kFo29Name, kFo29WestboundMjd, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeLoop();
        readings.clear();
        const std::optional<Pass> pass = realPass(c.satellite, c.start);
        ASSERT_TRUE(pass && pass->Aos && pass->Los);
        ASSERT_LT(c.fromMinute, pass->Track.size());
        startSimulator({"--max-az", c.gsMode == 1 ? "450" : "360", "--speed-scale", "30"});
        RigSettings rig;
        rig.gsMode = c.gsMode;
        writeSettings(rig);
        publishStep(c.satellite, pass->Track[c.fromMinute]);

        openLoop(false);
        ASSERT_TRUE(loop->started()) << messages.texts().join(u'\n').toStdString();
        ASSERT_TRUE(waitFor([&] { return read(pass->Track[c.fromMinute]); }, 5000));
        loop->SetTracking(true);
        ASSERT_TRUE(waitFor([&] { return loop->previewCurrent(); }, 5000));
        const plan::PassPreview preview = loop->preview();
        ASSERT_TRUE(preview.hasPass);
        ASSERT_TRUE(waitFor([&] { return !gotoCommands(simulator->commands()).empty(); }, 5000)) << "the first command";
        for (std::size_t i = c.fromMinute + 1; i < pass->Track.size(); ++i) {
            publishStep(c.satellite, pass->Track[i]);
            ASSERT_TRUE(waitFor([&] { return read(pass->Track[i]); }, 5000)) << "minute " << i;
        }
        ASSERT_TRUE(waitFor([&] { return !loop->Tracking(); }, 5000)) << "tracking ends at LOS";
        EXPECT_EQ(changes.back().why, TrackingReason::PassOver);

        const std::vector<plan::Direction> sent = gotoCommands(simulator->commands());
        if (c.fromMinute == 0) {
            EXPECT_TRUE(startsAsPreviewed(sent, preview));
        }
        EXPECT_TRUE(noSwing(sent));
        EXPECT_TRUE(messages.entries.empty()) << messages.texts().join(u'\n').toStdString();
    }
}

// With tracking off the preview is what switching it on would do now, however often
// it is asked for: it follows the rotator when it moves and the satellite once it is
// up, and stays as it was while neither changes.
TEST_F(LoopPassTest, PreviewWithTrackingOffFollowsTheRotatorAndTheSatellite)
{
    const std::optional<Pass> pass = realPass(kIssName, kIssCrossingMjd);
    ASSERT_TRUE(pass && pass->Aos && pass->Track.size() > 6);
    startSimulator({"--max-az", "450", "--speed-scale", "30", "--az", "100", "--el", "10"});
    writeSettings(RigSettings{});
    publishStep(kIssName, pass->Seconds.front());
    openLoop(false);
    ASSERT_TRUE(loop->started());
    ASSERT_TRUE(waitFor([&] { return read(pass->Seconds.front()); }, 5000));
    ASSERT_LT(pass->Seconds.front().Elevation, 0);

    // The slew is timed from where the rotator stands when the preview is asked for.
    const auto slewFromRotator = [&](const plan::PassPreview& preview) {
        const std::optional<RotatorPosition> at = loop->lastPosition();
        EXPECT_TRUE(at);
        const plan::Direction from = at ? at->rotator : plan::Direction{};
        return plan::secondsToReach({double(from.az), double(from.el)}, preview.commands.front().command, plan::controllerSpeeds(1));
    };
    ASSERT_TRUE(waitFor([&] { return loop->previewCurrent(); }, 5000));
    const plan::PassPreview before = loop->preview();
    ASSERT_TRUE(before.hasPass);
    ASSERT_FALSE(before.commands.empty());
    EXPECT_DOUBLE_EQ(before.slewSeconds, slewFromRotator(before));
    const std::size_t ticks = readings.size();
    ASSERT_TRUE(waitFor([&] { return readings.size() > ticks + 2; }, 5000));
    EXPECT_TRUE(loop->previewCurrent()) << "nothing to work out again";
    EXPECT_EQ(loop->preview().commands.size(), before.commands.size());
    EXPECT_DOUBLE_EQ(loop->preview().slewSeconds, before.slewSeconds) << "nothing changed";

    // Tracking on turns the rotator toward the pass; off again, the preview is timed
    // from where it stopped.
    loop->SetTracking(true);
    ASSERT_TRUE(waitFor([&] { return !gotoCommands(simulator->commands()).empty(); }, 5000));
    ASSERT_TRUE(waitFor([&] { return loop->lastPosition() && loop->lastPosition()->rotator != plan::Direction{100, 10}; }, 5000));
    loop->SetTracking(false);
    const std::size_t stopped = readings.size();
    ASSERT_TRUE(waitFor([&] { return readings.size() > stopped + 1 && loop->previewCurrent(); }, 5000));
    const plan::PassPreview moved = loop->preview();
    EXPECT_NE(moved.slewSeconds, before.slewSeconds);
    EXPECT_DOUBLE_EQ(moved.slewSeconds, slewFromRotator(moved));

    // Up, the rest of the pass from each minute the parent shows.
    std::size_t left = moved.commands.size();
    for (const std::size_t minute : {std::size_t(2), std::size_t(4)}) {
        SCOPED_TRACE(testing::Message() << "minute " << minute);
        publishStep(kIssName, pass->Track[minute]);
        ASSERT_TRUE(waitFor([&] { return read(pass->Track[minute]) && loop->previewCurrent(); }, 5000));
        const plan::PassPreview up = loop->preview();
        ASSERT_FALSE(up.commands.empty());
        EXPECT_LT(up.commands.size(), left);
        EXPECT_GE(up.commands.front().time, pass->Track[minute - 1].Time);
        left = up.commands.size();
    }
}

// The first tick does not wait for the timer: the position is asked for as soon as
// the start has succeeded, long before the first interval is over.
TEST_F(LoopPassTest, AsksForThePositionAtOnceOnStarting)
{
    startSimulator({"--max-az", "450"});
    RigSettings rig;
    rig.interval = 5000;
    writeSettings(rig);
    publish(kIss, QStringLiteral("1"), QStringLiteral("58139.46"), QStringLiteral("200"), QStringLiteral("-20"));
    openLoop(false);
    ASSERT_TRUE(loop->started());
    ASSERT_TRUE(waitFor([&] { return !readings.empty() && readings.back().position; }, 2000))
        << "no position within 2 s of a start whose timer fires after 5 s";
    EXPECT_TRUE(simulator->commands().contains(QStringLiteral("C2")));
}

} // namespace
} // namespace azelin::test

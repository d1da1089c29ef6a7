// The pass preview's commands against what the tracking loop really sends: each
// minute of a real pass is published as the parent program would, the main window
// tracks it on the controller simulator, and the controller's log must hold the
// preview's go-tos, no more and no fewer.
#include "plan/PassPreview.h"
#include "orbit/TimeConversions.h"
#include "tests/app/TrackingRig.h"
#include "tests/support/RealPasses.h"

#include <cmath>

namespace azelin::test {
namespace {

class PassPreviewOnControllerTest : public TrackingRig {
protected:
    void startAfresh()
    {
        window.reset();
        simulator.reset();
    }

    // One minute of the track as the parent publishes it, in the whole degrees the
    // preview takes it to, so that no printed decimal can round otherwise.
    void publishStep(const TrackPoint& point)
    {
        publish(satellite, QStringLiteral("1"), QString::number(DateTimeToMJD(point.Time), 'f', 10),
            QString::number(whole(point.Azimuth)), QString::number(whole(point.Elevation)));
    }

    bool shows(const TrackPoint& point) const
    {
        return window->lblSatelliteAz->text() == degreesText(whole(point.Azimuth))
            && window->lblSatelliteEl->text() == degreesText(whole(point.Elevation));
    }

    static int whole(double degrees) { return plan::wholeDegrees(degrees).value_or(0); }

    static QString degreesText(int degrees) { return QString::number(degrees) + u'\u00B0'; }

    // Plays the pass minute by minute with tracking on from minute `from` (0: AOS),
    // until tracking goes off.
    void track(const Pass& pass, std::size_t from)
    {
        publishStep(pass.Track[from]);
        openWindow();
        ASSERT_TRUE(waitFor([&] {
            return !window->lblAOSAz->text().isEmpty() && shows(pass.Track[from]) && window->Loop->lastPosition();
        }, 5000));
        readBack = window->Loop->lastPosition()->rotator;
        window->btnTracking->click();
        ASSERT_TRUE(tracking());
        ASSERT_TRUE(waitFor([&] { return !gotoCommands(simulator->commands()).empty(); }, 5000)) << "the AOS command";
        for (std::size_t i = from + 1; i < pass.Track.size(); ++i) {
            publishStep(pass.Track[i]);
            ASSERT_TRUE(waitFor([&] { return shows(pass.Track[i]); }, 5000)) << "minute " << i;
        }
        ASSERT_TRUE(waitFor([&] { return !tracking(); }, 5000)) << "tracking ends at LOS";
    }

    QString satellite;
    plan::Direction readBack; // where the rotator stood when tracking went on
};

TEST_F(PassPreviewOnControllerTest, PreviewIsWhatTheLoopSends)
{
    const struct {
        const char* name;
        QString satellite;
        double start;
        int gsMode;
        int deadBand;
        std::size_t fromMinute; // tracking switched on then, the satellite up after minute 0
    } cases[] = {
        {"ISS across north, normal", kIssName, kIssCrossingMjd, 0, 0, 0},
        {"ISS across north, overlap", kIssName, kIssCrossingMjd, 1, 0, 0},
        {"ISS across north, flip", kIssName, kIssCrossingMjd, 2, 0, 0},
        {"ISS across north, overlap, on after the top", kIssName, kIssCrossingMjd, 1, 0, 6},
        {"ISS across north, flip, on near the top", kIssName, kIssCrossingMjd, 2, 0, 4},
        {"ISS past 90°, overlap (holds)", kIssName, kIssPastNinetyMjd, 1, 0, 0},
        {"ISS past 90°, flip", kIssName, kIssPastNinetyMjd, 2, 0, 0},
        {"FO-29 westbound, overlap, dead-band 6", kFo29Name, kFo29WestboundMjd, 1, 6, 0},
        {"FO-29 westbound, normal", kFo29Name, kFo29WestboundMjd, 0, 0, 0},
        {"ISS southern, flip", kIssName, kIssSouthernMjd, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        const std::optional<Pass> pass = realPass(c.satellite, c.start);
        ASSERT_TRUE(pass && pass->Aos && pass->Los);
        startSimulator({"--max-az", c.gsMode == 1 ? "450" : "360", "--speed-scale", "30"});
        RigSettings rig;
        rig.gsMode = c.gsMode;
        rig.deadBand = c.deadBand;
        writeSettings(rig);
        plan::PreviewSettings settings;
        settings.mode = plan::gsModeFromOrdinal(c.gsMode);
        settings.deadBand = c.deadBand;
        satellite = c.satellite;
        ASSERT_LT(c.fromMinute, pass->Track.size());
        track(*pass, c.fromMinute);
        if (HasFatalFailure())
            return;
        // Switched on with the satellite already up, the loop plans on from the rotator.
        const TrackPoint& first = pass->Track[c.fromMinute];
        const bool up = whole(first.Elevation) > 0;
        const plan::PassPreview preview
            = plan::previewPass(*pass, settings, readBack, up ? std::optional(first) : std::nullopt);
        const std::vector<plan::Direction> sent = gotoCommands(simulator->commands());
        if (!up) {
            EXPECT_TRUE(startsAsPreviewed(sent, preview));
        }
        EXPECT_EQ(swingsIn(sent).size(), preview.swings.size()) << "the swings the preview tells, and no other";
    }
}

} // namespace
} // namespace azelin::test

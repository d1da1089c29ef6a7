// The sky plot on its own: where its labels go beside its markers, the station's
// obstacles drawn on it, and the time the pass spends behind them.
#include "app/PassSkyPlot.h"
#include "app/PassViewText.h"
#include "plan/PassObstacles.h"
#include "plan/PassPreview.h"
#include "tests/support/RealPasses.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace azelin::test {
namespace {

// Gives real and made-up passes to the sky plot widget and to the text line about obstacles, then
// checks what comes out. stateOf puts a pass and its preview into the PassViewState that both of
// them take, and a test adds directions or obstacles to it before handing it on. Label placement
// is checked on the rectangles from layout(), obstacle drawing on the pixels of a grabbed picture,
// and hidden time by counting the pass's one-second points again. No main window, parent program
// or rotator takes part.
constexpr double kMinute = 1.0 / 1440;

PassViewState stateOf(const Pass& pass)
{
    PassViewState state;
    state.pass = pass;
    state.preview = plan::previewPass(pass, plan::PreviewSettings{}, std::nullopt);
    // 0.375 of a day is nine hours, the offset that goes with the JST label.
    state.timeOffset = 0.375;
    state.timeLabel = QStringLiteral("JST");
    return state;
}

// A pass a few degrees over the horizon in the south, six minutes long: its AOS and
// LOS marks stand close together.
Pass shortPass()
{
    Pass pass;
    const TDateTime aos = 46000.5;
    // Seven points, both ends included: the azimuth goes from 168° to 192° in steps of 4°, and the
    // elevation runs 0, 1, 2, 3, 2, 1, 0.
    for (int minute = 0; minute <= 6; ++minute)
        pass.Track.push_back({aos + minute * kMinute, 168.0 + 4 * minute, 3.0 - std::abs(minute - 3.0)});
    pass.Aos = pass.Track.front().Time;
    pass.Los = pass.Track.back().Time;
    return pass;
}

::testing::AssertionResult clearOfEachOther(const PassSkyPlot::Layout& layout, const QRectF& bounds)
{
    // Each pair of labels is compared once, as j starts after i, and each label is also held
    // against all the markers. The first clash ends the search and is named in the message.
    for (std::size_t i = 0; i < layout.labels.size(); ++i) {
        const PassSkyPlot::Label& label = layout.labels[i];
        // QRectF::contains accepts a label that touches the edge but refuses an empty rectangle,
        // so a label without an area fails here.
        if (!bounds.contains(label.place))
            return ::testing::AssertionFailure() << label.text.toStdString() << " leaves the plot";
        for (std::size_t j = i + 1; j < layout.labels.size(); ++j)
            if (label.place.intersects(layout.labels[j].place))
                return ::testing::AssertionFailure() << label.text.toStdString() << " covers " << layout.labels[j].text.toStdString();
        for (const QRectF& marker : layout.markers)
            if (label.place.intersects(marker))
                return ::testing::AssertionFailure() << label.text.toStdString() << " covers the marker at " << marker.center().x()
                                                     << "," << marker.center().y();
    }
    return ::testing::AssertionSuccess();
}

TEST(PassSkyPlot, NoLabelCoversAnotherOrAMarker)
{
    const std::optional<Pass> demo = realPass(kIssName, kIssCrossingMjd);
    ASSERT_TRUE(demo && demo->Highest);
    const auto highest = std::max_element(demo->Track.begin(), demo->Track.end(),
        [](const TrackPoint& a, const TrackPoint& b) { return a.Elevation < b.Elevation; });
    // Rounds a track point to whole degrees and shifts it, so that a marker can be put right
    // beside the track.
    const auto at = [](const TrackPoint& point, int daz = 0, int del = 0) {
        return plan::Direction{int(std::lround(point.Azimuth)) + daz, int(std::lround(point.Elevation)) + del};
    };
    const struct {
        const char* what;
        Pass pass;
        std::optional<plan::Direction> satellite, antenna;
        std::optional<plan::SkyDirection> sun, moon;
        QSize size;
    } cases[] = {
        {"the demo just past the top", *demo, at(*highest, 2, -1), at(*highest, 3, -2), std::nullopt, std::nullopt, {220, 220}},
        {"the demo at AOS, the Sun by its top", *demo, at(demo->Track.front()), at(demo->Track.front()),
         plan::SkyDirection{highest->Azimuth + 4, highest->Elevation + 2}, std::nullopt, {220, 220}},
        {"a short pass", shortPass(), std::nullopt, std::nullopt, std::nullopt, std::nullopt, {220, 220}},
        {"a short pass on a small plot, the Moon at LOS", shortPass(), plan::Direction{180, 1}, plan::Direction{178, 1},
         std::nullopt, plan::SkyDirection{190, 2}, {150, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PassViewState state = stateOf(c.pass);
        state.satellite = c.satellite;
        state.antenna = c.antenna;
        state.sun = c.sun;
        state.moon = c.moon;
        PassSkyPlot plot;
        plot.resize(c.size);
        plot.showState(state);
        const PassSkyPlot::Layout layout = plot.layout();
        // clearOfEachOther succeeds when there is nothing to compare, so a plot without labels has
        // to fail here.
        EXPECT_GE(layout.labels.size(), 2u);
        EXPECT_TRUE(clearOfEachOther(layout, QRectF(plot.rect())));
    }
}

// Hatched keep-out zones and a filled skyline, where their directions fall.
TEST(PassSkyPlot, DrawsTheZonesAndTheHorizon)
{
    // This pass stays between 168° and 192° and no higher than 3°, away from the directions
    // sampled below.
    PassViewState state = stateOf(shortPass());
    // The keep-out zones come first and the horizon second: 100° to 140° is barred up to 40°, and
    // 250° to 300° is hidden up to 30°.
    state.obstacles = {plan::readZones("100-140:40").zones, plan::readZones("250-300:30").zones};
    PassSkyPlot plot;
    plot.resize(240, 240);
    plot.showState(state);
    const QImage drawn = plot.grab().toImage();
    const QRectF area = plot.plotArea();
    // The pixels around a direction in a colour's hue; greys and white have none.
    const auto tinted = [&](double az, double el, const QColor& colour) {
        const QPoint centre = PassSkyPlot::pointFor(area, az, el).toPoint();
        int coloured = 0;
        // A square of 9 by 9, so the counts below are out of 81 pixels.
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy) {
                const QColor pixel = drawn.pixelColor(centre + QPoint(dx, dy));
                // The saturation test has to stay: Qt gives greys a hue of -1, which is within 20
                // of red's 0.
                if (pixel.hslSaturation() > 60 && std::abs(pixel.hslHue() - colour.hslHue()) <= 20)
                    ++coloured;
            }
        return coloured;
    };
    // The hues are 0 for the red and about 34 for the brown, further apart than the tolerance of
    // 20, so neither is counted as the other.
    const QColor red(210, 40, 40), brown(150, 120, 80);
    // Hatching leaves gaps, so a zone needs fewer coloured pixels than the filled skyline, which
    // must tint about half the square.
    EXPECT_GT(tinted(120, 20, red), 20) << "inside the keep-out zone";
    EXPECT_EQ(tinted(120, 60, red), 0) << "above it";
    EXPECT_EQ(tinted(200, 20, red), 0) << "beside it";
    EXPECT_GT(tinted(275, 15, brown), 40) << "below the skyline";
    EXPECT_EQ(tinted(275, 45, brown), 0) << "above it";
}

// The seconds the satellite spends behind the horizon or in a zone, from its own
// one-second track: a whole-circle horizon at 10° hides the pass's seconds below 10°.
TEST(PassSkyPlot, TellsHowLongThePassIsHiddenOrInAZone)
{
    const std::optional<Pass> demo = realPass(kIssName, kIssCrossingMjd);
    ASSERT_TRUE(demo && demo->Aos && demo->Los);
    PassViewState state = stateOf(*demo);
    EXPECT_EQ(pass_view_text::obstacleLine(state), QString());
    int below10 = 0;
    int west = 0;
    // The margin of 1e-9 day, under a tenth of a millisecond, keeps the seconds at AOS and LOS in
    // despite rounding.
    for (const TrackPoint& second : demo->Seconds)
        if (second.Time >= *demo->Aos - 1e-9 && second.Time <= *demo->Los + 1e-9) {
            // The horizon is asked first, so a second below 10° in the west counts as hidden and
            // not as in the zone as well.
            if (second.Elevation < 10)
                ++below10;
            else if (second.Azimuth >= 250 && second.Azimuth <= 300 && second.Elevation < 40)
                ++west;
        }
    // Both counts must be above zero, or the expected line would not test both of its figures.
    ASSERT_GT(below10, 60);
    ASSERT_GT(west, 0);
    state.obstacles = {plan::readZones("250-300:40").zones, plan::readZones("0-360:10").zones};
    // Seconds are padded to two digits: 125 gives 2:05.
    const auto span = [](int seconds) { return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0')); };
    EXPECT_EQ(pass_view_text::obstacleLine(state),
              QStringLiteral("behind the horizon %1, in a keep-out zone %2").arg(span(below10), span(west)));
}

} // namespace
} // namespace azelin::test

// The picture of a pass's error and what the Pass view tells beside it: the alarms of
// the pass in hand and the speeds measured, with the offer to take them.
#include "app/PassErrorPlot.h"
#include "app/PassViewWindow.h"
#include "app/WatchAlarmText.h"
#include "dialogs/TfrmProof.h"
#include "settings/SettingsAccess.h"
#include "tests/support/ScratchDir.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace azelin {
namespace {

const TDateTime aos = 46000.5;

// Errors of `degrees(second)`, forecast a steady 2°, for `seconds` ticks.
ErrorTrace trace(int seconds, double (*degrees)(int), std::vector<ErrorTrace::Alarm> alarms = {})
{
    ErrorTrace made{.target = QStringLiteral("ISS"), .halfBeamDeg = 15, .points = {}, .alarms = std::move(alarms)};
    for (int second = 0; second < seconds; ++second)
        made.points.push_back({.utc = aos + second / kSecondsPerDay,
                               .measuredDeg = second == 50 ? std::nullopt : std::optional(degrees(second)),
                               .forecastDeg = 2.0});
    return made;
}

// Whether a pixel of `colour` lies within `reach` pixels of `at`.
bool colourNear(const QImage& image, QPointF at, const QColor& colour, int reach = 2)
{
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy) {
            const QPoint p = at.toPoint() + QPoint(dx, dy);
            if (image.rect().contains(p) && image.pixelColor(p) == colour)
                return true;
        }
    return false;
}

TEST(PassErrorPlotTest, DrawsTheErrorTheForecastTheHalfBeamAndTheAlarms)
{
    PassErrorPlot plot;
    plot.resize(440, 140);
    const WatchAlarm stall{.kind = WatchAlarm::Kind::Stall, .axis = RotatorAxis::Azimuth, .at = 238, .from = 238};
    plot.showTraces(trace(120, [](int s) { return s < 60 ? 1.0 : 1.0 + (s - 60) * 0.5; },
                          {{.utc = aos + 63 / kSecondsPerDay, .alarm = stall}}),
                    trace(90, [](int) { return 8.0; }));
    const QImage image = plot.grab().toImage();
    const QRectF area = plot.plotArea();
    EXPECT_TRUE(colourNear(image, plot.pointFor(area, 100, 21), PassErrorPlot::measuredColour)) << "the error, rising";
    EXPECT_TRUE(colourNear(image, plot.pointFor(area, 30, 1), PassErrorPlot::measuredColour));
    EXPECT_TRUE(colourNear(image, plot.pointFor(area, 10, 2), PassErrorPlot::forecastColour, 6)) << "dashed";
    EXPECT_TRUE(colourNear(image, plot.pointFor(area, 20, 15), PassErrorPlot::halfBeamColour, 6));
    EXPECT_TRUE(colourNear(image, plot.pointFor(area, 63, 30), PassErrorPlot::alarmColour)) << "the stall";
    EXPECT_TRUE(colourNear(image, plot.pointFor(area, 80, 8), PassErrorPlot::lastPassColour)) << "the last pass";
    EXPECT_FALSE(colourNear(image, plot.pointFor(area, 110, 8), PassErrorPlot::lastPassColour)) << "it was 90 s long";
    // The scale takes in the largest error.
    EXPECT_LT(plot.pointFor(area, 119, 30.5).y(), area.bottom() - area.height() * 0.5);
    EXPECT_GT(plot.pointFor(area, 119, 30.5).y(), area.top());
}

class PassViewWatchTest : public testing::Test {
protected:
    PassViewState state() const
    {
        PassViewState made;
        made.setSpeeds = {.azimuth = 6, .elevation = 3};
        return made;
    }

    test::ScratchDir scratch;
    QString settingsFile = scratch.file(QStringLiteral("azelin.xml"));
};

TEST_F(PassViewWatchTest, ThePictureAndTheAlarmsShowWhileThereIsATrace)
{
    PassViewWindow window(settingsFile, nullptr);
    window.show();
    window.showState(state());
    EXPECT_FALSE(window.errorPlot->isVisible());
    EXPECT_FALSE(window.lblWatch->isVisible());

    const WatchAlarm behind{.kind = WatchAlarm::Kind::Behind, .axis = RotatorAxis::Azimuth, .at = 7, .from = 7};
    const WatchAlarm stall{.kind = WatchAlarm::Kind::Stall, .axis = RotatorAxis::Azimuth, .at = 238, .from = 238};
    PassViewState watched = state();
    watched.errorNow = trace(30, [](int) { return 3.0; },
                             {{.utc = aos, .alarm = behind}, {.utc = aos, .alarm = stall}, {.utc = aos, .alarm = behind}});
    window.showState(watched);
    EXPECT_TRUE(window.errorPlot->isVisible());
    EXPECT_EQ(window.lblWatch->text(), watchAlarmText(behind) + u'\n' + watchAlarmText(stall));

    PassViewState after = state();
    after.errorLast = watched.errorNow;
    window.showState(after);
    EXPECT_TRUE(window.errorPlot->isVisible()) << "the last pass's";
    EXPECT_FALSE(window.lblWatch->isVisible()) << "its alarms were the last pass's";
}

// Speeds 20 % under the set ones are offered; taken, they go to the settings to the
// tenth and the offer stays away until the loop plans with them.
TEST_F(PassViewWatchTest, OffersTheMeasuredSpeedsWhereTheyDiffer)
{
    PassViewWindow window(settingsFile, nullptr);
    window.show();
    PassViewState close = state();
    close.measuredAzSpeed = 5.8;
    window.showState(close);
    EXPECT_EQ(window.lblSpeeds->text(), measuredSpeedText(5.8, std::nullopt, close.setSpeeds));
    EXPECT_FALSE(window.btnUseSpeeds->isVisible());

    PassViewState slow = state();
    slow.measuredAzSpeed = 4.83;
    slow.measuredElSpeed = 2.96;
    window.showState(slow);
    ASSERT_TRUE(window.btnUseSpeeds->isVisible());
    QTest::mouseClick(window.btnUseSpeeds, Qt::LeftButton);
    {
        TXMLIniFile ini(settingsFile);
        EXPECT_DOUBLE_EQ(settings::read(ini, settings::gs232::AzSpeed), 4.8);
        EXPECT_DOUBLE_EQ(settings::read(ini, settings::gs232::ElSpeed), 3.0);
    }
    window.showState(slow);
    EXPECT_FALSE(window.btnUseSpeeds->isVisible());
    EXPECT_EQ(window.lblSpeeds->text(), TfrmProof::speedStateText(TfrmProof::SpeedState::Saved));

    PassViewState planned = slow;
    planned.setSpeeds = {.azimuth = 4.8, .elevation = 3};
    window.showState(planned);
    EXPECT_FALSE(window.btnUseSpeeds->isVisible()) << "measured as set now";
    EXPECT_EQ(window.lblSpeeds->text(), measuredSpeedText(4.83, 2.96, planned.setSpeeds));
}

// A settings file that cannot be written keeps the offer and says so.
TEST_F(PassViewWatchTest, SpeedsThatCannotBeSavedStayOnOffer)
{
    PassViewWindow window(settingsFile, nullptr);
    window.show();
    scratch.write(QStringLiteral("azelin.xml"), "not xml at all");
    PassViewState slow = state();
    slow.measuredAzSpeed = 4.0;
    window.showState(slow);
    ASSERT_TRUE(window.btnUseSpeeds->isVisible());
    QTest::mouseClick(window.btnUseSpeeds, Qt::LeftButton);
    EXPECT_EQ(window.lblSpeeds->text(), TfrmProof::speedStateText(TfrmProof::SpeedState::NotSaved));
    EXPECT_TRUE(window.btnUseSpeeds->isVisible());
    EXPECT_EQ(test::ScratchDir::read(settingsFile), "not xml at all");
}

} // namespace
} // namespace azelin

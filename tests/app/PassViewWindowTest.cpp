// The Pass view on the real main window, with the controller simulator and the
// parent's values written as the parent program writes them.
#include "app/PassSkyPlot.h"
#include "app/PassViewText.h"
#include "app/PassViewWindow.h"
#include "app/RotatorDial.h"
#include "orbit/TimeConversions.h"
#include "tests/app/TrackingRig.h"
#include "tests/support/RealPasses.h"

#include <QImage>
#include <QMenu>
#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace azelin::test {
namespace {

constexpr double kMinute = 1.0 / 1440;

class PassViewWindowTest : public TrackingRig {
protected:
    void SetUp() override
    {
        startSimulator({"--max-az", "450", "--speed-scale", "30"});
        writeSettings(RigSettings{});
        const std::optional<Pass> found = realPass(kIssName, kIssCrossingMjd);
        ASSERT_TRUE(found && found->Aos);
        pass = *found;
        publishAt(*pass.Aos - 3 * kMinute);
        openWindow();
        ASSERT_TRUE(waitFor([&] { return !window->lblAOSAz->text().isEmpty() && window->Loop->lastPosition(); }, 5000));
    }

    // The satellite's direction at `time` (UT), as the parent would publish it.
    void publishAt(TDateTime time)
    {
        const auto set = ReadElementSet(projectElementsFile(), kIssName);
        const LookAngles look = Propagator(std::get<Elements>(set)).lookAt(StationOf(tokyo()), time);
        publish(kIss, QStringLiteral("1"), QString::number(DateTimeToMJD(time), 'f', 10), QString::number(look.Azimuth, 'f', 4),
            QString::number(look.Elevation, 'f', 4));
    }

    PassViewWindow* passView() const { return window->findChild<PassViewWindow*>(QStringLiteral("PassView")); }

    bool passViewShown() const { return passView() && passView()->isVisible(); }

    // Waits for a tick that shows `text` in the countdown line's form.
    bool countdownMatches(const QString& pattern)
    {
        const QRegularExpression expression(pattern);
        return waitFor([&] { return passViewShown() && expression.match(passView()->lblCountdown->text()).hasMatch(); }, 5000);
    }

    Pass pass;
};

// The GS232 menu's item opens the window, not modal; closed, Ctrl+V opens it again.
TEST_F(PassViewWindowTest, OpensFromTheMenuAndItsKey)
{
    QAction* item = nullptr;
    for (QAction* action : window->mnuGS232->actions())
        if (action->text() == QStringLiteral("Pass view"))
            item = action;
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_TRUE(waitFor([&] { return passViewShown(); }, 2000));
    EXPECT_EQ(passView()->windowTitle(), QStringLiteral("Pass view"));
    EXPECT_FALSE(passView()->isModal());
    EXPECT_TRUE(window->isEnabled()) << "the main window stays usable";

    passView()->close();
    ASSERT_FALSE(passViewShown());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return passViewShown(); }, 2000));
}

// After a tick the sky plot carries the track: the track's colour lies along the
// path between every two minutes, and not on the path turned round by 180°.
TEST_F(PassViewWindowTest, DrawsTheTrackAfterATick)
{
    window->actPassView->trigger();
    ASSERT_TRUE(countdownMatches(QStringLiteral("^AOS in ")));
    PassSkyPlot* plot = passView()->skyPlot;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(passView()));
    const QImage image = plot->grab().toImage();
    const QRectF area = plot->plotArea();
    const auto trackColourNear = [&](QPointF at) {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const QPoint p = at.toPoint() + QPoint(dx, dy);
                if (!image.rect().contains(p))
                    continue;
                const QColor c = image.pixelColor(p);
                const QColor t = PassSkyPlot::trackColour;
                if (std::abs(c.red() - t.red()) + std::abs(c.green() - t.green()) + std::abs(c.blue() - t.blue()) < 60)
                    return true;
            }
        return false;
    };
    int along = 0;
    int mirrored = 0;
    const int segments = int(pass.Track.size()) - 1;
    for (int i = 0; i < segments; ++i) {
        const TrackPoint& a = pass.Track[std::size_t(i)];
        const TrackPoint& b = pass.Track[std::size_t(i) + 1];
        const QPointF middle = (PassSkyPlot::pointFor(area, a.Azimuth, a.Elevation) + PassSkyPlot::pointFor(area, b.Azimuth, b.Elevation)) / 2;
        along += trackColourNear(middle);
        const QPointF opposite = (PassSkyPlot::pointFor(area, a.Azimuth + 180, a.Elevation)
                                     + PassSkyPlot::pointFor(area, b.Azimuth + 180, b.Elevation)) / 2;
        mirrored += trackColourNear(opposite);
    }
    EXPECT_GE(along, segments - 1) << "of " << segments << " segments (a time label may cover one)";
    EXPECT_EQ(mirrored, 0);
    image.save(scratch.file(QStringLiteral("pass-view.png")));
}

// The text lines: the plan's mode and why, the countdown to AOS and, once the
// satellite is up, the time left to LOS; the duration and the slew.
TEST_F(PassViewWindowTest, TextLinesShowModeAndCountdown)
{
    window->actPassView->trigger();
    ASSERT_TRUE(countdownMatches(QStringLiteral("^AOS in 3:00$"))) << passView()->lblCountdown->text().toStdString();
    plan::PreviewSettings overlap;
    overlap.mode = plan::TGsMode::gsOverlap;
    const plan::PassPreview preview = plan::previewPass(pass, overlap, plan::Direction{0, 0});
    ASSERT_TRUE(preview.reason.crossing);
    EXPECT_EQ(passView()->lblPlanMode->text(), QStringLiteral("crosses north between %1° and %2°: overlap, rotator %3°–%4°")
                                                   .arg(preview.reason.crossing->before)
                                                   .arg(preview.reason.crossing->after)
                                                   .arg(preview.reason.rotatorLow)
                                                   .arg(preview.reason.rotatorHigh));
    EXPECT_GE(preview.reason.rotatorLow, 360);
    const int minutes = int(std::lround((preview.los - preview.aos) * 1440));
    EXPECT_EQ(passView()->lblDuration->text(), QStringLiteral("Duration %1:00").arg(minutes));
    EXPECT_EQ(passView()->lblSlew->text(), QStringLiteral("Slew %1 s: in time").arg(preview.slewSeconds, 0, 'f', 1));
    EXPECT_FALSE(passView()->lblWarnings->isVisible()) << passView()->lblWarnings->text().toStdString();

    publishAt(*pass.Aos + 4 * kMinute + 30.0 / 86400);
    const double left = (preview.los - (*pass.Aos + 4 * kMinute + 30.0 / 86400)) * 86400;
    EXPECT_TRUE(countdownMatches(QStringLiteral("^LOS in %1:%2$").arg(int(left) / 60).arg(int(std::lround(left)) % 60, 2, 10, QChar(u'0'))))
        << passView()->lblCountdown->text().toStdString();
}

// A pass the rotator must hold for, or (in normal mode) swing round for, shows
// that in red with its cost.
TEST_F(PassViewWindowTest, HoldsAndSwingsShownWithTheirCost)
{
    const auto clock = [](TDateTime ut) { return pass_view_text::localClock(ut, 0.375, QStringLiteral("JST")); };
    const struct {
        const char* name;
        double aos;
        plan::TGsMode mode;
        std::function<QString(const plan::PassPreview&)> expected;
        const char* keepOut = "";
        const char* horizon = "";
    } cases[] = {
        {"overlap, past 90°: holds", kIssPastNinetyMjd, plan::TGsMode::gsOverlap,
            [&](const plan::PassPreview& p) {
                return QStringLiteral("Holds %1–%2 at the end of its range, up to %3° behind")
                    .arg(clock(p.holds.at(0).from).section(u' ', 0, 0), clock(p.holds.at(0).to))
                    .arg(p.holds.at(0).maxErrorDeg);
            }},
        {"normal, across north: swings", kIssCrossingMjd, plan::TGsMode::gsNone,
            [&](const plan::PassPreview& p) {
                return QStringLiteral("Swings round at %1 with the satellite %2° up").arg(clock(p.swings.at(0).time)).arg(p.swings.at(0).elevation);
            }},
        {"hidden, a roof where it rises: waits outside it", kIssCrossingMjd, plan::TGsMode::gsOverlap,
            [&](const plan::PassPreview& p) {
                return QStringLiteral("Waits %1–%2 outside a keep-out zone, up to %3° off")
                    .arg(clock(p.zoneHolds.at(0).from).section(u' ', 0, 0), clock(p.zoneHolds.at(0).to))
                    .arg(p.zoneHolds.at(0).maxErrorDeg);
            },
            "210-270:8", "0-360:46"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PassViewState state;
        const std::optional<Pass> found = realPass(kIssName, c.aos);
        ASSERT_TRUE(found);
        state.pass = *found;
        plan::PreviewSettings settings;
        settings.mode = c.mode;
        settings.obstacles = {plan::readZones(c.keepOut).zones, plan::readZones(c.horizon).zones};
        state.preview = plan::previewPass(state.pass, settings, std::nullopt);
        state.now = state.preview.aos - kMinute;
        state.timeOffset = 0.375;
        state.timeLabel = QStringLiteral("JST");
        PassViewWindow view(settingsFile(), nullptr);
        view.show();
        view.showState(state);
        EXPECT_TRUE(view.lblWarnings->isVisible());
        EXPECT_EQ(view.lblWarnings->text().toStdString(), c.expected(state.preview).toStdString());
        EXPECT_EQ(view.lblWarnings->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    }
}

// The mode line is made from the preview's kind and figures, for every kind and mode.
TEST_F(PassViewWindowTest, ModeLineForEveryReason)
{
    using Kind = plan::PlanReason::Kind;
    const plan::StopCrossing north{325, 12};
    const struct {
        plan::DriveMode mode;
        plan::PlanReason reason;
        bool hasPass;
        const char* line;
    } cases[] = {
        {plan::DriveMode::Overlap, {Kind::WithinRange, north, 372, 405}, true, "crosses north between 325° and 12°: overlap, rotator 372°–405°"},
        {plan::DriveMode::Flip, {Kind::WithinRange, north, 61, 225}, true, "crosses north between 325° and 12°: flip, laid over, rotator 61°–225°"},
        {plan::DriveMode::Normal, {Kind::WithinRange, std::nullopt, 175, 290}, true, "stays clear of north: normal, rotator 175°–290°"},
        {plan::DriveMode::Normal, {Kind::SwingsAtStop, north, 0, 0}, true, "crosses north between 325° and 12°: normal, swings round at the stop"},
        {plan::DriveMode::Overlap, {Kind::NothingLeft, north, 0, 0}, true, "crosses north between 325° and 12°: nothing left to track"},
        {plan::DriveMode::Normal, {Kind::NothingLeft, std::nullopt, 0, 0}, true, "stays clear of north: nothing left to track"},
        {plan::DriveMode::Normal, {}, false, "No pass predicted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        PassViewState state;
        state.preview.hasPass = c.hasPass;
        state.preview.mode = c.mode;
        state.preview.reason = c.reason;
        EXPECT_EQ(pass_view_text::modeLine(state), QString::fromUtf8(c.line));
    }
}

// Its place and size are kept in the settings file and come back with the next window.
TEST_F(PassViewWindowTest, PlaceIsSaved)
{
    window->actPassView->trigger();
    ASSERT_TRUE(waitFor([&] { return passViewShown(); }, 2000));
    passView()->move(140, 110);
    passView()->resize(520, 330);
    ASSERT_TRUE(waitFor([&] { return passView()->pos() == QPoint(140, 110) && passView()->size() == QSize(520, 330); }, 2000));
    passView()->close();
    {
        TXMLIniFile ini(settingsFile());
        EXPECT_EQ(settings::read(ini, settings::pass_view::Left), 140);
        EXPECT_EQ(settings::read(ini, settings::pass_view::Top), 110);
        EXPECT_EQ(settings::read(ini, settings::pass_view::Width), 520);
        EXPECT_EQ(settings::read(ini, settings::pass_view::Height), 330);
    }
    window.reset();
    openWindow();
    window->actPassView->trigger();
    ASSERT_TRUE(waitFor([&] { return passViewShown(); }, 2000));
    EXPECT_EQ(passView()->pos(), QPoint(140, 110));
    EXPECT_EQ(passView()->size(), QSize(520, 330));
}

} // namespace
} // namespace azelin::test

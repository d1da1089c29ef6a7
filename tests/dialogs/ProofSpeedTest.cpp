// The calibration wizard's speed step against the controller simulator: the rotator
// lent by the tracking loop, turned and timed through its thread and the real line,
// the figures offered and taken into the settings with the wizard's own buttons.
#include "dialogs/SpeedMeasurement.h"
#include "dialogs/TfrmProof.h"
#include "settings/SettingsAccess.h"
#include "tests/support/StationRig.h"
#include "tracking/TrackingLoop.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace azelin::test {
namespace {

class ProofSpeedTest : public StationRig {
protected:
    ~ProofSpeedTest() override { closeLoop(); }

    // The loop started on the simulator and its rotator lent out, the controller at
    // "X4", where the simulator turns the azimuth at its --az-speed.
    void openDriver(const QStringList& simulatorOptions)
    {
        closeLoop();
        startSimulator(simulatorOptions);
        QFile::remove(settingsFile()); // the speeds an earlier case took in
        writeSettings(RigSettings{});
        {
            TXMLIniFile ini(settingsFile());
            settings::write(ini, settings::gs232::RotateSpeed, 3);
            ini.UpdateFile();
        }
        publish(QString(), QStringLiteral("0"), QStringLiteral("58139.4"), QStringLiteral("0"), QStringLiteral("-10"));
        loop = std::make_unique<TrackingLoop>(settingsFile(), messages);
        loop->TrackingStart();
        ASSERT_TRUE(waitFor([&] { return loop->started(); }, 5000));
        lease = loop->lease();
    }

    // The lease has read where the rotator stands, as it has long before an operator
    // comes to the speed step.
    void waitForPosition()
    {
        ASSERT_TRUE(waitFor([&] { return lease->position().has_value(); }, 5000));
    }

    void closeLoop()
    {
        lease.reset();
        if (!loop)
            return;
        loop->setEnding();
        loop->CloseTrackingObjects();
        loop.reset();
    }

    std::unique_ptr<TfrmProof> openWizardAtSpeedStep(const plan::Zones& keepOut = {})
    {
        ProofRotator rotator = proofRotatorOf(*lease);
        rotator.keepOut = keepOut;
        auto wizard = std::make_unique<TfrmProof>(nullptr, TfrmProof::ReplySource{},
            TfrmProof::SpeedAccess{std::move(rotator), settingsFile()});
        wizard->show();
        for (int step = 1; step < 5; ++step)
            QTest::mouseClick(wizard->btnGoForward, Qt::LeftButton);
        EXPECT_TRUE(wizard->pnlStep5->isVisible());
        return wizard;
    }

    double savedSpeed(const settings::RealKey& key) const
    {
        TXMLIniFile ini(settingsFile());
        return settings::read(ini, key);
    }

    std::unique_ptr<TrackingLoop> loop;
    std::unique_ptr<RotatorLease> lease;
};

// At two rotators' speeds: the figures within 5% of what the controller turns at, the
// go-to the step's known angles, and Use writes the figures shown.
TEST_F(ProofSpeedTest, MeasuresTheControllersSpeedsAndTakesThemIntoTheSettings)
{
    const struct {
        double az;
        double el;
    } rotators[] = {{6, 3}, {3, 1.5}};
    for (const auto& rotator : rotators) {
        SCOPED_TRACE(testing::Message() << rotator.az << " and " << rotator.el << " °/s");
        openDriver({"--az-speed", QString::number(rotator.az), "--el-speed", QString::number(rotator.el), "--az", "20",
            "--el", "70"});
        waitForPosition();
        const auto wizard = openWizardAtSpeedStep();
        EXPECT_FALSE(wizard->btnUseSpeeds->isEnabled()) << "nothing measured yet";
        QTest::mouseClick(wizard->btnMeasure, Qt::LeftButton);
        EXPECT_EQ(wizard->lblSpeedState->text(), QStringLiteral("測定中…"));
        EXPECT_FALSE(wizard->btnMeasure->isEnabled());
        const int turnMs = int(1000 * std::max(45 / rotator.az, 30 / rotator.el));
        ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->btnUseSpeeds->isEnabled(); }, turnMs + 15000))
            << wizard->lblSpeedState->text().toStdString();
        EXPECT_EQ(wizard->lblSpeedState->text(), QStringLiteral("測定しました"));

        const double az = wizard->txtAzSpeed->text().toDouble();
        const double el = wizard->txtElSpeed->text().toDouble();
        std::cout << "set " << rotator.az << "/" << rotator.el << " °/s, measured " << az << "/" << el << " °/s"
                  << std::endl;
        EXPECT_NEAR(az, rotator.az, 0.05 * rotator.az);
        EXPECT_NEAR(el, rotator.el, 0.05 * rotator.el);
        EXPECT_TRUE(gotoCommands(simulator->commands()) == (std::vector<plan::Direction>{{65, 40}}))
            << "one go-to: 45° on in azimuth, 30° down in elevation, where there is room";

        EXPECT_EQ(savedSpeed(settings::gs232::AzSpeed), 0.0) << "nothing saved before Use";
        QTest::mouseClick(wizard->btnUseSpeeds, Qt::LeftButton);
        EXPECT_TRUE(wizard->speedsSaved());
        EXPECT_EQ(wizard->lblSpeedState->text(), QStringLiteral("設定しました"));
        EXPECT_DOUBLE_EQ(savedSpeed(settings::gs232::AzSpeed), az);
        EXPECT_DOUBLE_EQ(savedSpeed(settings::gs232::ElSpeed), el);
    }
}

// A controller that does not answer gives no figures and the settings keep theirs;
// closing the wizard mid-turn stops the rotator; without a rotator nothing is offered.
TEST_F(ProofSpeedTest, OffersNothingItCouldNotMeasure)
{
    {
        SCOPED_TRACE("silent controller");
        openDriver({"--fault", "silent"});
        const auto wizard = openWizardAtSpeedStep();
        QTest::mouseClick(wizard->btnMeasure, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->btnMeasure->isEnabled(); }, 15000));
        EXPECT_EQ(wizard->lblSpeedState->text(), QStringLiteral("位置が読めません"));
        EXPECT_FALSE(wizard->btnUseSpeeds->isEnabled());
        EXPECT_TRUE(wizard->txtAzSpeed->text().isEmpty());
        EXPECT_FALSE(wizard->speedsSaved());
    }
    {
        SCOPED_TRACE("closed while turning");
        openDriver({});
        waitForPosition();
        const auto wizard = openWizardAtSpeedStep();
        QTest::mouseClick(wizard->btnMeasure, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !gotoCommands(simulator->commands()).empty(); }, 5000));
        QTest::mouseClick(wizard->btnExit, Qt::LeftButton);
        EXPECT_FALSE(wizard->isVisible());
        // The lease goes on reading the position until the wizard gives it back.
        const auto stoppedAfterTheGoTo = [&] {
            const QStringList all = simulator->commands();
            const qsizetype goTo = all.indexOf(QStringLiteral("W045 030"));
            return goTo >= 0 && all.indexOf(QStringLiteral("S"), goTo) > goTo;
        };
        EXPECT_TRUE(QTest::qWaitFor(stoppedAfterTheGoTo, 3000))
            << "the rotator is stopped: " << simulator->commands().join(u' ').toStdString();
        EXPECT_EQ(savedSpeed(settings::gs232::AzSpeed), 0.0);
    }
    {
        SCOPED_TRACE("keep-out zones on every way it could turn");
        openDriver({"--az", "80", "--el", "10"});
        waitForPosition();
        const auto wizard = openWizardAtSpeedStep(plan::readZones("30-75:20;85-130:20").zones);
        const qsizetype sent = simulator->commands().size();
        QTest::mouseClick(wizard->btnMeasure, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->btnMeasure->isEnabled(); }, 5000));
        EXPECT_EQ(wizard->lblSpeedState->text(), QStringLiteral("禁止区域で回せません"));
        EXPECT_TRUE(gotoCommands(simulator->commands().mid(sent)).empty());
        EXPECT_FALSE(wizard->btnUseSpeeds->isEnabled());
    }
    {
        SCOPED_TRACE("no rotator");
        TfrmProof wizard;
        wizard.show();
        EXPECT_FALSE(wizard.btnMeasure->isEnabled());
        EXPECT_FALSE(wizard.btnUseSpeeds->isEnabled());
        EXPECT_EQ(wizard.lblSpeedState->text(), QStringLiteral("ローター未接続"));
    }
}

// The go-to turns each axis the way it has room for, whatever range the rotator has.
TEST(SpeedMeasurementTest, TheTargetTurnsEachAxisWhereThereIsRoom)
{
    const struct {
        plan::Direction from;
        plan::Direction to;
    } cases[] = {
        {{0, 0}, {45, 30}},
        {{315, 60}, {360, 90}},
        {{316, 61}, {271, 31}},
        {{440, 170}, {395, 140}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.az << "/" << c.from.el);
        EXPECT_EQ(speedTestTarget(c.from), c.to);
    }
}

// Where the way it has room for could enter a keep-out zone, the step turns another
// way: the other way round on one axis, then on both; it says so when none is clear.
TEST(SpeedMeasurementTest, TheTargetTurnsWhereNoKeepOutZoneIs)
{
    const struct {
        const char* why;
        plan::Direction from;
        const char* keepOut;
        plan::RotatorScale scale;
        std::optional<plan::Direction> to;
    } cases[] = {
        {"no zone in the way", {0, 0}, "200-220:20", {}, plan::Direction{45, 30}},
        {"a zone to the right: left instead", {80, 10}, "100-160:20", {}, plan::Direction{35, 40}},
        {"the top near: down, as without zones", {200, 70}, "300-320:20", {}, plan::Direction{245, 40}},
        {"a zone up and to the right: up and left", {80, 50}, "100-140:85", {}, plan::Direction{35, 80}},
        {"the offset brings the zone onto the way", {80, 10}, "130-160:20", {.offset = 20}, plan::Direction{35, 40}},
        {"without it the way is clear", {80, 10}, "130-160:20", {}, plan::Direction{125, 40}},
        {"walled in", {80, 10}, "30-75:20;85-130:20", {}, std::nullopt},
        {"inside a zone: out of it", {130, 10}, "100-160:20", {}, plan::Direction{175, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(speedTestTarget(c.from, plan::readZones(c.keepOut).zones, c.scale), c.to);
    }
}

// Whole-degree read-backs taken at uneven moments: the slope through the readings on
// the way, either direction; too few readings give nothing.
TEST(SpeedMeasurementTest, TheSpeedIsTheSlopeThroughTheReadingsOnTheWay)
{
    std::vector<SpeedSample> samples;
    const plan::Direction from{100, 40};
    const plan::Direction to{55, 70};
    for (int i = 0; i <= 120; ++i) {
        const double t = 0.1 * i + 0.03 * (i % 3); // a late reply now and then
        const double az = std::max(55.0, 100 - 4.5 * t);
        const double el = std::min(70.0, 40 + 2.5 * t);
        samples.push_back({t, {int(std::lround(az)), int(std::lround(el))}});
    }
    const std::optional<double> az = axisSpeed(samples, SpeedAxis::Azimuth, from, to);
    const std::optional<double> el = axisSpeed(samples, SpeedAxis::Elevation, from, to);
    ASSERT_TRUE(az && el);
    EXPECT_NEAR(*az, 4.5, 0.1);
    EXPECT_NEAR(*el, 2.5, 0.1);

    const std::vector<SpeedSample> stood{{0, from}, {1, from}, {2, from}, {3, {99, 40}}};
    EXPECT_FALSE(axisSpeed(stood, SpeedAxis::Azimuth, from, to)) << "one reading on the way";
    EXPECT_FALSE(axisSpeed(stood, SpeedAxis::Elevation, from, to)) << "never moved";
}

} // namespace
} // namespace azelin::test

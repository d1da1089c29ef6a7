#include "dialogs/TSkyCalibration.h"
#include "orbit/TOrbit.h"
#include "orbit/TimeConversions.h"
#include "settings/SettingsAccess.h"
#include "tests/tracking/LoopRig.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <functional>
#include <numbers>

// The calibration window on a running loop and the controller simulator: what it
// refuses and why, and that a measurement is saved only when the operator says so.

namespace azelin::test {
namespace {

// A moment, a minute at a time from 2026-03-10 12:00 UT, at which the body stands over
// Tokyo as `wanted` says.
double momentWhen(Body body, const std::function<bool(double)>& wanted)
{
    GeodeticPosition tokyo{139.6917 * std::numbers::pi / 180, 35.6895 * std::numbers::pi / 180, 0.04};
    for (double mjd = 61109.5;; mjd += 1.0 / 1440)
        if (wanted(lookAtBody(body, tokyo, MJDToDateTime(mjd)).Elevation))
            return mjd;
}

class SkyCalibrationDialogTest : public LoopRig {
protected:
    void openStation(double mjd, const QStringList& simulatorOptions, bool withController = true)
    {
        if (withController)
            startSimulator(simulatorOptions);
        writeSettings(RigSettings{});
        publish(kIss, QStringLiteral("1"), QString::number(mjd, 'f', 8), QStringLiteral("100"), QStringLiteral("-20"));
        openLoop(false);
        // Without a controller the loop does not start, and nothing is known of the sky.
        if (withController) {
            ASSERT_TRUE(waitFor([&] { return loop->bodyDirection(Body::Sun).has_value(); }, 10000));
        }
        TSkyCalibration::Access access;
        access.readPosition = [this] { loop->readPosition(); };
        access.bodyNow = [this](Body body) { return loop->bodyDirection(body); };
        access.settingsFile = settingsFile();
        dialog = std::make_unique<TSkyCalibration>(std::move(access), messages, nullptr);
        QObject::connect(loop.get(), &TrackingLoop::positionRead, dialog.get(),
            [this](const std::optional<RotatorPosition>& position) { dialog->positionRead(position); });
        dialog->show();
    }

    void closeStation()
    {
        dialog.reset();
        closeLoop();
    }

    int saved(const settings::IntegerKey& key) const
    {
        TXMLIniFile ini(settingsFile());
        return settings::read(ini, key);
    }

    std::unique_ptr<TSkyCalibration> dialog;
};

// Each refusal is one box, its words saying why, and nothing is saved.
TEST_F(SkyCalibrationDialogTest, RefusesALowBodyAndASilentRotator)
{
    struct Case {
        const char* name;
        Body body;
        std::function<bool(double)> when;
        QStringList simulator;
        bool controller;
        QString box;
    };
    const Case cases[] = {
        {"the Sun low", Body::Sun, [](double el) { return el > 2 && el < 9; }, {}, true, QStringLiteral("太陽の仰角が")},
        {"the Moon below the horizon", Body::Moon, [](double el) { return el < -5; }, {}, true, QStringLiteral("月の仰角が")},
        {"the rotator silent", Body::Sun, [](double el) { return el > 30; }, {"--fault", "silent"}, true,
            QStringLiteral("ローテーターが応答しません。校正できません")},
        {"no controller on the line", Body::Sun, [](double el) { return el > 30; }, {}, false,
            QStringLiteral("ローテーターが応答しません。校正できません")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openStation(momentWhen(c.body, c.when), c.simulator, c.controller));
        (c.body == Body::Sun ? dialog->rbtSun : dialog->rbtMoon)->click();
        messages.entries.clear();
        dialog->btnMeasure->click();
        ASSERT_TRUE(waitFor([&] { return !messages.entries.empty() && dialog->btnMeasure->isEnabled(); }, 15000));
        const QStringList texts = messages.texts();
        EXPECT_TRUE(texts.back().startsWith(c.box)) << texts.join(u'\n').toStdString();
        const bool tooLow = !c.box.endsWith(QStringLiteral("校正できません"));
        EXPECT_EQ(texts.back().endsWith(QStringLiteral("です。10°以上でないと校正できません")), tooLow);
        EXPECT_FALSE(dialog->btnSave->isEnabled());
        EXPECT_EQ(saved(settings::gs232::Offset), 0);
        closeStation();
        simulator.reset();
    }
}

// The rotator at 150°/20° with the Sun high: the offsets are shown beside the ones
// in force, and written only on Save.
TEST_F(SkyCalibrationDialogTest, SavesTheMeasuredOffsetsOnlyWhenConfirmed)
{
    const double mjd = momentWhen(Body::Sun, [](double el) { return el > 30; });
    ASSERT_NO_FATAL_FAILURE(openStation(mjd, {"--az", "150", "--el", "20"}));
    const plan::SkyDirection sun = *loop->bodyDirection(Body::Sun);
    dialog->btnMeasure->click();
    ASSERT_TRUE(waitFor([&] { return dialog->btnSave->isEnabled(); }, 10000)) << messages.texts().join(u'\n').toStdString();
    const plan::MountOffsets expected = plan::offsetsFor({150, 20}, sun);
    EXPECT_EQ(dialog->lblResult->text(), QStringLiteral("Offset: 0° now, %1° measured\nEl offset: 0° now, %2° measured")
                                             .arg(expected.az)
                                             .arg(expected.el));
    EXPECT_EQ(saved(settings::gs232::Offset), 0) << "not saved before Save";
    EXPECT_EQ(saved(settings::gs232::ElOffset), 0);
    dialog->btnSave->click();
    EXPECT_EQ(saved(settings::gs232::Offset), expected.az);
    EXPECT_EQ(saved(settings::gs232::ElOffset), expected.el);
    EXPECT_FALSE(dialog->btnSave->isEnabled());
    EXPECT_TRUE(messages.entries.empty());
}

} // namespace
} // namespace azelin::test

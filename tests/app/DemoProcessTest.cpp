// The unattended demo as its own process, offscreen, on the controller simulator
// and parent-sim: the same window code the program runs, from start to pass end.
#include "tests/app/TrackingRig.h"

#include <QImage>
#include <QProcessEnvironment>

namespace azelin::test {
namespace {

class DemoProcessTest : public TrackingRig {};

TEST_F(DemoProcessTest, PlaysANorthCrossingPassToItsEndWithoutASwing)
{
    startSimulator({"--max-az", "450", "--speed-scale", "30"});
    writeSettings({});
    startParent({"--satellite", kIss, "--start-mjd", QString::number(58139.47025 - 1.0 / 1440, 'f', 8), "--speed", "30",
        "--period", "100"});

    QProcess demo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    demo.setProcessEnvironment(environment);
    demo.start(qEnvironmentVariable("AZELIN_BUILD_DIR") + QStringLiteral("/tools/azelin-demo/azelin-demo"),
        {"--settings", settingsFile(), "--screenshot", scratch.file("shot.png"), "--pass-view-shot", scratch.file("view.png"),
            "--ticks", scratch.file("ticks.csv"),
            "--timeout", "90"});
    ASSERT_TRUE(demo.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(demo.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(demo.readAllStandardError());
    ASSERT_EQ(demo.exitCode(), 0) << out.toStdString() << err.toStdString();

    EXPECT_TRUE(out.contains(QStringLiteral("Tracking switched on"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("the pass is over")));
    EXPECT_TRUE(out.contains(QStringLiteral("Full-turn swings: 0"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("never caught up")));
    EXPECT_FALSE(err.contains(QStringLiteral("message:"))) << err.toStdString();

    const QImage shot(scratch.file("shot.png"));
    EXPECT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 273);
    EXPECT_GT(ScratchDir::read(scratch.file("ticks.csv")).count('\n'), 50);
    const QImage view(scratch.file("view.png"));
    EXPECT_GE(view.width(), 400) << "the Pass view at about its default size";
    EXPECT_GE(view.height(), 250);

    int past = 0;
    for (const GotoCommand& go : gotoCommands(simulator->commands()))
        past += go.az >= 360;
    EXPECT_GT(past, 5) << "the part past north went out in the overlap";
}

} // namespace
} // namespace azelin::test

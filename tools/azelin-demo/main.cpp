// The unattended demo: the main window on a prepared settings file, tracking
// switched on by itself once the pass is predicted (as the program's --track
// does) with the Pass view open, a screenshot of the Pass view just past the top
// of the pass, and at the pass end a screenshot of the main window, the tick log
// and the pointing figures; with --soak, pass after pass for a while, tracking
// switched on as an operator would (scripts/soak). Only the scripts use it.
#include "app/PassViewWindow.h"
#include "app/TMain.h"
#include "tools/azelin-demo/EventLoopWatch.h"
#include "tools/azelin-demo/CountedMessages.h"
#include "tools/azelin-demo/PassReport.h"
#include "tools/azelin-demo/PointingWatch.h"
#include "tools/azelin-demo/SoakRun.h"
#include "app/TrackingDisplay.h"
#include "tools/azelin-demo/LoopReading.h"
#include "tracking/TrackingLoop.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace azelin;
using namespace azelin::demo;

namespace {

bool writeFile(const QString& fileName, const QByteArray& contents)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

QString figure(const std::optional<int>& value)
{
    return value ? QString::number(*value) + QStringLiteral("°") : QStringLiteral("never caught up");
}

// CPU time of the whole process so far, user and system, milliseconds.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"settings", "Settings file.", "file"}, {"screenshot", "PNG of the main window at the end.", "file"},
        {"pass-view-shot", "PNG of the Pass view just past the top of the pass.", "file"},
        {"ticks", "CSV of what each tick showed.", "file"}, {"timeout", "Give up after this many seconds.", "s", "600"},
        {"soak", "Take pass after pass for this many seconds, then print the figures of the run.", "s"},
        {"position-log", "The controller simulator's position log, to measure where the antenna pointed.", "file"}});
    parser.process(application);

    CountedMessages messages;
    TMain window(parser.value("settings"), messages);
    // The soak switches tracking on itself, only for a satellite that rises; it
    // starts as an unattended station does, whatever is there first.
    window.SetTrackWhenPredicted(!parser.isSet("soak"));
    window.Loop->SetRetryFailedStart(true);
    window.show();
    // With no window manager nobody activates the window, and activation is what
    // starts the loop.
    window.activateWindow();
    const PointingWatch pointing(*window.Loop, parser.value("settings"), parser.value("position-log"));

    if (parser.isSet("soak")) {
        SoakRun soak(window, messages, parser.value("soak").toDouble(), &pointing);
        QObject::connect(&soak, &SoakRun::finished, &window, &QWidget::close);
        soak.start();
        return QApplication::exec();
    }

    bool switchedOn = false;
    int status = 0;
    bool ending = false;
    // The Pass view is taken once the satellite has come down 2° from its highest.
    int highest = -90;
    bool passViewTaken = parser.value("pass-view-shot").isEmpty();
    auto takePassViewPast = [&](int elevation) {
        highest = std::max(highest, elevation);
        auto* view = window.findChild<PassViewWindow*>(QStringLiteral("PassView"));
        if (passViewTaken || !view || highest < 10 || elevation > highest - 2)
            return;
        passViewTaken = true;
        const QString shot = parser.value("pass-view-shot");
        if (!view->grab().save(shot, "PNG"))
            std::fprintf(stderr, "azelin-demo: cannot write %s\n", qPrintable(shot));
    };

    EventLoopWatch waits;
    std::vector<TickSample> samples;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceStart;
    std::optional<qint64> firstPositionMs;
    double cpuAtSwitchOn = 0;
    plan::PassPreview forecast;
    std::size_t samplesAtSwitchOn = 0;
    TrackingLoop& loop = *window.Loop;
    QString predicted;
    QObject::connect(&loop, &TrackingLoop::passPredicted, &window, [&](const PassPrediction& pass) {
        predicted = passSummary(pass.aosAz, pass.maxAz, pass.maxEl, pass.losAz);
    });
    QObject::connect(&loop, &TrackingLoop::loopStarted, &window, [&] { sinceStart.start(); });
    QObject::connect(&loop, &TrackingLoop::readingTaken, &window, [&](const TickReading& reading) {
        if (!firstPositionMs && reading.position && sinceStart.isValid())
            firstPositionMs = sinceStart.elapsed();
        if (const auto sample = sampleOf(reading, double(clock.elapsed()) / 1000)) {
            samples.push_back(*sample);
            if (switchedOn)
                takePassViewPast(sample->satelliteEl);
        }
    });

    auto finish = [&](int exitStatus) {
        ending = true;
        status = exitStatus;
        const double cpu = cpuMs() - cpuAtSwitchOn;
        const std::size_t tracked = samples.size() - samplesAtSwitchOn;
        const QString shot = parser.value("screenshot");
        if (!shot.isEmpty() && !window.grab().save(shot, "PNG"))
            std::fprintf(stderr, "azelin-demo: cannot write %s\n", qPrintable(shot));
        if (!parser.value("ticks").isEmpty())
            writeFile(parser.value("ticks"), samplesCsv(samples).toUtf8());
        const PassReport report = reportOf(samples);
        std::printf("Ticks: %d\nLargest azimuth error once caught up: %s\nLargest elevation error once caught up: %s\n"
                    "Full-turn swings: %d\n",
            report.ticks, qPrintable(figure(report.maxAzimuthError)), qPrintable(figure(report.maxElevationError)),
            report.fullTurnSwings);
        if (const std::optional<MeasuredPointing> measured = pointing.measure()) {
            std::printf("%s", qPrintable(measuredLines(*measured, pointing.halfBeamDeg())));
            std::printf("Predicted when tracking went on: largest error %.1f°, %.0f s beyond half the beam\n",
                forecast.predictedMaxErrorDeg, forecast.secondsBeyondHalfBeam);
        }
        if (firstPositionMs)
            std::printf("First position read %lld ms after the start\n", static_cast<long long>(*firstPositionMs));
        if (tracked > 0) {
            std::printf("CPU per tick while tracking: %.2f ms over %zu ticks\n", cpu / double(tracked), tracked);
            std::printf("The window's longest wait for its event loop while tracking: %.0f ms (99th percentile %.0f ms)\n",
                waits.longestMs(), waits.percentileMs(0.99));
        }
        std::fflush(stdout);
        window.close();
    };

    // The window switches tracking on once a tick has predicted the pass; the demo
    // ends when it goes off again: at loss of signal, on a failure, or for the next
    // pass predicted at once where the revolution number turned during this one.
    QObject::connect(&loop, &TrackingLoop::trackingChanged, &window, [&](bool on, TrackingReason why) {
        if (on && !switchedOn) {
            switchedOn = true;
            cpuAtSwitchOn = cpuMs();
            samplesAtSwitchOn = samples.size();
            waits.start();
            if (loop.previewCurrent())
                forecast = loop.preview();
            std::printf("Pass predicted: %s\nTracking switched on\n", qPrintable(predicted));
            std::fflush(stdout);
            window.actPassView->trigger();
        } else if (!on && switchedOn && !ending) {
            ending = true;
            const bool over = why == TrackingReason::PassOver || why == TrackingReason::NewPass;
            std::printf("Tracking switched off: %s\n", over ? "the pass is over" : qPrintable(reasonName(why)));
            QTimer::singleShot(0, &window, [&] { finish(0); });
        }
    });
    // The forecast is worked out off the window's thread: taken when it comes.
    QObject::connect(&loop, &TrackingLoop::previewChanged, &window, [&] {
        if (switchedOn && !ending && loop.Tracking() && loop.previewCurrent())
            forecast = loop.preview();
    });
    QTimer::singleShot(parser.value("timeout").toInt() * 1000, &window, [&] {
        if (ending)
            return;
        std::fprintf(stderr, "azelin-demo: the pass did not end in time\n");
        finish(1);
    });
    const int exitCode = QApplication::exec();
    return status != 0 ? status : exitCode;
}

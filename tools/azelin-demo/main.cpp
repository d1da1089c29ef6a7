// The unattended demo: the main window on a prepared settings file, tracking
// switched on by itself once the pass is predicted (as the program's --track
// does) with the Pass view open, a screenshot of the Pass view just past the top
// of the pass, and at the pass end a screenshot of the main window, the tick log
// and the pointing figures; with --soak, pass after pass for a while, tracking
// switched on as an operator would (scripts/soak). Only the scripts use it.
#include "app/PassViewWindow.h"
#include "app/TMain.h"
#include "tools/azelin-demo/CountedMessages.h"
#include "tools/azelin-demo/PassReport.h"
#include "tools/azelin-demo/SoakRun.h"
#include "tools/azelin-demo/WindowReading.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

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

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"settings", "Settings file.", "file"}, {"screenshot", "PNG of the main window at the end.", "file"},
        {"pass-view-shot", "PNG of the Pass view just past the top of the pass.", "file"},
        {"ticks", "CSV of what each tick showed.", "file"}, {"timeout", "Give up after this many seconds.", "s", "600"},
        {"soak", "Take pass after pass for this many seconds, then print the figures of the run.", "s"}});
    parser.process(application);

    CountedMessages messages;
    TMain window(parser.value("settings"), messages);
    // The soak switches tracking on itself, only for a satellite that rises.
    window.SetTrackWhenPredicted(!parser.isSet("soak"));
    window.show();
    // With no window manager nobody activates the window, and activation is what
    // starts the loop.
    window.activateWindow();

    if (parser.isSet("soak")) {
        SoakRun soak(window, messages, parser.value("soak").toDouble());
        QObject::connect(&soak, &SoakRun::finished, &window, &QWidget::close);
        soak.start();
        return QApplication::exec();
    }

    bool switchedOn = false;
    int status = 0;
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

    std::vector<TickSample> samples;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(window.Timer1, &QTimer::timeout, &window, [&] {
        if (const auto sample = sampleOf(window, double(clock.elapsed()) / 1000)) {
            samples.push_back(*sample);
            if (switchedOn)
                takePassViewPast(sample->satelliteEl);
        }
    });

    auto finish = [&](int exitStatus) {
        status = exitStatus;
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
        std::fflush(stdout);
        window.close();
    };

    // The window switches tracking on once a tick has predicted the pass; the demo
    // ends when it goes off again: at loss of signal, or on a failure. Where the
    // revolution number turned during the pass, the tick that finds the satellite
    // down predicts the next pass and the window switches tracking off and on again
    // for it at once; the new prediction then marks the end.
    QTimer watcher;
    QString trackedPass;
    QObject::connect(&watcher, &QTimer::timeout, &window, [&] {
        const QString summary = window.lblAOSAz->text();
        if (switchedOn && trackedPass.isEmpty() && isPrediction(summary))
            trackedPass = summary;
        const bool nextPassPredicted = !trackedPass.isEmpty() && isPrediction(summary) && summary != trackedPass;
        if (!switchedOn && window.Tracking()) {
            switchedOn = true;
            std::printf("Pass predicted: %s\nTracking switched on\n", qPrintable(summary));
            std::fflush(stdout);
            window.actPassView->trigger();
        } else if (switchedOn && (!window.Tracking() || nextPassPredicted)) {
            watcher.stop();
            std::printf("Tracking switched off: the pass is over\n");
            finish(0);
        } else if (clock.elapsed() > parser.value("timeout").toLongLong() * 1000) {
            watcher.stop();
            std::fprintf(stderr, "azelin-demo: the pass did not end in time\n");
            finish(1);
        }
    });
    watcher.start(100);
    const int loop = QApplication::exec();
    return status != 0 ? status : loop;
}

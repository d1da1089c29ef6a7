// How long the tracking loop's thread (the window's, in the program) is kept from
// turning while the controller misbehaves, as an unattended station (--track) runs
// it. Each case runs the loop for a while against gs232-sim or a rotctld stand-in
// that takes the connection and never answers, and prints the longest wait of the
// thread's event loop, its 99th percentile, whether tracking went on and the boxes
// that would have been shown.
//
//   bench_controller_waits [SECONDS]
#include "platform/RegFile.h"
#include "platform/RegistryHive.h"
#include "platform/UserMessages.h"
#include "settings/SettingsAccess.h"
#include "tools/azelin-demo/EventLoopWatch.h"
#include "tracking/TrackingLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace azelin;

namespace {

const QString parentKey = QStringLiteral("Software\\Parent\\Calsat32");

class CountedBoxes : public UserMessages {
public:
    void show(MessageIcon, const QString& text) override
    {
        ++count;
        last = text;
    }
    int count = 0;
    QString last;
};

struct Case {
    const char* name;
    QStringList simulator; // gs232-sim's options; empty with `mutedRotctld`
    bool mutedRotctld;
};

// ISS 29° up over Tokyo in the west, as the parent shows it, standing still.
void publishIssUp(const QString& hive)
{
    auto text = [](const char* name, const QString& value) {
        return RegFileValue{QString::fromLatin1(name), RegFileValue::Kind::String, value};
    };
    writeRegFile(QDir(hive).filePath(QStringLiteral("parent.reg")),
        {{RegistryRoot::CurrentUser, parentKey, false,
            {text("Satellite", QStringLiteral("ISS (ZARYA)")), text("Revolution", QStringLiteral("9574")),
                text("MJD", QStringLiteral("58139.47330")), text("Azimuth", QStringLiteral("266.0")),
                text("Elevation", QStringLiteral("29.0"))}}});
}

void writeStation(const QString& folder, const QString& port, std::optional<quint16> rotctldPort)
{
    QFile ini(QDir(folder).filePath(QStringLiteral("tokyo.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[MYQTH]\nMyIdo=35.6895\nMyKeido=139.6917\nMyTakasa=40\n[TIMEOFFSET]\nTimeOffset=32400\nChrLST=JST\n");
    ini.close();
    namespace s = settings;
    TXMLIniFile xml(QDir(folder).filePath(QStringLiteral("azelin.xml")));
    s::write(xml, s::main_window::Interval, 1000);
    s::write(xml, s::app::App, QStringLiteral("CALSAT32"));
    s::write(xml, s::app::Inifile, ini.fileName());
    s::write(xml, s::app::Elements, QStringLiteral(AZELIN_DATA_DIR "/elements.txt"));
    s::write(xml, s::app::RegKey, parentKey);
    s::write(xml, s::com::Port, port);
    s::write(xml, s::com::FlowControl, QStringLiteral("NONE"));
    s::write(xml, s::gs232::GsMode, 1);
    s::write(xml, s::gs232::GoParking, false);
    if (rotctldPort) {
        s::write(xml, s::gs232::Link, QStringLiteral("rotctld"));
        s::write(xml, s::rotctld::Host, QStringLiteral("127.0.0.1"));
        s::write(xml, s::rotctld::Port, int(*rotctldPort));
    }
    xml.UpdateFile();
}

void runCase(const Case& c, int seconds)
{
    QTemporaryDir folder;
    QDir().mkpath(registryFolderBeside(folder.filePath(QStringLiteral("azelin.xml"))));
    QProcess simulator;
    QTcpServer muted; // listens, so the connection is taken, and never reads or answers
    QString port = QStringLiteral("/dev/null/none");
    std::optional<quint16> rotctldPort;
    if (c.mutedRotctld) {
        muted.listen(QHostAddress::LocalHost);
        rotctldPort = muted.serverPort();
    } else {
        const QString pathFile = folder.filePath(QStringLiteral("port"));
        simulator.start(QStringLiteral(GS232_SIM_PATH), c.simulator + QStringList{"--max-az", "450", "--path-file", pathFile});
        for (int i = 0; i < 100 && !QFile::exists(pathFile); ++i)
            QThread::msleep(50);
        QFile file(pathFile);
        if (file.open(QIODevice::ReadOnly))
            port = QString::fromUtf8(file.readLine()).trimmed();
    }
    writeStation(folder.path(), port, rotctldPort);
    publishIssUp(registryFolderBeside(folder.filePath(QStringLiteral("azelin.xml"))));

    CountedBoxes boxes;
    TrackingLoop loop(folder.filePath(QStringLiteral("azelin.xml")), boxes);
    loop.SetTrackWhenPredicted(true);
    loop.SetRetryFailedStart(true);
    bool tracked = false;
    QObject::connect(&loop, &TrackingLoop::trackingChanged, &loop, [&](bool on) { tracked = tracked || on; });
    EventLoopWatch waits;
    waits.start();
    loop.TrackingStart();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf("%-28s longest wait %5.0f ms, 99th percentile %5.0f ms, tracking went on: %s, boxes: %d%s%s\n", c.name,
        waits.longestMs(), waits.percentileMs(0.99), tracked ? "yes" : "no", boxes.count,
        boxes.count ? ", the last: " : "", qPrintable(boxes.last));
    std::fflush(stdout);
    loop.setEnding();
    loop.TrackingStop();
    loop.CloseTrackingObjects();
    simulator.terminate();
    simulator.waitForFinished(3000);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(5, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    const Case cases[] = {
        {"controller answers at once", {}, false},
        {"answers 150 ms late", {"--reply-delay", "150"}, false},
        {"falls silent, line open", {"--fault", "silent"}, false},
        {"rotctld never answers", {}, true},
    };
    for (const Case& c : cases)
        runCase(c, seconds);
    return 0;
}

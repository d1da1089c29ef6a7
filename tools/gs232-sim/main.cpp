#include "platform/TerminationSignals.h"
#include "tools/gs232-sim/LinePlug.h"
#include "tools/gs232-sim/PortRegistration.h"
#include "tools/gs232-sim/SimOptions.h"
#include "tools/gs232-sim/SimServer.h"
#include "tools/gs232-sim/UnplugSchedule.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace azelin::sim;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString error;
    const std::optional<SimOptions> options = parseOptions(app.arguments(), error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    // Ended by a signal, the simulator still leaves the port list and the link as it
    // found them.
    azelin::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &azelin::TerminationSignals::received, &app, &QCoreApplication::quit);
    SimServer server(options->controller, options->line);
    LinePlug plug(server, options->plug);
    if (!server.start() || !plug.plugIn())
        return 1;
    std::unique_ptr<PortRegistration> registration;
    if (!options->registryFolder.isEmpty()) {
        registration = std::make_unique<PortRegistration>(options->registryFolder, plug.devicePath());
        if (!registration->registered()) {
            std::fprintf(stderr, "gs232-sim: cannot register the port in %s\n", qPrintable(options->registryFolder));
            return 1;
        }
    }
    QObject::connect(&server, &SimServer::lineClosed, &app, &QCoreApplication::quit);
    // Queued: the line goes once the server is done reading it.
    if (const std::optional<double> outFor = options->line.unplugInTableFor) {
        QObject::connect(&server, &SimServer::tableHalfReceived, &app, [&plug, &app, outFor] {
            plug.pullOut();
            QTimer::singleShot(int(*outFor * 1000), &app, [&plug, &app] {
                if (!plug.plugIn())
                    app.exit(1);
            });
        }, Qt::QueuedConnection);
    }
    std::unique_ptr<UnplugSchedule> unplugs;
    if (options->unplug) {
        unplugs = std::make_unique<UnplugSchedule>(plug, *options->unplug);
        QObject::connect(unplugs.get(), &UnplugSchedule::failed, &app, [&app] { app.exit(1); });
        unplugs->start();
    }
    std::unique_ptr<UpsetSchedule> upsets;
    if (options->upsets) {
        upsets = std::make_unique<UpsetSchedule>(server, plug, *options->upsets);
        QObject::connect(upsets.get(), &UpsetSchedule::failed, &app, [&app] { app.exit(1); });
        upsets->start();
    }
    return app.exec();
}

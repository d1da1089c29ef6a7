#include "platform/TerminationSignals.h"
#include "tools/gs232-sim/PortRegistration.h"
#include "tools/gs232-sim/PtyLine.h"
#include "tools/gs232-sim/SimOptions.h"
#include "tools/gs232-sim/SimServer.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace azelin::sim;

namespace {

// Every way the simulator tells the world where its line is starts here. The file is
// written first, so whoever reads the path on stdout finds the file complete.
bool announceDevicePath(const QString& devicePath, const SimOptions& options)
{
    if (!options.pathFile.isEmpty()) {
        QSaveFile file(options.pathFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(devicePath.toLocal8Bit() + '\n') < 0 || !file.commit()) {
            std::fprintf(stderr, "gs232-sim: cannot write %s: %s\n", qPrintable(options.pathFile), qPrintable(file.errorString()));
            return false;
        }
    }
    std::printf("%s\n", qPrintable(devicePath));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString error;
    const std::optional<SimOptions> options = parseOptions(app.arguments(), error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    try {
        PtyLine line;
        SimServer server(line, options->controller, options->line);
        if (!server.start() || !announceDevicePath(line.devicePath(), *options))
            return 1;
        // Ended by a signal, the simulator still leaves the port list as it found it.
        azelin::TerminationSignals terminationSignals;
        QObject::connect(&terminationSignals, &azelin::TerminationSignals::received, &app, &QCoreApplication::quit);
        std::unique_ptr<PortRegistration> registration;
        if (!options->registryFolder.isEmpty()) {
            registration = std::make_unique<PortRegistration>(options->registryFolder, line.devicePath());
            if (!registration->registered()) {
                std::fprintf(stderr, "gs232-sim: cannot register the port in %s\n", qPrintable(options->registryFolder));
                return 1;
            }
        }
        QObject::connect(&server, &SimServer::lineClosed, &app, &QCoreApplication::quit);
        return app.exec();
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "gs232-sim: %s\n", failure.what());
        return 1;
    }
}

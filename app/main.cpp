#include "app/CommandLine.h"
#include "app/MessageBoxes.h"
#include "app/TMain.h"
#include "app/Translation.h"
#include "platform/ConsoleOutput.h"
#include "platform/ExecutablePath.h"
#include "platform/SettingsLocation.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/Trace.h"
#include "settings/LeftoverSaves.h"
#include "settings/SettingsFileCheck.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// A file named on the command line is taken whole, so the registry folder beside it
// stays where it is whatever the working folder does later.
QString settingsFileFor(const azelin::StartOptions& options)
{
    if (options.settingsFile.isEmpty())
        return azelin::settingsFilePath(azelin::executablePath());
    return QFileInfo(options.settingsFile).absoluteFilePath();
}

} // namespace

// The command line is read before the application object exists, so help, version
// and usage errors print without a display.
int main(int argc, char** argv)
{
    const azelin::CommandLine commandLine = azelin::parseCommandLine(argumentsOf(argc, argv));
    if (!commandLine.start) {
        azelin::useParentConsole();
        std::fputs(qUtf8Printable(commandLine.standardOutput), stdout);
        std::fputs(qUtf8Printable(commandLine.standardError), stderr);
        return commandLine.exitStatus;
    }
    const azelin::StartOptions& options = *commandLine.start;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("azelin"));
    azelin::installTranslation(application, options.language);

    azelin::SingleInstance instance;
    if (!instance.acquire())
        return 0;

    // Installed before the window exists: a signal that arrives while it is being
    // built waits in the pipe and closes it once the event loop runs.
    azelin::TerminationSignals terminationSignals;

    azelin::MessageBoxes messages;
    const QString settingsFile = settingsFileFor(options);
    if (const auto failure = azelin::settingsFileFailure(settingsFile)) {
        // A box would hold an unattended start up for good: its start script or service
        // manager reads why from standard error and the status.
        if (options.track) {
            azelin::useParentConsole();
            azelin::traceText(QStringLiteral("The settings file cannot be read, ending: ") + *failure);
            std::fprintf(stderr, "azelin: %s\n", qUtf8Printable(*failure));
            return 1;
        }
        // The box waits for the operator, but a termination signal ends the program as
        // OK would; one that came before the box waits in the pipe and ends the box's
        // loop as soon as it runs.
        QObject::connect(&terminationSignals, &azelin::TerminationSignals::received, &application,
                         [] { QCoreApplication::exit(1); });
        messages.show(azelin::MessageIcon::Error, *failure);
        return 1;
    }
    // This is the only copy running, so no save of its own is under way.
    for (const QString& leftover : azelin::removeLeftoverSaves(settingsFile))
        azelin::traceText(QStringLiteral("Removed the temporary file of a save that did not finish: ") + leftover);
    azelin::TMain Main(settingsFile, messages);
    Main.SetTrackWhenPredicted(options.track);
    Main.CreateDialogs();
    QObject::connect(&terminationSignals, &azelin::TerminationSignals::received, &Main, &QWidget::close);
    Main.show();
    const int status = QApplication::exec();
    if (const auto& failure = Main.closeSaveFailure()) {
        azelin::useParentConsole();
        std::fprintf(stderr, "azelin: the settings were not saved: %s\n", qUtf8Printable(*failure));
        return 1;
    }
    return status;
}

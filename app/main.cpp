#include "app/MessageBoxes.h"
#include "app/TMain.h"
#include "platform/ExecutablePath.h"
#include "platform/SettingsLocation.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

// The program reads no arguments and no environment of its own: everything it
// needs is in the settings file beside the executable.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("azelin"));

    azelin::SingleInstance instance;
    if (!instance.acquire())
        return 0;

    // Installed before the window exists: a signal that arrives while it is being
    // built waits in the pipe and closes it once the event loop runs.
    azelin::TerminationSignals terminationSignals;

    azelin::MessageBoxes messages;
    azelin::TMain Main(azelin::settingsFilePath(azelin::executablePath()), messages);
    Main.CreateDialogs();
    QObject::connect(&terminationSignals, &azelin::TerminationSignals::received, &Main, &QWidget::close);
    Main.show();
    return QApplication::exec();
}

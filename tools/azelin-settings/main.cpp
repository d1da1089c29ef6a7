#include "platform/AzelinError.h"
#include "tools/azelin-settings/SettingAssignment.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

const char* const usage =
    "Usage: azelin-settings FILE PATH=VALUE...\n"
    "Sets keys of an Azelin settings file, each in the kind the program reads it in.\n"
    "PATH is the key's node and name, such as /Options/Com/Port or /Main/Interval;\n"
    "/Registry/PROGRAM sets the registry key path of a parent program.\n"
    "Numbers are whole numbers; switches are true or false. A number outside the\n"
    "key's range (an interval of 0 to 3600000 ms, an elevation offset of -90 to 90...)\n"
    "is refused. Nothing is written unless every assignment is good.\n";

} // namespace

// Status 0 when written, 1 when the file could not be read or written, 2 for bad usage.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 2 || arguments.contains(QStringLiteral("--help"))) {
        std::fputs(usage, arguments.contains(QStringLiteral("--help")) ? stdout : stderr);
        return arguments.contains(QStringLiteral("--help")) ? 0 : 2;
    }
    QString error;
    const auto assignments = azelin::settingstool::parseAssignments(arguments.mid(1), error);
    if (!assignments) {
        std::fprintf(stderr, "azelin-settings: %s\n", qUtf8Printable(error));
        return 2;
    }
    try {
        azelin::settingstool::applyAssignments(arguments.first(), *assignments);
    } catch (const azelin::AzelinError& failure) {
        std::fprintf(stderr, "azelin-settings: %s\n", qUtf8Printable(failure.text()));
        return 1;
    }
    return 0;
}

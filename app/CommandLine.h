#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace azelin {

// Which texts the program shows: the system locale decides unless the command
// line names a language.
enum class InterfaceLanguage { System, Japanese, English };

// What the command line asks of a run that goes on to the window.
struct StartOptions {
    QString settingsFile; // empty: the usual place beside the program or in the user's folder
    bool track = false;   // switch tracking on whenever a pass has been predicted
    InterfaceLanguage language = InterfaceLanguage::System;
};

// The outcome of reading the command line: either options to start with, or the
// text to print and the status to end with (help, version, a bad option).
struct CommandLine {
    std::optional<StartOptions> start;
    int exitStatus = 0;
    QString standardOutput;
    QString standardError;
};

// Reads the arguments, the program's name first. Needs no application object, so
// --help, --version and a bad option work without a display.
CommandLine parseCommandLine(const QStringList& arguments);

} // namespace azelin

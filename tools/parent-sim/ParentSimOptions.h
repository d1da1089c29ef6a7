#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace azelin::parentsim {

struct ParentSimOptions {
    QString hive;           // the registry folder
    QString fileName = QStringLiteral("parent-sim.reg"); // our own file in it
    QString key;            // key path under HKEY_CURRENT_USER
    QString elements;       // elements file
    QString ini;            // parent INI file with the observer
    QString app = QStringLiteral("CALSAT32"); // layout of the INI file
    QString satellite;
    QString decoration;     // appended to the published name, e.g. "[FM]"
    int periodMs = 1000;
    std::optional<double> startMjd; // nothing: the clock now
    double speed = 1;
    std::optional<double> switchAtMjd;
    QString switchTo;
    std::optional<double> untilMjd; // end after publishing an instant at or past it
    bool once = false;
    bool asOperator = false; // follow whichever satellite of the elements file rises next
    double minElevation = 10; // degrees: passes lower than this are not worth the operator's while
};

// Reads the command line; on a bad option gives nothing and the reason in error
// (the usage text for --help).
std::optional<ParentSimOptions> parseOptions(const QStringList& arguments, QString& error);

} // namespace azelin::parentsim

#pragma once

#include <QString>
#include <QStringList>

#include "orbit/SunMoon.h"
#include "plan/Direction.h"

#include <optional>

#include <variant>
#include <vector>

namespace azelin::predict {

// What the command line asks for.
struct PredictOptions {
    std::optional<Body> body;    // the Sun's or the Moon's place at --mjd instead of a satellite's pass
    QString elementsFile;
    QString satellite;
    QString iniFile;
    QString app;
    double startMjd = 0;
    std::vector<double> atMjd;
    bool json = false;
    bool plan = false;           // the rotator's plan for the pass instead of the pass figures
    QString settingsFile;        // plan: the settings; empty: the schema's defaults
    std::optional<plan::Direction> rotator; // plan: the rotator's read-back; none: at the first command
    int stepSeconds = 60;        // plan: the go-tos listed every so many seconds
};

struct ShowHelp {};

// A command line that does not say what to do; the text says why.
struct UsageError {
    QString text;
};

using ParsedCommandLine = std::variant<PredictOptions, ShowHelp, UsageError>;

// "sun" or "moon", in any case.
std::optional<Body> BodyNamed(const QString& name);

// arguments as QCoreApplication::arguments() gives them, the program first.
ParsedCommandLine ParsePredictArguments(const QStringList& arguments);

QString PredictUsage();

} // namespace azelin::predict

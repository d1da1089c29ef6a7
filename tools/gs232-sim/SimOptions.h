#pragma once

#include "tools/gs232-sim/SimController.h"
#include "tools/gs232-sim/LinePlug.h"
#include "tools/gs232-sim/SimServer.h"
#include "tools/gs232-sim/UnplugSchedule.h"
#include "tools/gs232-sim/UpsetSchedule.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace azelin::sim {

struct SimOptions {
    ControllerConfig controller;
    LineConfig line;
    PlugConfig plug;
    std::optional<UnplugPlan> unplug; // the line stays in for good without one
    std::optional<UpsetPlan> upsets;  // none: the controller never misbehaves by chance
    QString registryFolder; // hive folder in which to register the line as a serial port
};

// Reads the command line; on a bad option gives nothing and the reason in error
// (the usage text for --help).
std::optional<SimOptions> parseOptions(const QStringList& arguments, QString& error);

} // namespace azelin::sim

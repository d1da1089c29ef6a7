#pragma once

#include "tools/gs232-sim/PtyLine.h"
#include "tools/gs232-sim/SimServer.h"
#include "tools/gs232-sim/StableLink.h"

#include <QString>

#include <memory>
#include <optional>

namespace azelin::sim {

struct PlugConfig {
    QString pathFile; // the device path is written here too; none when empty
    QString linkPath; // a symbolic link kept pointing at the device; none when empty
};

// The socket the controller's line plugs into. Each plugging opens a new
// pseudo-terminal, which a real adapter would get as a new device name, and tells
// the world where it is; pulling it out ends the line under whoever has it open.
class LinePlug {
public:
    LinePlug(SimServer& server, const PlugConfig& config);
    ~LinePlug();

    LinePlug(const LinePlug&) = delete;
    LinePlug& operator=(const LinePlug&) = delete;

    // False with the reason on stderr when no line can be had or announced.
    bool plugIn();
    void pullOut();

    // The device plugged in now; empty while unplugged.
    QString devicePath() const { return m_line ? m_line->devicePath() : QString(); }

private:
    bool announce(const QString& devicePath);

    SimServer& m_server;
    PlugConfig m_config;
    std::optional<StableLink> m_link;
    std::unique_ptr<PtyLine> m_line;
};

} // namespace azelin::sim

#include "tools/gs232-sim/LinePlug.h"

#include <QSaveFile>

#include <cstdio>
#include <stdexcept>

namespace azelin::sim {

LinePlug::LinePlug(SimServer& server, const PlugConfig& config)
    : m_server(server),
      m_config(config)
{
    if (!config.linkPath.isEmpty())
        m_link.emplace(config.linkPath);
}

LinePlug::~LinePlug()
{
    pullOut();
}

bool LinePlug::plugIn()
{
    pullOut();
    try {
        m_line = std::make_unique<PtyLine>();
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "gs232-sim: %s\n", failure.what());
        return false;
    }
    if (!announce(m_line->devicePath())) {
        m_line.reset();
        return false;
    }
    m_server.attach(*m_line);
    return true;
}

void LinePlug::pullOut()
{
    m_server.detach();
    m_line.reset();
    if (m_link)
        m_link->remove();
}

// Every way the simulator tells the world where its line is starts here. The link and
// the file come first, so whoever reads the path on stdout finds both ready.
bool LinePlug::announce(const QString& devicePath)
{
    QString error;
    if (m_link && !m_link->pointAt(devicePath, error)) {
        std::fprintf(stderr, "gs232-sim: %s\n", qPrintable(error));
        return false;
    }
    if (!m_config.pathFile.isEmpty()) {
        QSaveFile file(m_config.pathFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(devicePath.toLocal8Bit() + '\n') < 0 || !file.commit()) {
            std::fprintf(stderr, "gs232-sim: cannot write %s: %s\n", qPrintable(m_config.pathFile), qPrintable(file.errorString()));
            return false;
        }
    }
    std::printf("%s\n", qPrintable(devicePath));
    std::fflush(stdout);
    return true;
}

} // namespace azelin::sim

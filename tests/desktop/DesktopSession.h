#pragma once

#include "tests/desktop/ToolRun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace azelin::test {

// A virtual X server of its own (Xvfb on a display it picks itself), with Openbox
// managing its windows when asked, for as long as the object lives.
class DesktopSession {
public:
    enum class WindowManager { None, Openbox };

    explicit DesktopSession(WindowManager manager);
    ~DesktopSession();

    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    bool serverRunning() const { return !m_display.isEmpty(); }
    bool hasWindowManager() const { return m_managerRunning; }
    // Why the server or the window manager did not come up.
    QString failure() const { return m_failure; }

    QString display() const { return m_display; }
    // The caller's environment pointed at this display.
    QProcessEnvironment environment() const;
    // Runs an X tool on this display.
    ToolResult run(const QString& tool, const QStringList& arguments, int timeoutMs = 5000) const;

private:
    void startServer();
    void startWindowManager();
    bool windowManagerAnnounced() const;
    static void stop(QProcess& process);

    QProcess m_server;
    QProcess m_manager;
    QTemporaryDir m_managerConfig;
    QString m_display;
    bool m_managerRunning = false;
    QString m_failure;
};

} // namespace azelin::test

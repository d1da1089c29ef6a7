#include "tests/desktop/DesktopSession.h"

#include <QDeadlineTimer>

#include <csignal>
#include <sys/prctl.h>

namespace azelin::test {

namespace {

constexpr int startTimeoutMs = 15000;

// Neither the server nor the window manager outlives a test binary that dies
// without unwinding.
void endWithParent()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

} // namespace

DesktopSession::DesktopSession(WindowManager manager)
{
    startServer();
    if (serverRunning() && manager == WindowManager::Openbox)
        startWindowManager();
}

DesktopSession::~DesktopSession()
{
    stop(m_manager);
    stop(m_server);
}

QProcessEnvironment DesktopSession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

ToolResult DesktopSession::run(const QString& tool, const QStringList& arguments, int timeoutMs) const
{
    return runTool(tool, arguments, environment(), timeoutMs);
}

// With -displayfd the server takes the first free display and writes its number
// once it accepts connections, so parallel tests never race for one. Without
// -noreset, Openbox started right after it now and then cannot open the display
// (twice in forty starts), and the server resets whenever its last client leaves,
// as each xdotool call does before the program has connected.
void DesktopSession::startServer()
{
    m_server.setChildProcessModifier(endWithParent);
    m_server.start(QStringLiteral("Xvfb"),
        {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
    if (!m_server.waitForStarted(startTimeoutMs)) {
        m_failure = QStringLiteral("Xvfb cannot be started: ") + m_server.errorString();
        return;
    }
    QDeadlineTimer deadline(startTimeoutMs);
    while (!m_server.canReadLine() && m_server.state() == QProcess::Running && !deadline.hasExpired())
        m_server.waitForReadyRead(100);
    const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
    if (number.isEmpty()) {
        m_failure = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        return;
    }
    m_display = u':' + number;
}

// Openbox reads a configuration of the user's own before the system's; an empty
// configuration home keeps the stock behaviour whatever the machine has.
void DesktopSession::startWindowManager()
{
    QProcessEnvironment managerEnvironment = environment();
    managerEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_managerConfig.path());
    m_manager.setProcessEnvironment(managerEnvironment);
    m_manager.setChildProcessModifier(endWithParent);
    m_manager.start(QStringLiteral("openbox"), {"--sm-disable"});
    if (!m_manager.waitForStarted(startTimeoutMs)) {
        m_failure = QStringLiteral("openbox cannot be started: ") + m_manager.errorString();
        return;
    }
    QDeadlineTimer deadline(startTimeoutMs);
    bool ended = false;
    while (!ended && !windowManagerAnnounced() && !deadline.hasExpired())
        ended = m_manager.waitForFinished(50);
    m_managerRunning = !ended && windowManagerAnnounced();
    if (!m_managerRunning)
        m_failure = QStringLiteral("openbox did not take over the display: ")
            + QString::fromLocal8Bit(m_manager.readAllStandardError());
}

// An EWMH window manager names its check window on the root window once it is
// managing the screen.
bool DesktopSession::windowManagerAnnounced() const
{
    const ToolResult check = run(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"});
    return check.succeeded() && check.output.contains(QStringLiteral("window id #"));
}

void DesktopSession::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace azelin::test

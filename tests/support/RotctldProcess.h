#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace azelin::test {

// A local port nobody listens on right now.
inline quint16 freeLocalPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Hamlib's rotctld (Debian's libhamlib-utils) as a child process on a free local
// port, for as long as the object lives; it can be stopped and started again on the
// same port, as a daemon that is restarted.
class RotctldProcess {
public:
    // `model` are rotctld's own options for the rotator: {"-m", "1"} or
    // {"-m", "601", "-r", device, "-s", "9600"}.
    explicit RotctldProcess(const QStringList& model)
        : m_model(model), m_port(freeLocalPort())
    {
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        start();
    }

    ~RotctldProcess() { stop(); }

    RotctldProcess(const RotctldProcess&) = delete;
    RotctldProcess& operator=(const RotctldProcess&) = delete;

    static bool installed() { return !QStandardPaths::findExecutable(QStringLiteral("rotctld")).isEmpty(); }

    // True once the daemon takes connections.
    bool start()
    {
        m_process.start(QStringLiteral("rotctld"),
                        m_model + QStringList{"-T", "127.0.0.1", "-t", QString::number(m_port)});
        if (!m_process.waitForStarted(5000))
            return false;
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            QTcpSocket probe;
            probe.connectToHost(QStringLiteral("127.0.0.1"), m_port);
            if (probe.waitForConnected(200)) {
                probe.disconnectFromHost();
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }

    bool running() const { return m_process.state() == QProcess::Running; }
    quint16 port() const { return m_port; }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QStringList m_model;
    quint16 m_port;
    QProcess m_process;
};

} // namespace azelin::test

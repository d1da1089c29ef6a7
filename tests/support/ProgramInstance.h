#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <csignal>
#include <sys/prctl.h>

namespace azelin::test {

// The environment a copied program runs in on the offscreen platform: its trace on
// standard error, one line a handler, and its single-instance lock in
// `runtimeFolder` (made here, private to the owner as the platform wants it).
inline QProcessEnvironment offscreenProgramEnvironment(const QString& runtimeFolder)
{
    QDir().mkpath(runtimeFolder);
    QFile::setPermissions(runtimeFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("azelin.trace.debug=true"));
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{message}"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    return environment;
}

// One run of a built program as its own process, with its trace lines (one handler
// name a line on standard error) collected as they come. Killed when the object
// goes, and also when the test binary dies without unwinding.
class ProgramInstance {
public:
    static constexpr int startTimeoutMs = 30000;

    ProgramInstance(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start(program, arguments);
    }

    ~ProgramInstance()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    ProgramInstance(const ProgramInstance&) = delete;
    ProgramInstance& operator=(const ProgramInstance&) = delete;

    // Reads the trace lines until the handler has run count times in all.
    bool waitForTrace(const QString& name, qsizetype count = 1, int timeoutMs = startTimeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        collectErrors();
        while (traceCount(name) < count && !deadline.hasExpired()) {
            if (!m_process.waitForReadyRead(50) && m_process.state() == QProcess::NotRunning)
                break;
            collectErrors();
        }
        return traceCount(name) >= count;
    }

    bool traced(const QString& name) const { return traceCount(name) > 0; }

    qsizetype traceCount(const QString& name) const { return m_errors.split(u'\n').count(name); }

    // Takes in what the program wrote since the last look, without waiting.
    void collectErrors() { m_errors += QString::fromUtf8(m_process.readAllStandardError()); }

    bool finish(int timeoutMs = startTimeoutMs)
    {
        const bool finished = m_process.waitForFinished(timeoutMs);
        collectErrors();
        return finished;
    }

    void signal(int signalNumber) { ::kill(static_cast<pid_t>(m_process.processId()), signalNumber); }

    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }
    QProcess& process() { return m_process; }
    QString errors() const { return m_errors; }

private:
    QProcess m_process;
    QString m_errors;
};

} // namespace azelin::test

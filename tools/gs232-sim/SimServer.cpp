#include "tools/gs232-sim/SimServer.h"

#include <QDateTime>

#include <algorithm>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace azelin::sim {

namespace {
constexpr int closeGraceMs = 200;
constexpr int positionStepMs = 100;

QByteArray timeStamp()
{
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1();
}
} // namespace

SimServer::SimServer(const ControllerConfig& controller, const LineConfig& config, QObject* parent)
    : QObject(parent),
      m_config(config),
      m_controller(controller)
{
    m_clock.start();
    m_clockStartedAt = QDateTime::currentDateTime();
}

void SimServer::attach(PtyLine& line)
{
    detach();
    m_line = &line;
    ++m_lineNumber;
    m_notifier = std::make_unique<QSocketNotifier>(line.masterFd(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SimServer::onReadable);
}

void SimServer::detach()
{
    m_notifier.reset();
    m_line = nullptr;
    // Half a command sent before the unplug never reaches the controller.
    m_pending.clear();
}

bool SimServer::start()
{
    for (QFile* file : {&m_log, &m_positionLog}) {
        const QString& path = file == &m_log ? m_config.logPath : m_config.positionLogPath;
        if (path.isEmpty())
            continue;
        file->setFileName(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
            std::fprintf(stderr, "gs232-sim: cannot write the log %s: %s\n", qPrintable(path), qPrintable(file->errorString()));
            return false;
        }
    }
    if (m_positionLog.isOpen()) {
        connect(&m_positionTimer, &QTimer::timeout, this, &SimServer::logPosition);
        m_positionTimer.setTimerType(Qt::PreciseTimer);
        m_positionTimer.start(positionStepMs);
        logPosition();
    }
    return true;
}

void SimServer::onReadable()
{
    if (m_line == nullptr)
        return;
    if (m_config.baud > 0) {
        // A slow line: what it has carried since it began, at ten bits a character,
        // taken a hundredth of a second at a time. The timer comes late on a busy
        // machine; the line's own time does not.
        constexpr int pacingMs = 10;
        const qint64 perPace = std::max(1, m_config.baud / 10 * pacingMs / 1000);
        qint64 carried = m_lineBusy.isValid() ? m_lineBusy.elapsed() * m_config.baud / 10000 - m_lineTaken : 0;
        if (!m_lineBusy.isValid() || carried > 4 * perPace) {
            // Idle since its last character: it starts carrying again now.
            m_lineBusy.start();
            m_lineTaken = 0;
            carried = perPace;
        }
        if (carried > 0) {
            const QByteArray taken = m_line->read(carried);
            m_lineTaken += taken.size();
            m_pending += taken;
        }
        m_notifier->setEnabled(false);
        QTimer::singleShot(pacingMs, m_notifier.get(), [notifier = m_notifier.get()] { notifier->setEnabled(true); });
    } else {
        m_pending += m_line->readAvailable();
    }
    // A line feed after the CR, as some programs send, carries no meaning.
    m_pending.replace('\n', QByteArray());
    qsizetype end = m_pending.indexOf('\r');
    while (end >= 0 && !m_closing) {
        const QByteArray command = m_pending.left(end);
        m_pending.remove(0, end + 1);
        onCommand(command);
        end = m_pending.indexOf('\r');
    }
    // Longer than any go-to, and not ended: a table on its way.
    constexpr qsizetype tableUnderWay = 40;
    if (m_config.unplugInTableFor && !m_tableCut && m_pending.startsWith('W') && m_pending.size() >= tableUnderWay) {
        m_tableCut = true;
        log("(the line pulled out in the middle of a table)");
        emit tableHalfReceived();
    }
}

void SimServer::onCommand(const QByteArray& command)
{
    log(command);
    // A controller that has hung neither answers nor acts on what it is sent.
    const double at = now();
    const bool silent = (m_config.silentFor > 0 && at >= m_config.silentFrom && at < m_config.silentFrom + m_config.silentFor)
                        || m_upset == Upset::Silence;
    if (!silent) {
        const QByteArray answer = m_controller.handle(command, at);
        const QByteArray sent = m_upset == Upset::Garbage && !answer.isEmpty() ? garbageReply : answer;
        reply(sent, m_config.replyDelayMs + (m_upset == Upset::LateReply ? lateReplyMs : 0));
    }
    logPosition();
    ++m_commands;
    if (m_config.closeAfter > 0 && m_commands >= m_config.closeAfter) {
        m_closing = true;
        // The answer to the last command is sent and given time to be read first:
        // a hang-up throws away whatever the client has not read yet.
        QTimer::singleShot(m_config.replyDelayMs + closeGraceMs, this, [this] {
            if (m_line != nullptr)
                m_line->close();
            detach();
            std::fprintf(stderr, "gs232-sim: line closed after %d commands\n", m_commands);
            emit lineClosed();
        });
    }
}

void SimServer::reply(const QByteArray& bytes, int delayMs)
{
    if (bytes.isEmpty())
        return;
    if (delayMs <= 0) {
        m_line->write(bytes);
        return;
    }
    QTimer::singleShot(delayMs, this, [this, bytes, lineNumber = m_lineNumber] {
        if (m_line != nullptr && lineNumber == m_lineNumber)
            m_line->write(bytes);
    });
}

void SimServer::log(const QByteArray& text)
{
    if (!m_log.isOpen())
        return;
    m_log.write(timeStamp() + '\t' + text + '\n');
    m_log.flush();
}

// The controller keeps turning while the line is out or silent, so every step is
// written whatever the line does.
void SimServer::logPosition()
{
    if (!m_positionLog.isOpen())
        return;
    // The position at the very millisecond the line is stamped with, so a reader
    // that works out speeds from the log finds the controller's own.
    const qint64 ms = m_clock.elapsed();
    const double at = double(ms) / 1000;
    const QByteArray line = m_clockStartedAt.addMSecs(ms).toString(Qt::ISODateWithMs).toLatin1() + '\t'
        + QByteArray::number(m_controller.azimuth(at), 'f', 2) + '\t'
        + QByteArray::number(m_controller.elevation(at), 'f', 2) + '\n';
    m_positionLog.write(line);
    m_positionLog.flush();
}

} // namespace azelin::sim

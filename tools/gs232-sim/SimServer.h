#pragma once

#include "tools/gs232-sim/PtyLine.h"
#include "tools/gs232-sim/SimController.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>

namespace azelin::sim {

struct LineConfig {
    QString logPath;        // every command received, timestamped; none when empty
    int closeAfter = 0;     // end the line after this many commands; 0 never
    int replyDelayMs = 0;   // answer this late
};

// Carries the conversation between the pseudo-terminal and the controller model:
// frames commands at CR, logs them, answers, and ends the line when asked to.
class SimServer : public QObject {
    Q_OBJECT
public:
    SimServer(PtyLine& line, const ControllerConfig& controller, const LineConfig& config, QObject* parent = nullptr);

    // Opens the log; false with a reason on stderr when it cannot.
    bool start();

signals:
    void lineClosed();

private:
    void onReadable();
    void onCommand(const QByteArray& command);
    void reply(const QByteArray& bytes);
    void log(const QByteArray& text);
    double now() const { return double(m_clock.nsecsElapsed()) / 1e9; }

    PtyLine& m_line;
    LineConfig m_config;
    SimController m_controller;
    QSocketNotifier m_notifier;
    QElapsedTimer m_clock;
    QFile m_log;
    QByteArray m_pending;
    int m_commands = 0;
    bool m_closing = false;
};

} // namespace azelin::sim

#pragma once

#include "tools/gs232-sim/PtyLine.h"
#include "tools/gs232-sim/SimController.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>
#include <optional>

namespace azelin::sim {

// A passing misbehaviour of the controller, switched on and off while it runs.
enum class Upset { None, Silence, Garbage, LateReply };

// Late enough that the client's read of the reply is over when it arrives.
inline constexpr int lateReplyMs = 700;

struct LineConfig {
    QString logPath;        // every command received, timestamped; none when empty
    QString positionLogPath; // where the antenna is, timestamped, every step; none when empty
    int closeAfter = 0;     // end the line after this many commands; 0 never
    int replyDelayMs = 0;   // answer this late
    double silentFrom = 0;  // seconds after start the controller stops answering and acting
    double silentFor = 0;   // for this long; 0 never
    int baud = 0;           // takes characters no faster than a line at this rate (ten bits each); 0 as they come
    std::optional<double> unplugInTableFor; // the line pulled out in the first table received, for this long
};

// Carries the conversation between the pseudo-terminal and the controller model:
// frames commands at CR, logs them, answers, and ends the line when asked to. The
// line can be taken away and another given, as an adapter unplugged and plugged in
// again; the controller behind it keeps turning meanwhile.
class SimServer : public QObject {
    Q_OBJECT
public:
    SimServer(const ControllerConfig& controller, const LineConfig& config, QObject* parent = nullptr);

    // Opens the log; false with a reason on stderr when it cannot.
    bool start();

    // The server talks on the line until it is detached; the line must outlive that.
    void attach(PtyLine& line);
    void detach();

    void setUpset(Upset upset) { m_upset = upset; }
    // A line of the log that is not a command (what happened to the controller).
    void note(const QByteArray& text) { log(text); }

    // Characters received that no CR has ended yet: a command on its way.
    qsizetype unframed() const { return m_pending.size(); }

signals:
    void lineClosed();
    // The first timed table is on its way and its end is not there yet.
    void tableHalfReceived();

private:
    void onReadable();
    void onCommand(const QByteArray& command);
    void reply(const QByteArray& bytes, int delayMs);
    void log(const QByteArray& text);
    void logPosition();
    double now() const { return double(m_clock.nsecsElapsed()) / 1e9; }

    PtyLine* m_line = nullptr;
    // Counts the lines attached, so that an answer delayed past an unplug is lost with
    // its line instead of turning up on the next one.
    int m_lineNumber = 0;
    LineConfig m_config;
    SimController m_controller;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QElapsedTimer m_clock;
    QDateTime m_clockStartedAt; // the wall clock when m_clock started
    QFile m_log;
    QFile m_positionLog;
    QTimer m_positionTimer;
    QByteArray m_pending;
    // A slow line's own time: characters taken since it began carrying without a pause.
    QElapsedTimer m_lineBusy;
    qint64 m_lineTaken = 0;
    int m_commands = 0;
    bool m_closing = false;
    bool m_tableCut = false;
    Upset m_upset = Upset::None;
};

} // namespace azelin::sim

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <vector>

// How long the window's event loop is kept from turning: a fine timer on the
// window's thread, and the time each of its events came late. A window that waits
// for its controller shows here as the controller's time-outs.
class EventLoopWatch : public QObject {
    Q_OBJECT
public:
    explicit EventLoopWatch(QObject* parent = nullptr);

    void start();
    // Milliseconds: the longest wait and the 99th percentile since start().
    double longestMs() const;
    double percentileMs(double fraction) const;

private:
    void turned();

    static constexpr int intervalMs = 10;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    std::vector<double> m_waits;
};

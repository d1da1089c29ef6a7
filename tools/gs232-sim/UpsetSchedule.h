#pragma once

#include "tools/gs232-sim/LinePlug.h"
#include "tools/gs232-sim/SimServer.h"

#include <QObject>
#include <QTimer>

#include <random>

namespace azelin::sim {

struct UpsetPlan {
    double meanGapSeconds = 0.0; // between the end of one upset and the start of the next
    unsigned seed = 1;           // the same seed gives the same upsets at the same moments
};

// Upsets the controller at random moments, one at a time: it falls silent, answers
// junk, answers late, or its line is pulled out, each for two to five seconds. Each
// upset is noted in the server's log.
class UpsetSchedule : public QObject {
    Q_OBJECT
public:
    UpsetSchedule(SimServer& server, LinePlug& plug, const UpsetPlan& plan, QObject* parent = nullptr);

    void start();

signals:
    // The line could not be plugged in again; the reason is on stderr.
    void failed();

private:
    void begin();
    void end();
    double uniform(double low, double high);

    SimServer& m_server;
    LinePlug& m_plug;
    UpsetPlan m_plan;
    std::mt19937 m_random;
    QTimer m_timer;
    bool m_upset = false;
    bool m_pulledOut = false;
};

} // namespace azelin::sim

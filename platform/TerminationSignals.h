#pragma once

#include <QObject>

class QSocketNotifier;

namespace azelin {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered by the event loop,
// so the program can end the normal way (window closed, position saved) instead
// of dying mid-operation. The handler only writes the signal number into a pipe;
// everything else runs on the user-interface thread. One instance per process.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace azelin

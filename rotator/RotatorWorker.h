#pragma once

#include "rotator/RotatorRequest.h"

#include <QDeadlineTimer>
#include <QObject>

#include <deque>
#include <memory>
#include <mutex>

class QThread;

namespace azelin {

class TGS232;

// Carries out the rotator's requests on a thread of its own, so that nothing ever
// waits for the controller on the window's thread. It owns the driver and, through
// it, the link (the serial line or the rotctld connection), created and used on its
// thread alone, with the blocking reads and writes the link has always made.
//
// One request is carried out at a time, in the order asked; a Step or a GoTo that
// has not been taken yet is replaced by a newer one of its kind, since only the
// newest direction matters. A request that waited past its deadline is answered as
// expired without touching the line. Every request is answered: its result waits
// in `takeResults` and `resultsReady` says so. Requests and results cross between
// the threads under the worker's own mutex, never inside Qt's queued events.
class RotatorWorker : public QObject {
    Q_OBJECT
public:
    RotatorWorker();
    ~RotatorWorker() override;

    // From any thread. The id comes back in the result.
    std::uint64_t post(RotatorRequest request);
    // How long a request of `kind` may wait for the worker before it is given up.
    static int deadlineMs(RotatorRequest::Kind kind);
    // From any thread: the results not taken yet, in the order they came.
    std::deque<RotatorResult> takeResults();

signals:
    void resultsReady();
    // Asks the worker's thread to take the next request. Connected once, before the
    // thread starts, so that a wake from another thread carries nothing made there.
    void wakeRequested();

private:
    struct Queued {
        RotatorRequest request;
        std::uint64_t id;
        QDeadlineTimer deadline;
    };
    void serveOne();
    RotatorResult carryOut(const RotatorRequest& request);
    void step(const RotatorRequest& request, RotatorResult& result);
    void plan(const RotatorRequest& request, RotatorResult& result);
    void table(const RotatorRequest& request, RotatorResult& result);
    void readTableState(RotatorResult& result);
    std::optional<RotatorPosition> readPosition();
    TGS232& driver();

    // A standard mutex, which the thread sanitizer sees through.
    std::mutex m_mutex;
    std::deque<Queued> m_queue; // under m_mutex
    bool m_serving = false;     // under m_mutex: a serveOne is on its way
    std::uint64_t m_lastId = 0; // under m_mutex
    std::deque<RotatorResult> m_results; // under m_mutex

    // The worker's thread only.
    std::unique_ptr<TGS232> m_driver;
    std::vector<RotatorFailure> m_failures; // told during the request in hand
};

// The worker on its thread: started with it, and ended by `finish`, which closes the
// link (parking first when asked) and waits for the thread within a bound.
class RotatorThread : public QObject {
    Q_OBJECT
public:
    explicit RotatorThread(QObject* parent = nullptr);
    ~RotatorThread() override;

    std::uint64_t post(const RotatorRequest& request) { return m_worker->post(request); }
    // Closes the link as `close` asks and ends the thread; false when the thread did
    // not end within `boundMs` (it is then left to the process's end).
    bool finish(const RotatorRequest& close, int boundMs);
    bool finished() const { return m_thread == nullptr; }

signals:
    void done(const azelin::RotatorResult& result);

private:
    void deliver();

    QThread* m_thread = nullptr;
    RotatorWorker* m_worker = nullptr;
};

} // namespace azelin

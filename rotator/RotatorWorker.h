#pragma once

#include "rotator/RotatorRequest.h"

#include <QDeadlineTimer>
#include <QObject>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

class QTimer;

namespace azelin {

class TGS232;

// Carries out the rotator's requests on a thread of its own, so that nothing ever
// waits for the controller on the window's thread. It owns the driver and, through
// it, the link (the serial line or the rotctld connection), created and used on its
// thread alone, with the blocking reads and writes the link has always made. It does
// the I/O and decides nothing: what to ask, and when, is its client's.
//
// One request is carried out at a time, in the order asked, with two exceptions: a
// Tick or a GoTo that has not been taken yet is replaced by a newer one of its kind,
// and a Stop goes ahead of everything waiting. The stop also ends an upload in
// flight, and the go-tos, turns and table loads waiting behind it are not carried
// out, nor the go-tos of the ticks. Every request is answered once: carried out,
// expired (it waited past its deadline and nothing of it reached the line) or
// replaced. The answers wait in `takeAnswers` and `answersReady` says so. Requests and
// answers cross between the threads under the worker's own mutex, never inside Qt's
// queued events.
class RotatorWorker : public QObject {
    Q_OBJECT
public:
    struct Answer {
        std::uint64_t id = 0;
        RotatorResult result;
    };

    RotatorWorker();
    ~RotatorWorker() override;

    // From any thread. The id comes back in the answer. `deadlineMs`: how long it may
    // wait for the worker, by default as long as its kind may; `last`: the worker's
    // thread ends once it is done.
    std::uint64_t post(RotatorRequest request, std::optional<int> deadlineMs = std::nullopt, bool last = false);
    // From any thread: the answers not taken yet, in the order they came.
    std::deque<Answer> takeAnswers();

signals:
    // Emitted on the worker's thread, or on the poster's for the requests a post replaced.
    void answersReady();
    // Asks the worker's thread to take the next request. Connected once, before the
    // thread starts, so that a wake from another thread carries nothing made there.
    void wakeRequested();

private:
    struct Queued {
        std::uint64_t id = 0;
        RotatorRequest request;
        QDeadlineTimer deadline;
        bool last = false;
    };
    void queueStop(Queued stop);
    void serveOne();
    template <typename R>
    typename R::Done carryOut(const R& request);
    void run(const requests::Open& request, OpenDone& done);
    void run(const requests::Close& request, RotatorOutcome& done);
    void run(const requests::Tick& request, TickDone& done);
    void run(const requests::Plan& request, PlanDone& done);
    void run(const requests::Stop& request, RotatorOutcome& done);
    void run(const requests::Manual& request, RotatorOutcome& done);
    void run(const requests::GoTo& request, RotatorOutcome& done);
    void run(const requests::Park& request, RotatorOutcome& done);
    void run(const requests::Position& request, PositionDone& done);
    void run(const requests::LoadTable& request, TableDone& done);
    void run(const requests::StartTable& request, RotatorOutcome& done);
    void run(const requests::ClearTable& request, RotatorOutcome& done);
    void startTableNow();
    void readTableState(TickDone& done);
    std::optional<RotatorPosition> readPosition();
    TGS232& driver();

    // A standard mutex, which the thread sanitizer sees through.
    std::mutex m_mutex;
    std::deque<Queued> m_queue; // under m_mutex
    bool m_serving = false;     // under m_mutex: a serveOne is on its way
    bool m_loading = false;     // under m_mutex: a table's load is in hand
    std::uint64_t m_lastId = 0; // under m_mutex
    std::deque<Answer> m_answers; // under m_mutex
    // A stop came while a table's load was in hand: the load ends where it is.
    std::atomic<bool> m_loadAbandoned = false;

    // The worker's thread only.
    std::unique_ptr<TGS232> m_driver;
    std::vector<RotatorFailure> m_failures; // told during the request in hand
    QTimer* m_startTimer = nullptr;         // the table's "T" at its instant
};

} // namespace azelin

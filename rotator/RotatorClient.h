#pragma once

#include "rotator/RotatorRequest.h"
#include "rotator/RotatorWorker.h"

#include <QObject>

#include <deque>
#include <functional>
#include <optional>
#include <type_traits>
#include <unordered_map>

class QThread;

namespace azelin {

// The rotator as its user sees it: one call a kind of request, each answered through
// its own callback on the caller's thread. It owns the worker and its thread, started
// with it and ended by `finish`, which closes the link (parking first when asked)
// and waits for the thread within a bound.
//
// Answers are handed over one at a time, in the order they came: a callback that
// opens a box (whose event loop turns meanwhile) holds the later ones back until it
// returns. Every call is answered once, carried out or not (expired, replaced); a
// call after `finish` is refused and returns false, and its callback never runs.
// What the answers tell of the link is kept here: open or not, and the mode it
// drives passes in; an answer to a request made before the last close tells of a
// link since closed and changes neither.
class RotatorClient : public QObject {
    Q_OBJECT
public:
    template <typename Done>
    using Answer = std::function<void(const Done&)>;

    explicit RotatorClient(QObject* parent = nullptr);
    ~RotatorClient() override;

    bool open(const RotatorSettings& settings, bool readPosition, Answer<OpenDone> done);
    bool close(const requests::Close& close, Answer<RotatorOutcome> done = {});
    bool tick(const requests::Tick& tick, Answer<TickDone> done);
    bool plan(const requests::Plan& plan, Answer<PlanDone> done);
    bool loadTable(const requests::LoadTable& load, Answer<TableDone> done);
    bool startTable(std::int64_t atMs, Answer<RotatorOutcome> done = {});
    bool clearTable(Answer<RotatorOutcome> done = {});
    // Ahead of everything waiting; on a serial line it reaches the controller within
    // half a second whatever is in flight.
    bool stop(Answer<RotatorOutcome> done = {});
    bool manual(ManualMove move, Answer<RotatorOutcome> done = {});
    bool goTo(plan::Direction rotator, Answer<RotatorOutcome> done = {});
    bool park(const ParkingSettings& parking, Answer<RotatorOutcome> done = {});
    bool position(Answer<PositionDone> done);

    // Any request, waiting no longer than `deadlineMs` for the worker if given.
    template <typename R>
    bool ask(const R& request, Answer<typename R::Done> done, std::optional<int> deadlineMs = std::nullopt)
    {
        if (finished())
            return false;
        const std::uint64_t id = m_worker->post(request, deadlineMs);
        noteAsked(std::is_same_v<R, requests::Close>, id);
        m_waiting.emplace(id, [done = std::move(done)](const RotatorResult& result) {
            if (done)
                done(std::get<typename R::Done>(result));
        });
        return true;
    }

    // Closes the link as `close` asks and ends the thread; false when the thread did
    // not end within `boundMs` (it is then left to the process's end).
    bool finish(const requests::Close& close, int boundMs);
    bool finished() const { return m_thread == nullptr; }

    // The link is open, as the last answer said.
    bool linkOpen() const { return m_linkOpen; }
    // The mode the open link drives passes in, as its open said.
    plan::TGsMode drivenMode() const { return m_drivenMode; }

private:
    void noteAsked(bool close, std::uint64_t id);
    void deliver();

    QThread* m_thread = nullptr;
    RotatorWorker* m_worker = nullptr;
    std::unordered_map<std::uint64_t, std::function<void(const RotatorResult&)>> m_waiting;
    std::deque<RotatorWorker::Answer> m_ready; // taken from the worker, not handed over yet
    bool m_delivering = false;
    bool m_linkOpen = false;
    plan::TGsMode m_drivenMode = plan::TGsMode::gsNone;
    std::uint64_t m_lastClose = 0;
};

} // namespace azelin

#pragma once

#include "orbit/PassSearch.h"
#include "plan/PassPreview.h"

#include <QObject>

#include <cstdint>
#include <mutex>
#include <optional>

class QThread;

namespace azelin {

// Works the pass previews out on a thread of its own: planning a pass takes from a
// few milliseconds to a few hundred (the Sun's two hours), too long for the
// window's thread, which asks again whenever the rotator moves. Only the newest
// request is worked out; one overtaken before its turn is dropped. The answer comes
// on the thread that owns the planner.
class PreviewPlanner : public QObject {
    Q_OBJECT
public:
    struct Request {
        std::uint64_t number = 0;
        Pass pass;
        plan::PreviewSettings settings;
        std::optional<plan::Direction> readBack;
        std::optional<TrackPoint> joined;
    };

    explicit PreviewPlanner(QObject* parent = nullptr);
    // Waits for the preview being worked out, if any.
    ~PreviewPlanner() override;

    void ask(Request request);

signals:
    void workedOut(std::uint64_t number, const plan::PassPreview& preview);
    // Between the two threads, connected once before the thread starts: a request or
    // an answer waits under the mutex. Each crossing is a queued signal without
    // arguments, which the thread sanitizer follows; a queued call made each time
    // carries its own functor, which it does not.
    void requestWaiting();
    void answerWaiting();

private:
    struct Answer {
        std::uint64_t number = 0;
        plan::PassPreview preview;
    };
    void workOut();
    // On the owner's thread: the answer goes out from here.
    void handOver();

    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr; // lives on m_thread
    std::mutex m_mutex;
    std::optional<Request> m_pending; // under m_mutex
    std::optional<Answer> m_answer;   // under m_mutex: only the newest waits to be handed over
};

} // namespace azelin

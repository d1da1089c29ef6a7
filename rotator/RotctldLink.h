#pragma once

#include "rotator/RotatorLink.h"

#include <QHash>
#include <QTcpSocket>

#include <deque>
#include <functional>

namespace azelin {

// Hamlib's rotator daemon over TCP, at the host and port of /Options/Rotctld. At
// open it asks for the rotator's limits, and no go-to leaves them.
//
// A connection that is refused, drops or fails is a failed line (EComPort); a
// "RPRT n" refusal is told with the command and Hamlib's error number.
class RotctldLink final : public RotatorLink {
public:
    explicit RotctldLink(RotatorFailureHandler onFailure);

    bool open(const RotatorSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    void greet(int rotateSpeed) override;
    void farewell() override {}
    bool goTo(plan::Direction rotator) override;
    bool goToFine(plan::RotatorAngles rotator) override;
    void stop() override;
    void manual(ManualMove move) override;
    PositionReading readPosition() override;
    std::optional<rotctld::Limits> limits() const override { return FLimits; }

private:
    using Completion = bool (*)(const QString&);
    // An answer whose time ran out before it was whole: it may still come, and the
    // daemon sends it before the answer to anything asked later.
    struct Overdue {
        Completion complete;
        QString received;
    };
    // Sends one command line and gathers its answer until `complete` holds or the
    // answer time runs out (then what came so far, and the rest is overdue).
    QString exchange(const QString& command, Completion complete);
    // Gives the lines of `text` to the overdue answers, in the order they were asked
    // for; what is left after the last of them is whole belongs to nobody before.
    QString passOverdue(QString text);
    // A command answered by a report; false when it was refused or cut short (told).
    bool act(const QString& command);
    // Tells a refusal unless the same command was refused with the same number last
    // time: a rotator that refuses every go-to is told of once, not on every tick.
    void tellRefusal(const QString& command, int code);
    [[noreturn]] void fail(const QString& what);
    // The connection works but what it tells cannot be driven: closed, and said so.
    [[noreturn]] void refuse(const QString& what);

    RotatorFailureHandler FOnFailure;
    QTcpSocket FSocket;
    QString FAddress; // "host:port", for the messages
    int FRotateSpeed = 1;
    std::optional<rotctld::Limits> FLimits;
    LimitOverrides FLimitOverrides; // from the settings, over what the daemon reports
    QHash<QString, int> FRefusals; // by command name ("P", "S"): the error number last told
    std::deque<Overdue> FOverdue;
};

} // namespace azelin

#pragma once

#include "plan/Direction.h"
#include "plan/RotatorMotion.h"
#include "rotator/ManualMove.h"
#include "rotator/RotatorFailure.h"
#include "rotator/RotatorSettings.h"
#include "rotator/RotctldProtocol.h"
#include "rotator/TableLink.h"

#include <QString>

#include <memory>
#include <optional>

namespace azelin {

// What a position query brought: the rotator's direction, or the failure to tell.
struct PositionReading {
    std::optional<plan::Direction> position;
    RotatorFailure failure{RotatorFailure::Kind::Silent, QString()};
};

// The way to the rotator controller: a GS-232 serial line or Hamlib's rotctld. The
// driver decides what the antenna is told; the link only says it in its own words.
//
// Open reports its own failure (PortWillNotOpen); the other operations raise EComPort
// when the line fails or is closed. A command the controller answers with a refusal
// is told to the failure handler and the link stays open.
class RotatorLink {
public:
    virtual ~RotatorLink() = default;

    // Opens afresh with `settings` each time, so new settings take effect at the next open.
    virtual bool open(const RotatorSettings& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Readies a freshly opened controller: stopped, at the speed index 0..3.
    virtual void greet(int rotateSpeed) = 0;
    // The last words before the link closes.
    virtual void farewell() = 0;
    // False when the controller refused it, told through the failure handler; a
    // controller that confirms nothing takes every go-to.
    virtual bool goTo(plan::Direction rotator) = 0;
    // A go-to finer than whole degrees, for a link whose controller kind takes
    // them (ControllerKind::goToStep); one of whole degrees takes the nearest.
    virtual bool goToFine(plan::RotatorAngles rotator);
    virtual void stop() = 0;
    // A turn by hand, as the operator's direction buttons ask for it.
    virtual void manual(ManualMove move) = 0;
    virtual PositionReading readPosition() = 0;
    // The range the controller reports it can be turned through; nothing when it
    // does not say (a GS-232 controller).
    virtual std::optional<rotctld::Limits> limits() const = 0;
    // The timed table, where the link's controller can keep one.
    virtual TableLink* timedTable() { return nullptr; }
};

std::unique_ptr<RotatorLink> makeRotatorLink(LinkKind kind, RotatorFailureHandler onFailure);

} // namespace azelin

// An answer from Hamlib's rotator daemon, read as each of the answers the link
// waits for: a report, a position, the rotator's state with its limits.

#include "fuzz/FuzzInput.h"
#include "rotator/RotctldProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace azelin;
    const QString reply = QString::fromLatin1(fuzz::bytesOf(data, size));
    rotctld::parseReport(reply);
    rotctld::reportComplete(reply);
    rotctld::dumpStateComplete(reply);
    if (rotctld::parsePosition(reply) && !rotctld::positionComplete(reply))
        fuzz::broken("a position that parses is not taken as complete");
    const auto limits = rotctld::parseDumpState(reply);
    if (!limits || !rotctld::plausible(*limits))
        return 0;
    // Every go-to the driver can make is held within the limits the rotator gave.
    for (const rotctld::Direction wanted : {rotctld::Direction{0, 0}, {-999, -999}, {999, 999}, {450, 180}}) {
        const rotctld::Direction sent = rotctld::withinLimits(wanted, *limits);
        if (sent.az < limits->minAz || sent.az > limits->maxAz || sent.el < limits->minEl || sent.el > limits->maxEl)
            fuzz::broken("a go-to outside the rotator's limits");
    }
    return 0;
}

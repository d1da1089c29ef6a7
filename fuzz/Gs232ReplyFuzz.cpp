// A position reply from the controller, as the serial line hands it over.

#include "fuzz/FuzzInput.h"
#include "rotator/Gs232Protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace azelin;
    const QString reply = QString::fromLatin1(fuzz::bytesOf(data, size));
    const auto rotator = gs232::parsePositionReply(reply);
    const QString ended = reply + QLatin1Char('\r');
    if (rotator && !gs232::positionReplyComplete(ended))
        fuzz::broken("a reply that parses is not taken as complete once its line ends");
    if (rotator && gs232::parsePositionReply(ended) != rotator)
        fuzz::broken("a line end read as part of the reply");
    if (rotator) {
        for (const int offset : {-180, 0, 359})
            plan::antennaFromRotator(*rotator, offset);
    }
    return 0;
}

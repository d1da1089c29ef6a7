// The controller's answer to "N" (the pair in force and the pairs stored), as the
// serial line hands it over.

#include "fuzz/FuzzInput.h"
#include "rotator/Gs232Table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace azelin;
    const QString reply = QString::fromLatin1(fuzz::bytesOf(data, size));
    const auto state = gs232::parseTableState(reply);
    const QString ended = reply + QLatin1Char('\r');
    if (state && !gs232::tableStateComplete(ended))
        fuzz::broken("a table state that parses is not taken as complete once its line ends");
    if (state && gs232::parseTableState(ended) != state)
        fuzz::broken("a line end read as part of the table state");
    if (state && (state->inForce > state->stored || state->stored > gs232::tablePairsMax))
        fuzz::broken("a table state beyond the table");
    return 0;
}

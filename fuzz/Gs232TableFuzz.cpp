// The controller's answer to "N" (the pair in force and the pairs stored), as the
// serial line hands it over.

#include "fuzz/FuzzInput.h"
#include "rotator/Gs232Table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace azelin;
    const QString reply = QString::fromLatin1(fuzz::bytesOf(data, size));
    const auto state = gs232::parseTableState(reply);
    if (state && !gs232::tableStateComplete(reply))
        fuzz::broken("a table state that parses is not taken as complete");
    if (state && (state->inForce > state->stored || state->stored > gs232::tablePairsMax))
        fuzz::broken("a table state beyond the table");
    return 0;
}

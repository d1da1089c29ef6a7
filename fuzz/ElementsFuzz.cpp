// The elements file from bytes: every line tried as a satellite's name, and each set
// that yields propagated and searched for its next pass.

#include "fuzz/FuzzInput.h"
#include "orbit/PassSearch.h"
#include "orbit/Propagator.h"
#include "orbit/Station.h"
#include "parent/ElementsFile.h"

#include <QSet>

namespace {

// A real file holds a few hundred satellites; the first names are enough to reach
// every path, and the search of each set found is the costly part.
constexpr int maxNamesTried = 8;

void predict(const azelin::Elements& set)
{
    using namespace azelin;
    const Propagator propagator(set);
    const Station tokyo = StationOf({139.7 * 3.14159265358979 / 180, 35.7 * 3.14159265358979 / 180, 0.04});
    if (propagator.hasOrbit())
        propagator.lookAt(tokyo, set.Epoch + 0.5);
    findPass(propagator, tokyo, set.Epoch);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace azelin;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString file = fuzz::asScratchFile(QStringLiteral("elements.txt"), bytes);
    QSet<QString> tried;
    for (const QByteArray& line : bytes.split('\n')) {
        const QString name = QString::fromUtf8(line).trimmed();
        if (tried.contains(name))
            continue;
        tried.insert(name);
        if (tried.size() > maxNamesTried)
            break;
        const auto read = ReadElementSet(file, name);
        if (const auto* set = std::get_if<Elements>(&read))
            predict(*set);
    }
    return 0;
}

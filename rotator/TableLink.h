#pragma once

#include "plan/Direction.h"
#include "rotator/Gs232Table.h"

#include <functional>
#include <optional>
#include <vector>

namespace azelin {

// The words of a link whose controller can keep a timed table and step through it
// itself. Raises EComPort when the line fails, as the link's other operations do.
class TableLink {
public:
    virtual ~TableLink() = default;
    // The pair in force and the pairs stored; nothing from a controller without the
    // table (it answers "?>") or a reply that is not one.
    virtual std::optional<gs232::TableState> tableState() = 0;
    // Stores the table (any earlier one replaced, any stepping ended; the rotators
    // turn to its first pair); false when it is out of the controller's range, or
    // when `abandoned` came to hold before it was all sent (the partial line ended).
    virtual bool loadTable(int stepSeconds, const std::vector<plan::Direction>& pairs,
                           const std::function<bool()>& abandoned) = 0;
    // Readies a freshly opened controller as the link's greeting does, asking for the
    // table first: with one stored the stop is left out, since it would end the
    // stepping of a pass the controller may be holding. Returns what "N" told.
    virtual std::optional<gs232::TableState> greetAroundTable(int rotateSpeed) = 0;
    virtual void startTable() = 0;
    virtual void clearTable() = 0;
    // The characters the table's command puts on the line, its CR included.
    static qsizetype tableCharacters(std::size_t pairs) { return 5 + qsizetype(pairs) * 8; }
};

} // namespace azelin

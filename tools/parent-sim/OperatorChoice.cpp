#include "tools/parent-sim/OperatorChoice.h"

#include "orbit/PassSearch.h"
#include "orbit/TimeConversions.h"
#include "parent/ElementsFile.h"

#include <QFile>

namespace azelin::parentsim {

namespace {

// A few passes are looked at per satellite before it counts as not rising high
// enough soon: a low pass is usually followed by a higher one within hours.
constexpr int passesLookedAt = 4;
// Hours-long passes of high orbits are left out: a day of them would be a handful
// of passes, where the program's work is in the many short ones.
constexpr double longestPassDays = 30.0 / 1440;

struct Found {
    double aos = 0;
    double los = 0;
};

std::optional<Found> nextHighPass(const Propagator& propagator, const Station& station, double mjd, double minElevation)
{
    TDateTime from = MJDToDateTime(mjd);
    for (int pass = 0; pass < passesLookedAt; ++pass) {
        const Pass found = findPass(propagator, station, from);
        if (!found.Aos || !found.Los)
            return std::nullopt;
        if (found.MaxEl >= minElevation && *found.Los - *found.Aos <= longestPassDays)
            return Found{DateTimeToMJD(*found.Aos), DateTimeToMJD(*found.Los)};
        from = *found.Los + kPassSearchStep;
    }
    return std::nullopt;
}

} // namespace

std::vector<Satellite> satellitesIn(const QString& elementsFile)
{
    std::vector<Satellite> satellites;
    QFile file(elementsFile);
    if (!file.open(QIODevice::ReadOnly))
        return satellites;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 0; i + 2 < lines.size(); ++i) {
        if (!lines[i + 1].startsWith("1 ") || !lines[i + 2].startsWith("2 "))
            continue;
        const QString name = QString::fromUtf8(lines[i]).trimmed();
        const auto set = ReadElementSet(elementsFile, name);
        if (const auto* elements = std::get_if<Elements>(&set))
            satellites.push_back({name, Propagator(*elements)});
    }
    return satellites;
}

std::optional<Choice> nextPass(const std::vector<Satellite>& satellites, const Station& station, double mjd,
                               double minElevation)
{
    std::optional<Choice> best;
    for (std::size_t i = 0; i < satellites.size(); ++i) {
        const auto pass = nextHighPass(satellites[i].propagator, station, mjd, minElevation);
        if (pass && (!best || pass->aos < best->aosMjd))
            best = Choice{i, pass->aos, pass->los};
    }
    return best;
}

} // namespace azelin::parentsim

#pragma once

#include "orbit/Propagator.h"
#include "orbit/Station.h"

#include <QString>

#include <optional>
#include <vector>

namespace azelin::parentsim {

struct Satellite {
    QString name;
    Propagator propagator;
};

// Every satellite of an elements file whose set converts, in file order.
std::vector<Satellite> satellitesIn(const QString& elementsFile);

struct Choice {
    std::size_t index = 0; // into the satellites
    double aosMjd = 0;     // the pass chosen: now for one already up
    double losMjd = 0;
};

// What an operator selects at mjd: the satellite whose next pass at least minElevation
// high and at most half an hour long starts first, one already up counting as starting now. Nothing when no pass of
// any satellite starts within the search window.
std::optional<Choice> nextPass(const std::vector<Satellite>& satellites, const Station& station, double mjd,
                               double minElevation);

} // namespace azelin::parentsim

#pragma once

#include "rotator/RotatorSettings.h"

namespace azelin {

// What one kind of controller is, as far as the program waits for it and drives it:
// one row per kind of link, so a new kind of controller is a new row, not new
// branches through the code. Whether it can keep a timed table is the link's to say
// (RotatorLink::timedTable), since a link that can has the table's words to offer.
struct ControllerKind {
    LinkKind link;

    // Serial line: a read ends when the gap after a received character exceeds
    // readIntervalMs, and in any case after readTotalMs + readPerCharMs × the
    // characters asked for; a write of n characters must be done within
    // writeTotalMs + writePerCharMs × n.
    int readIntervalMs;
    int readPerCharMs;
    int readTotalMs;
    int writePerCharMs;
    int writeTotalMs;

    // Network: how long the connection and each answer are waited for.
    int connectMs;
    int answerMs;

    // Position queries in a row answered with nothing at all that count as a lost
    // line, when the line is reopened on loss.
    int silentQueriesThatLoseTheLine;

    // The largest azimuth and elevation a go-to can carry (the rotator's own range,
    // where the controller reports one, is narrower still).
    int maxCommandAz;
    int maxCommandEl;
    // The finest step of a go-to, degrees: whole degrees where the command's field
    // takes nothing finer, tenths where the link takes decimals.
    double goToStep;
    // The speed steps the controller is set to ("X1".."X4"): the speed index runs
    // 0..speedSteps - 1.
    int speedSteps;
};

const ControllerKind& controllerKind(LinkKind link);

// The speed index the controller can be set to: `index` within its steps.
int speedIndexWithin(const ControllerKind& kind, int index);

} // namespace azelin

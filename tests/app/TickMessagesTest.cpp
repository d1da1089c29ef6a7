#include "tracking/TickMessages.h"
#include "tests/support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace azelin::test {
namespace {

constexpr TickPart parent = TickPart::ParentValues;
constexpr TickPart pass = TickPart::Prediction;
constexpr TickPart rotator = TickPart::Rotator;

// A step a tick went through, and how many faults it met there.
struct Reached {
    TickPart part;
    int faults = 0;
};
using Tick = std::vector<Reached>;

const Tick allWell = {{parent}, {pass}, {rotator}};
const Tick rotatorFails = {{parent}, {pass}, {rotator, 1}};
const Tick parentFails = {{parent, 1}}; // a failing read ends the tick there

struct Case {
    const char* name;
    std::vector<Tick> ticks;
    std::vector<bool> boxes; // for each fault of every tick, in order: shown?
    std::vector<bool> clean; // for each tick: did it end without a fault?
};

TEST(TickMessagesTest, AFaultThatLastsIsShownOnce)
{
    const Case cases[] = {
        {"a fault on every tick", {rotatorFails, rotatorFails, rotatorFails}, {true, false, false}, {false, false, false}},
        {"a fault that comes and goes is one fault", {rotatorFails, allWell, rotatorFails, allWell, allWell, rotatorFails},
            {true, false, false}, {false, true, false, true, true, false}},
        {"good ticks in a row end it: the next is new", {rotatorFails, allWell, allWell, allWell, rotatorFails}, {true, true},
            {false, true, true, true, false}},
        {"a second fault of the same step in one tick", {{{parent}, {pass}, {rotator, 2}}, rotatorFails}, {true, false, false},
            {false, false}},
        {"faults of other steps are their own", {{{parent}, {pass, 1}, {rotator, 1}}, rotatorFails, parentFails},
            {true, true, false, true}, {false, false, false}},
        {"a step the tick did not reach keeps its fault", {rotatorFails, parentFails, rotatorFails}, {true, true, false},
            {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedMessages boxes;
        TickMessages messages(boxes);
        std::vector<TickPart> toldSteps;
        messages.setOnTickFault([&](TickPart part, const QString&) { toldSteps.push_back(part); });
        std::vector<bool> shown;
        std::vector<bool> clean;
        std::vector<TickPart> allFaults;
        for (const Tick& tick : c.ticks) {
            messages.beginTick();
            for (const Reached& reached : tick) {
                messages.enterPart(reached.part);
                for (int fault = 0; fault < reached.faults; ++fault) {
                    const std::size_t before = boxes.entries.size();
                    messages.show(MessageIcon::Information, QStringLiteral("Error ="));
                    shown.push_back(boxes.entries.size() > before);
                    allFaults.push_back(reached.part);
                }
            }
            clean.push_back(messages.endTick());
        }
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(clean, c.clean);
        EXPECT_EQ(toldSteps, allFaults) << "the window hears of every fault, shown or not";
    }
}

TEST(TickMessagesTest, OutsideATickEveryMessageIsShownUntilTheProgramEnds)
{
    RecordedMessages boxes;
    TickMessages messages(boxes);
    bool told = false;
    messages.setOnTickFault([&](TickPart, const QString&) { told = true; });
    messages.show(MessageIcon::Error, QStringLiteral("one"));
    messages.show(MessageIcon::Error, QStringLiteral("one"));
    messages.show(MessageIcon::Information, QStringLiteral("two"));
    ASSERT_EQ(boxes.texts(), (QStringList{"one", "one", "two"}));
    EXPECT_EQ(boxes.entries.back().icon, MessageIcon::Information);
    EXPECT_FALSE(told);

    messages.setEnding();
    messages.show(MessageIcon::Error, QStringLiteral("three"));
    messages.beginTick();
    messages.show(MessageIcon::Error, QStringLiteral("four"));
    messages.endTick();
    EXPECT_EQ(boxes.texts(), (QStringList{"one", "one", "two"})) << "nothing is shown once the program is ending";
}

} // namespace
} // namespace azelin::test

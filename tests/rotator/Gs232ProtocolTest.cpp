#include "rotator/Gs232Protocol.h"

#include <gtest/gtest.h>

#include <optional>

namespace azelin::gs232 {
namespace {

using plan::Direction;

TEST(Gs232Protocol, CommandTexts)
{
    EXPECT_EQ(gotoCommand(370, 40), "W370 040");
    EXPECT_EQ(gotoCommand(0, 0), "W000 000");
    EXPECT_EQ(gotoCommand(5, 180), "W005 180");
    EXPECT_EQ(speedCommand(0), "X1");
    EXPECT_EQ(speedCommand(1), "X2");
    EXPECT_EQ(speedCommand(3), "X4");
    EXPECT_EQ(manualCommand(ManualMove::Left), "L");
    EXPECT_EQ(manualCommand(ManualMove::Right), "R");
    EXPECT_EQ(manualCommand(ManualMove::Up), "U");
    EXPECT_EQ(manualCommand(ManualMove::Down), "D");
    EXPECT_EQ(manualCommand(ManualMove::StopAzimuth), "A");
    EXPECT_EQ(manualCommand(ManualMove::StopElevation), "E");
}

TEST(Gs232Protocol, PositionRepliesInBothForms)
{
    struct Case {
        const char* reply;
        std::optional<Direction> expected;
    };
    const Case cases[] = {
        {"+0190+0140\r\n", Direction{190, 140}},
        {"+0450+0000\r\n", Direction{450, 0}},
        {"AZ=370 EL=040", Direction{370, 40}},
        {"AZ=190  EL=140\r", Direction{190, 140}},
        {"AZ= 12  EL=  5\r", Direction{12, 5}},
        {"\nAZ=001  EL=002", Direction{1, 2}},
        {"\r\r+0190+0140\r\n", Direction{190, 140}}, // behind the CRs of S and X2
        {"\r\rAZ=190  EL=140", Direction{190, 140}},
        // behind the answers to the greeting's empty line, S and X2, in one burst
        {"?>\r\r\r+0190+0140\r\n", Direction{190, 140}},
        {"?>\r\n\r\n\r\nAZ=190  EL=140", Direction{190, 140}},
        {"?>?>\r+0450+0180\r\n", Direction{450, 180}},
        // the A form with any line end
        {"+0100+0000\r", Direction{100, 0}},
        {"+0100+0000\n", Direction{100, 0}},
        {"+0100+0000", Direction{100, 0}},
        {"+0190+0140\r\n\r", Direction{190, 140}},
        {"?>\r\r\r+0190+0140\r", Direction{190, 140}},
        // behind the echo of the query, and of the commands before it
        {"C2\r+0100+0000\r", Direction{100, 0}},
        {"C2 +0100+0000\r", Direction{100, 0}},
        {"C2\r\n+0100+0000\r\n", Direction{100, 0}},
        {"C2\rAZ=100  EL=000", Direction{100, 0}},
        {"W100 000\r\rC2\r+0100+0000\r", Direction{100, 0}},
        {"S\r\rX2\r\rC2\r+0100+0000", Direction{100, 0}},
        {"A\rE\rC2\rAZ=100  EL=000\r", Direction{100, 0}},
        // failures: nothing recognised, or a field that is no number
        {"", std::nullopt},
        {"\r", std::nullopt},
        {"?>\r", std::nullopt},
        {"?", std::nullopt},
        {"+0190?>+0140\r\n", std::nullopt},       // a prompt only counts in front of the reply
        {"?>\r+0190+0140\r\n?>", std::nullopt},
        {"?\r+0190+0140\r\n", std::nullopt},
        {"x+0190+0140\r\n", std::nullopt},     // a stray byte in front or behind
        {"+0190+0140?\r\n", std::nullopt},
        {"+0190+01400\r", std::nullopt},
        {"C2+0100+0000\r", std::nullopt},      // an echo ends with a blank or a line end
        {"C3\r+0100+0000\r", std::nullopt},   // no command of ours
        {"W100 000+0100+0000\r", std::nullopt},
        {"C2\r", std::nullopt},
        {"W101022000", std::nullopt},          // a go-to's echo, cut short, is no A reply
        {"W101022000\r", std::nullopt},
        {"+01 0+0140\r\n", std::nullopt},      // the A form is not trimmed
        {"+0abc+0140\r\n", std::nullopt},
        {"AZ=1x3 EL=045", std::nullopt},
        {"AZ=123", std::nullopt},              // no elevation
        {"AZ=123  EL=", std::nullopt},
        {"\r\rAZ=190  EL=14", std::nullopt},   // cut short by the read's length
        {"AZ=19", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromLatin1(c.reply).toStdString());
        EXPECT_EQ(parsePositionReply(QString::fromLatin1(c.reply)), c.expected);
    }
}

// A read stops when the reply is whole, so only a silent line waits for the time-out;
// an A reply is whole once its line end begins, since it is known by its length.
TEST(Gs232ProtocolTest, APositionReplyIsCompleteAtItsEnd)
{
    const struct {
        const char* received;
        bool complete;
    } cases[] = {
        {"", false},
        {"\r", false},
        {"\r\n", false},                  // only the answers to earlier commands
        {"+0190+01", false},
        {"+0190+0140", false},
        {"+0190+0140\r", true},
        {"+0190+0140\n", true},
        {"+0190+0140\r\n", true},
        {"C2\r+0190+0140", false},
        {"C2\r+0190+0140\r", true},
        {"C2", false},
        {"C2\r", false},                  // the echo alone: the reply is yet to come
        {"C2 ", false},
        {"W100 000\r\rC2\r", false},
        {"\r\r+0190+0140\r\n", true},
        {"AZ=190  EL=14", false},
        {"AZ=190  EL=140", true},
        {"\rAZ= 12  EL=  5", true},
        {"?>\r\n", false},                 // the answer to the greeting's empty line: the reply is yet to come
        {"?>\r\r\r", false},
        {"?>\r\r\r+0190+0140\r\n", true},
        {"?>\r\nAZ=190  EL=140", true},
        {"?x\r\n", true},                  // a whole line that is no reply: a failure, at once
        {"+0\x7f#x~?EL=\xff\r\n", true},
        {"+0\x7f#x~?EL=\xff", false},      // a cut reply waits for the rest or the time-out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromLatin1(c.received).toStdString());
        EXPECT_EQ(positionReplyComplete(QString::fromLatin1(c.received)), c.complete);
    }
}

} // namespace
} // namespace azelin::gs232

#include "app/RotatorFailureText.h"
#include "tests/support/RecordedMessages.h"

#include <gtest/gtest.h>

namespace azelin::test {
namespace {

// The rotator's failures reach the user as information boxes, word for word.
TEST(RotatorFailureTextTest, EachFailureInItsWords)
{
    const struct {
        RotatorFailure failure;
        const char* text;
    } cases[] = {
        {{RotatorFailure::Kind::PortWillNotOpen, QStringLiteral("COM3")}, "COM3をOpenできません"},
        {{RotatorFailure::Kind::PortWillNotOpen, QStringLiteral("/dev/pts/7")}, "/dev/pts/7をOpenできません"},
        {{RotatorFailure::Kind::Silent, QString()}, "Error ="},
        {{RotatorFailure::Kind::NoPosition, QStringLiteral("+0123+04")}, "Error =+0123+04 (the reply \"+0123+04\" is not a position)"},
        {{RotatorFailure::Kind::NoPosition, QStringLiteral("+0123+0045\r\n?")},
         "Error =+0123+0045\r\n? (the reply \"+0123+0045\\r\\n?\" is not a position)"},
        {{RotatorFailure::Kind::NoPosition, QStringLiteral("AZ=1x3\x01\"\\")},
         "Error =AZ=1x3\x01\"\\ (the reply \"AZ=1x3\\x01\\\"\\\\\" is not a position)"},
        {{RotatorFailure::Kind::LineLost, QString()}, "Error ="},
        {{RotatorFailure::Kind::PortWillNotOpen, QStringLiteral("localhost:4533")}, "localhost:4533をOpenできません"},
        {{RotatorFailure::Kind::Refused, QStringLiteral("P 123 45"), -1}, "rotctld refused \"P 123 45\" with Hamlib error -1"},
        {{RotatorFailure::Kind::ReplyCutShort, QStringLiteral("p")}, "rotctld's reply to \"p\" was cut short"},
        {{RotatorFailure::Kind::ModeNotDrivable, QStringLiteral("max_az"), 360},
         "The rotator reports max_az = 360, but the 450° overlap needs a max_az of 450 or more; passes are driven in normal mode"},
        {{RotatorFailure::Kind::ModeNotDrivable, QStringLiteral("max_el"), 90},
         "The rotator reports max_el = 90, but the 180° flip needs a max_el of 180 or more; passes are driven in normal mode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordedMessages messages;
        showRotatorFailure(messages, c.failure);
        ASSERT_EQ(messages.entries.size(), 1u);
        EXPECT_EQ(messages.entries[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(messages.entries[0].icon, MessageIcon::Information);
    }
}

} // namespace
} // namespace azelin::test

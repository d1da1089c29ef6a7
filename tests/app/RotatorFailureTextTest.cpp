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
        {{RotatorFailure::Kind::NoPosition, QString()}, "Error ="},
        {{RotatorFailure::Kind::NoPosition, QStringLiteral("+0123+04")}, "Error =+0123+04"},
        {{RotatorFailure::Kind::LineLost, QString()}, "Error ="},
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

#include "rotator/Gs232Protocol.h"
#include "rotator/Gs232Table.h"

#include <gtest/gtest.h>

#include <optional>

namespace azelin::gs232 {
namespace {

using plan::Direction;

TEST(Gs232Table, TableCommandTexts)
{
    struct Case {
        int step;
        std::vector<Direction> pairs;
        std::optional<const char*> expected;
    };
    const Case cases[] = {
        {1, {{370, 40}, {5, 180}}, "W001 370 040 005 180"},
        {999, {{0, 0}}, "W999 000 000"},
        {12, {{450, 0}, {449, 1}, {0, 90}}, "W012 450 000 449 001 000 090"},
        // out of the controller's range: nothing, never a text it takes for another command
        {0, {{1, 1}}, std::nullopt},
        {1000, {{1, 1}}, std::nullopt},
        {-1, {{1, 1}}, std::nullopt},
        {1, {}, std::nullopt},
        {1, {{1000, 0}}, std::nullopt},
        {1, {{10, -1}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const std::optional<QString> command = timedTableCommand(c.step, c.pairs);
        ASSERT_EQ(command.has_value(), c.expected.has_value());
        if (command) {
            EXPECT_EQ(*command, QString::fromLatin1(*c.expected));
        }
    }
}

TEST(Gs232Table, TheLargestTableFitsAndOneMoreDoesNot)
{
    std::vector<Direction> pairs(tablePairsMax, Direction{123, 45});
    const std::optional<QString> full = timedTableCommand(1, pairs);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), 4 + tablePairsMax * 8);
    EXPECT_TRUE(full->endsWith(QStringLiteral(" 123 045")));
    pairs.push_back({1, 1});
    EXPECT_FALSE(timedTableCommand(1, pairs));
}

TEST(Gs232Table, TableStateReplies)
{
    struct Case {
        const char* reply;
        std::optional<TableState> expected;
        bool complete;
    };
    const Case cases[] = {
        {"+0001+0902\r\n", TableState{1, 902}, true},
        {"+0902+0902\r\n", TableState{902, 902}, true},
        {"+0000+0000\r\n", TableState{0, 0}, true},
        {"+1900+1900\r\n", TableState{1900, 1900}, true},
        {"\r\r+0012+0100\r\n", TableState{12, 100}, true}, // behind the CRs of earlier commands
        {"?>\r+0012+0100\r\n", TableState{12, 100}, true},
        // any line end, the echo of "N", a count alone
        {"+0012+0100\r", TableState{12, 100}, true},
        {"+0012+0100\n", TableState{12, 100}, true},
        {"+0012+0100", TableState{12, 100}, false}, // read whole at the line's silence
        {"N\r+0012+0100\r\n", TableState{12, 100}, true},
        {"W001 123 045\r\rN\r+0001+0001\r", TableState{1, 1}, true},
        {"12\r\n", TableState{.inForce = 0, .stored = 12, .inForceTold = false}, true},
        {"N\r0\r", TableState{.inForce = 0, .stored = 0, .inForceTold = false}, true},
        {"+0902\r", TableState{.inForce = 0, .stored = 902, .inForceTold = false}, true},
        {"1900\n", TableState{.inForce = 0, .stored = 1900, .inForceTold = false}, true},
        {"1901\r", std::nullopt, true},
        {"12345\r", std::nullopt, true},
        {"+\r", std::nullopt, true},
        {"N\r?>\r", std::nullopt, true},
        // a controller without the table, and replies cut short or out of range
        {"?>\r", std::nullopt, true},
        {"?>", std::nullopt, false},
        {"", std::nullopt, false},
        {"+0101+0100\r\n", std::nullopt, true}, // a pair beyond those stored
        {"+0000+0005\r\n", std::nullopt, true}, // a table with no pair in force
        {"+0001+1901\r\n", std::nullopt, true},
        {"+001+0100\r\n", std::nullopt, true},
        {"+00a1+0100\r\n", std::nullopt, true},
        {"-0001+0100\r\n", std::nullopt, true},
        {"x+0001+0100\r\n", std::nullopt, true},
        {"+0001+01000\r\n", std::nullopt, true},
        {"AZ=190  EL=140\r\n", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromLatin1(c.reply).toStdString());
        EXPECT_EQ(parseTableState(QString::fromLatin1(c.reply)), c.expected);
        EXPECT_EQ(tableStateComplete(QString::fromLatin1(c.reply)), c.complete);
    }
}

TEST(Gs232Table, RefusalIsThePrompt)
{
    EXPECT_TRUE(refused(QStringLiteral("?>")));
    EXPECT_TRUE(refused(QStringLiteral("\r?>\r")));
    EXPECT_FALSE(refused(QStringLiteral("\r")));
    EXPECT_FALSE(refused(QString()));
}

} // namespace
} // namespace azelin::gs232

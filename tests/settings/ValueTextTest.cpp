#include "settings/ValueText.h"

#include <gtest/gtest.h>

namespace azelin::value_text {
namespace {

TEST(ValueText, EscapingIsReversibleAndCaseInsensitiveOnRead)
{
    EXPECT_EQ(escapeString("a&b<c>\"d\""), "a&amp;b&lt;c&gt;&quot;d&quot;");
    EXPECT_EQ(unescapeString("&GT;&Lt;&QUOT;&AMP;"), "><\"&");
    const char* samples[] = {"", "&amp;", "&&gt;", "<&lt;>", "\"&quot;\""};
    for (const char* sample : samples) {
        SCOPED_TRACE(sample);
        EXPECT_EQ(unescapeString(escapeString(sample)), sample);
    }
}

TEST(ValueText, BinaryBreaksTheLineAfterEvery16thByte)
{
    std::vector<std::uint8_t> bytes(17);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 15);
    const QString text = fromBinary(bytes);
    EXPECT_TRUE(text.startsWith("00,0F,1E,"));
    EXPECT_TRUE(text.endsWith(",E1,\r\nF0"));
    EXPECT_EQ(fromBinary({}), "");
    EXPECT_EQ(toBinary(text), bytes);
    EXPECT_EQ(toBinary(" 1, 2ff ,,\r\n0a"), (std::vector<std::uint8_t>{0x01, 0xFF, 0x0A}));
    EXPECT_FALSE(toBinary("01,zz").has_value());
}

TEST(ValueText, CurrencyKeepsFourDecimals)
{
    struct Case {
        qint64 tenThousandths;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {10000, "1"}, {12345, "1.2345"}, {-5000, "-0.5"}, {1, "0.0001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fromCurrency({c.tenThousandths}), c.text);
        EXPECT_EQ(toCurrency(c.text), Currency{c.tenThousandths});
    }
}

TEST(ValueText, DateAndTimeForms)
{
    EXPECT_EQ(fromDate(43478.75), "2019-01-13");
    EXPECT_EQ(fromTime(43478.75), "18:00:00");
    EXPECT_EQ(fromDateTime(43478.75), "2019-01-13 18:00:00");
    EXPECT_EQ(fromDateTime(43478.0), "2019-01-13");
    EXPECT_EQ(fromDateTime(-1.25), "1899-12-29 06:00:00");
    EXPECT_DOUBLE_EQ(*toDateTime("1899-12-29 06:00:00"), -1.25);
    EXPECT_DOUBLE_EQ(*toDateTime("2019-01-13"), 43478.0);
    EXPECT_FALSE(toDate("13/01/2019").has_value());
    EXPECT_FALSE(toTime("25:00:00").has_value());
}

TEST(ValueText, ExpandEnvironmentFollowsPercentReferences)
{
    qputenv("AZELIN_TEST_VAR", "value");
    qunsetenv("AZELIN_UNSET_VAR");
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"%AZELIN_TEST_VAR%", "value"},
        {"a%AZELIN_TEST_VAR%b%AZELIN_TEST_VAR%", "avaluebvalue"},
        {"%AZELIN_UNSET_VAR%x", "%AZELIN_UNSET_VAR%x"},
        {"100%", "100%"},
        {"%%", "%%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(expandEnvironment(c.in), c.out);
    }
}

TEST(ValueText, FloatUsesFifteenSignificantDigits)
{
    EXPECT_EQ(fromFloat(0.1), "0.1");
    EXPECT_EQ(fromFloat(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(fromFloat(1e20), "1e+20");
    EXPECT_DOUBLE_EQ(*toFloat("-2.5"), -2.5);
}

} // namespace
} // namespace azelin::value_text

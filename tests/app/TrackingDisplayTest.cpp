#include "app/TrackingDisplay.h"

#include "orbit/TimeConversions.h"
#include "platform/AzelinError.h"

#include <gtest/gtest.h>

namespace azelin {
namespace {

TEST(TrackingDisplayTest, NameIsTheTextBeforeTheFirstBracket)
{
    const struct {
        const char* value;
        const char* name;
    } cases[] = {
        {"ABC-1[B]", "ABC-1"},
        {"ABC-1 [B]", "ABC-1 "},
        {"ABC-1", "ABC-1"},
        {"[B]", ""},
        {"", ""},
        {"ISS (ZARYA)[A][B]", "ISS (ZARYA)"},
        {" FO-29 ", " FO-29 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(satelliteName(QString::fromUtf8(c.value)), QString::fromUtf8(c.name));
    }
}

TEST(TrackingDisplayTest, AnglesRoundHalvesToEven)
{
    const struct {
        const char* text;
        std::int32_t rounded;
        const char* shown;
    } cases[] = {
        {"123.5", 124, "124°"}, {"122.5", 122, "122°"}, {"-0.5", 0, "0°"},  {"-1.5", -2, "-2°"},
        {"0.5", 0, "0°"},       {"1.5", 2, "2°"},       {"359.49", 359, "359°"}, {"359.51", 360, "360°"},
        {"-5.2", -5, "-5°"},    {"44.999", 45, "45°"},  {"2.4999999", 2, "2°"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::int32_t rounded = roundHalfEven(parentNumber(QString::fromUtf8(c.text), QLocale::c()));
        EXPECT_EQ(rounded, c.rounded);
        EXPECT_EQ(degreesText(rounded), QString::fromUtf8(c.shown));
    }
}

TEST(TrackingDisplayTest, NumbersInTheLocaleFormOrWithAPoint)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_DOUBLE_EQ(parentNumber(QStringLiteral("58496,5"), german), 58496.5);
    EXPECT_DOUBLE_EQ(parentNumber(QStringLiteral("58496.5"), german), 58496.5) << "a point is never a group mark";
    EXPECT_DOUBLE_EQ(parentNumber(QStringLiteral("-12.25"), QLocale::c()), -12.25);
    for (const char* bad : {"", "abc", "12,5", "1.2.3", "inf", "nan", "1e400"}) {
        SCOPED_TRACE(bad);
        try {
            parentNumber(QString::fromUtf8(bad), QLocale::c());
            ADD_FAILURE() << "accepted";
        } catch (const AzelinError& error) {
            EXPECT_EQ(error.text(), QStringLiteral("'%1' is not a valid floating point value").arg(bad));
        }
    }
    EXPECT_THROW(roundHalfEven(3e9), AzelinError);
    EXPECT_EQ(parentInteger(QStringLiteral("12345")), 12345);
    EXPECT_THROW(parentInteger(QString()), AzelinError);
    EXPECT_THROW(parentInteger(QStringLiteral("12.0")), AzelinError);
}

TEST(TrackingDisplayTest, ParentTimeWithTheLocalesSeparators)
{
    const TDateTime local = MJDToDateTime(58496.5) + 0.375;
    EXPECT_EQ(parentTimeText(local, QStringLiteral("JST"), {u'/', u':'}), QStringLiteral("19/01/13 21:00:00(JST)"));
    EXPECT_EQ(parentTimeText(local, QStringLiteral("UTC+9"), {u'.', u'.'}), QStringLiteral("19.01.13 21.00.00(UTC+9)"));
    // A thousandth of a second short of midnight is midnight; nine seconds and a half stay nine.
    EXPECT_EQ(parentTimeText(EncodeDate(2019, 12, 31) + 1 - 0.0004 / 86400, QString(), {}),
        QStringLiteral("20/01/01 00:00:00()"));
    EXPECT_EQ(parentTimeText(EncodeDate(2005, 3, 4) + 9.5 / 86400, QString(), {}), QStringLiteral("05/03/04 00:00:09()"));
}

TEST(TrackingDisplayTest, SeparatorsComeFromTheLocale)
{
    const struct {
        QLocale locale;
        char16_t date;
        char16_t time;
    } cases[] = {
        {QLocale(QLocale::Japanese, QLocale::Japan), u'/', u':'},
        {QLocale(QLocale::German, QLocale::Germany), u'.', u':'},
        {QLocale(QLocale::English, QLocale::UnitedStates), u'/', u':'},
        {QLocale(QLocale::Dutch, QLocale::Netherlands), u'-', u':'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const DateTimeSeparators separators = separatorsOf(c.locale);
        EXPECT_EQ(separators.date, QChar(c.date));
        EXPECT_EQ(separators.time, QChar(c.time));
    }
}

TEST(TrackingDisplayTest, SummaryLine)
{
    EXPECT_EQ(passSummary(255, 320, 45, 39), QStringLiteral("(Aos)Az=255  (Max)Az=320 El=45  (Los)Az= 39"));
    EXPECT_EQ(passSummary(0, 0, 0, 0), QStringLiteral("(Aos)Az=  0  (Max)Az=  0 El= 0  (Los)Az=  0"));
    EXPECT_EQ(passSummary(5, 12, 7, 359), QStringLiteral("(Aos)Az=  5  (Max)Az= 12 El= 7  (Los)Az=359"));
}

} // namespace
} // namespace azelin

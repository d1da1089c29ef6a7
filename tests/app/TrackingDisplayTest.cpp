#include "app/TrackingDisplay.h"

#include "orbit/TimeConversions.h"
#include "parent/ParentValues.h"
#include "platform/AzelinError.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace azelin {
namespace {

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
        const std::int32_t rounded = parent::parentAzimuth(QString::fromUtf8(c.text), QLocale::c());
        EXPECT_EQ(rounded, c.rounded);
        EXPECT_EQ(degreesText(rounded), QString::fromUtf8(c.shown));
    }
}

TEST(TrackingDisplayTest, AngleThatDoesNotFitIsAnError)
{
    EXPECT_THROW(parent::roundHalfEven(3e9), AzelinError);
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

// A line too long for its room is cut after a whole word, never within a name or
// a number, unless not even its first word fits.
TEST(TrackingDisplayTest, FittedAtAWord)
{
    const QFontMetrics metrics(QGuiApplication::font());
    const QString ellipsis(QChar(0x2026));
    const QString start = QStringLiteral("Waiting to start: 親APPのInifileが読めません (/home/op/calsat32.ini)");
    const QString cut = QStringLiteral("Waiting to start: 親APPのInifileが読めません") + ellipsis;
    const struct {
        QString text;
        int width;
        QString shown;
    } cases[] = {
        {start, metrics.horizontalAdvance(start), start},
        {start, metrics.horizontalAdvance(cut), cut},
        {start, metrics.horizontalAdvance(cut) + metrics.horizontalAdvance(QStringLiteral(" (/home")), cut},
        {QStringLiteral("No pass of 'ISS (ZARYA)' in the next 50 hours"),
         metrics.horizontalAdvance(QStringLiteral("No pass of 'ISS (ZARYA)' in the") + ellipsis),
         QStringLiteral("No pass of 'ISS (ZARYA)' in the") + ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        EXPECT_EQ(fittedAtWord(c.text, metrics, c.width), c.shown);
    }
    const QString word = QStringLiteral("/home/op/a/very/long/path/calsat32.ini");
    const QString inWord = fittedAtWord(word, metrics, metrics.horizontalAdvance(word) / 2);
    EXPECT_TRUE(inWord.endsWith(ellipsis)) << inWord.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(inWord), metrics.horizontalAdvance(word) / 2);
}

} // namespace
} // namespace azelin

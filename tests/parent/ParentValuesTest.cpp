#include "parent/ParentValues.h"

#include "platform/AzelinError.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace azelin::parent {
namespace {

TEST(ParentValuesTest, NameIsTheTextBeforeTheFirstBracket)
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

TEST(ParentValuesTest, NumbersInTheLocaleFormOrWithAPoint)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_DOUBLE_EQ(parentMjd(QStringLiteral("58496,5"), german), 58496.5);
    EXPECT_DOUBLE_EQ(parentMjd(QStringLiteral("58496.5"), german), 58496.5) << "a point is never a group mark";
    EXPECT_EQ(parentElevation(QStringLiteral("-12.25"), QLocale::c()), -12);
    EXPECT_EQ(parentInteger(QStringLiteral("12345")), 12345);
}

// Every value that is not what its name says is refused with the value's name and
// its text as read, before anything computes with it: an MJD far outside the
// calendar the orbit code serves would overflow its day count.
TEST(ParentValuesTest, ValuesThatAreNotWhatTheirNameSaysAreRefused)
{
    enum Value { Mjd, Azimuth, Elevation, Revolution };
    const struct {
        Value value;
        const char* text;
        const char* message;
    } cases[] = {
        {Mjd, "", "MJD '' is not a number"},
        {Mjd, "NaN", "MJD 'NaN' is not a number"},
        {Mjd, "nan", "MJD 'nan' is not a number"},
        {Mjd, "inf", "MJD 'inf' is not a number"},
        {Mjd, "1e400", "MJD '1e400' is not a number"},
        {Mjd, "12,5", "MJD '12,5' is not a number"},
        {Mjd, "1.2.3", "MJD '1.2.3' is not a number"},
        {Mjd, "1e300", "MJD '1e300' is outside the years 1900 to 2199"},
        {Mjd, "-1e300", "MJD '-1e300' is outside the years 1900 to 2199"},
        {Mjd, "15019.999", "MJD '15019.999' is outside the years 1900 to 2199"},
        {Mjd, "124593", "MJD '124593' is outside the years 1900 to 2199"},
        {Azimuth, "abc", "Azimuth 'abc' is not a number"},
        {Azimuth, "1e300", "Azimuth '1e300' is beyond ±360°"},
        {Azimuth, "-360.5", "Azimuth '-360.5' is beyond ±360°"},
        {Elevation, "-Infinity", "Elevation '-Infinity' is not a number"},
        {Elevation, "90.01", "Elevation '90.01' is beyond ±90°"},
        {Revolution, "12.0", "Revolution '12.0' is not a whole number"},
        {Revolution, "", "Revolution '' is not a whole number"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        try {
            switch (c.value) {
            case Mjd: parentMjd(text, QLocale::c()); break;
            case Azimuth: parentAzimuth(text, QLocale::c()); break;
            case Elevation: parentElevation(text, QLocale::c()); break;
            case Revolution: parentInteger(text); break;
            }
            ADD_FAILURE() << "accepted";
        } catch (const AzelinError& error) {
            EXPECT_EQ(error.text(), QString::fromUtf8(c.message));
        }
    }
}

TEST(ParentValuesTest, EdgesOfTheServedYearsAndDirections)
{
    EXPECT_DOUBLE_EQ(parentMjd(QStringLiteral("15020"), QLocale::c()), 15020) << "1 January 1900";
    EXPECT_DOUBLE_EQ(parentMjd(QStringLiteral("124592.99"), QLocale::c()), 124592.99) << "31 December 2199";
    EXPECT_EQ(parentAzimuth(QStringLiteral("360"), QLocale::c()), 360);
    EXPECT_EQ(parentAzimuth(QStringLiteral("-360"), QLocale::c()), -360);
    EXPECT_EQ(parentElevation(QStringLiteral("-90"), QLocale::c()), -90);
    EXPECT_EQ(parentElevation(QStringLiteral("90"), QLocale::c()), 90);
}

// What parent-sim writes, the tracking loop reads back: the same names, and numbers
// that parse under any locale.
TEST(ParentValuesTest, WrittenValuesReadBackUnderAnyLocale)
{
    const ParentValues values{QStringLiteral("ISS (ZARYA)[B]"), 10962, 58139.47025123, 240.1234, -0.5};
    const std::vector<RegFileValue> texts = parentValueTexts(values);
    auto text = [&](const char* name) {
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const RegFileValue& v) { return v.name == QString::fromLatin1(name); });
        EXPECT_NE(found, texts.end()) << name;
        EXPECT_EQ(found->kind, RegFileValue::Kind::String) << name;
        return found == texts.end() ? QString() : found->text;
    };
    namespace names = value_names;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Japanese, QLocale::Japan)}) {
        SCOPED_TRACE(locale.name().toStdString());
        EXPECT_EQ(satelliteName(text(names::Satellite)), QStringLiteral("ISS (ZARYA)"));
        EXPECT_EQ(parentInteger(text(names::Revolution)), 10962);
        EXPECT_NEAR(parentMjd(text(names::MJD), locale), values.mjd, 1e-8);
        EXPECT_NEAR(parentNumber(names::Azimuth, text(names::Azimuth), locale), values.azimuth, 1e-3);
        EXPECT_NEAR(parentNumber(names::Elevation, text(names::Elevation), locale), values.elevation, 1e-3);
    }
}

} // namespace
} // namespace azelin::parent

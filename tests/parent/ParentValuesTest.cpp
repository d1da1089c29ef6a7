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
    EXPECT_EQ(parentInteger(QStringLiteral("12345")), 12345);
    EXPECT_THROW(parentInteger(QString()), AzelinError);
    EXPECT_THROW(parentInteger(QStringLiteral("12.0")), AzelinError);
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
        EXPECT_NEAR(parentNumber(text(names::MJD), locale), values.mjd, 1e-8);
        EXPECT_NEAR(parentNumber(text(names::Azimuth), locale), values.azimuth, 1e-3);
        EXPECT_NEAR(parentNumber(text(names::Elevation), locale), values.elevation, 1e-3);
    }
}

} // namespace
} // namespace azelin::parent

#include "orbit/Kepler.h"
#include "orbit/OrbitConstants.h"
#include "orbit/TimeConversions.h"
#include "parent/ElementLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace azelin {
namespace {

// The first set of tests/data/elements.txt.
const std::string kLine1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
const std::string kLine2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";

// Line texts with one field replaced, counted in columns from 1.
std::string withField(std::string line, size_t firstColumn, const std::string& text)
{
    line.replace(firstColumn - 1, text.size(), text);
    return line;
}

std::optional<Elements> convert(const std::string& line1, const std::string& line2)
{
    // Exact-size heap copies, so that a read past a line's end is caught.
    const std::vector<char> one(line1.begin(), line1.end());
    const std::vector<char> two(line2.begin(), line2.end());
    return ConvertElementLines(QByteArrayView(one.data(), qsizetype(one.size())),
                               QByteArrayView(two.data(), qsizetype(two.size())));
}

TEST(ElementLinesTest, ConvertsARealSet)
{
    const auto set = convert(kLine1, kLine2);
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->Epoch_Y, 2018);
    EXPECT_DOUBLE_EQ(set->Epoch_D, 20.89808844);
    EXPECT_DOUBLE_EQ(set->Epoch, EncodeDate(2018, 1, 1) + 19.89808844);
    EXPECT_DOUBLE_EQ(set->Epoch_MJD, DateTimeToMJD(set->Epoch));
    EXPECT_DOUBLE_EQ(set->Inclination, 51.6424 * kDegToRad);
    EXPECT_DOUBLE_EQ(set->RAAN, 32.9776 * kDegToRad);
    EXPECT_DOUBLE_EQ(set->Eccentricity, 0.0003646);
    EXPECT_DOUBLE_EQ(set->ARGP, 28.7227 * kDegToRad);
    EXPECT_DOUBLE_EQ(set->MeanAnomaly, 39.5332 * kDegToRad);
    EXPECT_DOUBLE_EQ(set->MeanMotion, 15.54190080 * kTwoPi);
    EXPECT_DOUBLE_EQ(set->DecayRate, 0.00002078 * kTwoPi);
    EXPECT_EQ(set->N2, 0);
    EXPECT_EQ(set->EpochRev, 9561); // column 69 is the checksum
    EXPECT_DOUBLE_EQ(set->MajorAxis, MajorAxisOf(set->MeanMotion));
}

TEST(ElementLinesTest, EpochYearPivot)
{
    struct Case {
        const char* digits;
        int year;
    };
    const Case cases[] = {{"99", 1999}, {"71", 1971}, {"70", 2070}, {"19", 2019}, {"00", 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        const auto set = convert(withField(kLine1, 19, c.digits), kLine2);
        ASSERT_TRUE(set.has_value());
        EXPECT_EQ(set->Epoch_Y, c.year);
        EXPECT_DOUBLE_EQ(set->Epoch, EncodeDate(c.year, 1, 1) + set->Epoch_D - 1);
    }
}

TEST(ElementLinesTest, EpochDayOneAndAHalf)
{
    const auto set = convert(withField(kLine1, 19, "19001.50000000"), kLine2);
    ASSERT_TRUE(set.has_value());
    EXPECT_DOUBLE_EQ(set->Epoch, EncodeDate(2019, 1, 1) + 0.5);
    EXPECT_EQ(DecodeDate(set->Epoch), (CalendarDate{2019, 1, 1}));
    EXPECT_DOUBLE_EQ(set->Epoch_MJD, 58484.5);
}

TEST(ElementLinesTest, FieldForms)
{
    struct Case {
        const char* what;
        int line;
        size_t column;
        const char* text;
        double Elements::*field;
        double expected;
    };
    const Case cases[] = {
        {"eccentricity digits", 2, 27, "0001234", &Elements::Eccentricity, 0.0001234},
        {"eccentricity all nines", 2, 27, "9999999", &Elements::Eccentricity, 0.9999999},
        {"derivative with blank", 1, 34, " .00012345", &Elements::DecayRate, 0.00012345 * kTwoPi},
        {"derivative with minus", 1, 34, "-.00000031", &Elements::DecayRate, -0.00000031 * kTwoPi},
        {"derivative with plus", 1, 34, "+.00000031", &Elements::DecayRate, 0.00000031 * kTwoPi},
        {"derivative with leading zero", 1, 34, "-0.0000031", &Elements::DecayRate, -0.0000031 * kTwoPi},
        {"mean motion of a low orbit", 2, 53, "15.50000000", &Elements::MajorAxis, MajorAxisOf(15.5 * kTwoPi)},
        {"inclination without blank", 2, 9, "101.6660", &Elements::Inclination, 101.666 * kDegToRad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto set = c.line == 1 ? convert(withField(kLine1, c.column, c.text), kLine2)
                                     : convert(kLine1, withField(kLine2, c.column, c.text));
        ASSERT_TRUE(set.has_value());
        EXPECT_DOUBLE_EQ((*set).*c.field, c.expected);
    }
}

TEST(ElementLinesTest, MajorAxisFromTheMeanMotion)
{
    struct Case {
        const char* meanMotion;
        double axis;
    };
    const Case cases[] = {{"15.50000000", 6794.86}, {" 1.00273791", 42164.17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanMotion);
        const auto set = convert(kLine1, withField(kLine2, 53, c.meanMotion));
        ASSERT_TRUE(set.has_value());
        EXPECT_NEAR(set->MajorAxis, c.axis, 0.01);
    }
}

TEST(ElementLinesTest, FieldsThatAreNoNumbers)
{
    struct Case {
        const char* what;
        int line;
        size_t column;
        const char* text;
    };
    const Case cases[] = {
        {"year with letter", 1, 19, "1a"},
        {"year with sign", 1, 19, "-1"},
        {"epoch day with two points", 1, 21, "20.8980884.4"},
        {"epoch day blank", 1, 21, "            "},
        {"derivative with inner sign", 1, 34, " .0000-078"},
        {"derivative with exponent", 1, 34, " .2078e-04"},
        {"inclination with letter", 2, 9, " 51.6a24"},
        {"node blank", 2, 18, "        "},
        {"eccentricity with blank", 2, 27, "00 3646"},
        {"eccentricity with sign", 2, 27, "-003646"},
        {"eccentricity with point", 2, 27, ".003646"},
        {"perigee with comma", 2, 35, " 28,7227"},
        {"anomaly with letter", 2, 44, " 39.533x"},
        {"mean motion with letter", 2, 53, "15.5419008x"},
        {"mean motion zero", 2, 53, " 0.00000000"},
        {"mean motion negative", 2, 53, "-1.00000000"},
        {"revolution with letter", 2, 64, "9561a"},
        {"revolution blank", 2, 64, "     "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto set = c.line == 1 ? convert(withField(kLine1, c.column, c.text), kLine2)
                                     : convert(kLine1, withField(kLine2, c.column, c.text));
        EXPECT_FALSE(set.has_value());
    }
}

TEST(ElementLinesTest, LinesTooShortForTheirFieldsNeverReadPastTheEnd)
{
    // Line 1 is read up to column 43, line 2 up to column 68.
    for (size_t length = 0; length < kLine1.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "line 1 of " << length);
        EXPECT_EQ(convert(kLine1.substr(0, length), kLine2).has_value(), length >= 43);
    }
    for (size_t length = 0; length < kLine2.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "line 2 of " << length);
        EXPECT_EQ(convert(kLine1, kLine2.substr(0, length)).has_value(), length >= 68);
    }
}

TEST(ElementLinesTest, NumberFields)
{
    EXPECT_EQ(DecimalField("  -.5 "), -0.5);
    EXPECT_EQ(DecimalField("+12."), 12.0);
    EXPECT_EQ(DecimalField(" 15.54190080"), 15.5419008);
    for (const char* text : {"", "   ", ".", "-", "+-1", "--1", "-+1", "1 2", "1-", "nan", "inf", "0x10", "1e3"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DecimalField(text).has_value());
    }
    EXPECT_EQ(IntegerField(" 9561"), 9561);
    EXPECT_EQ(IntegerField("00"), 0);
    EXPECT_EQ(IntegerField("-12 "), -12);
    for (const char* text : {"", " ", "9.5", "+-1", "--1", "1 2", "-"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(IntegerField(text).has_value());
    }
    EXPECT_FALSE(IntegerField("99999999999").has_value());
    EXPECT_EQ(EpochYearOf(70), 2070);
    EXPECT_EQ(EpochYearOf(71), 1971);
}

} // namespace
} // namespace azelin

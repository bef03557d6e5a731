/*
 * Checks the helpers that cut a separated line into fields and strip blanks from text. Most cases
 * sit in tables that feed parameterized tests, each row carrying a name for reports. CutNextField
 * returns the field and shortens the line it was given, so both results are compared.
 */
#include "common/StringUtils.h"

#include <gtest/gtest.h>

namespace {

struct CutCase
{
    const char *name;
    QString line;
    QString field;
    QString rest;
};

// googletest finds this overload by argument-dependent lookup and prints the name in place of a
// raw dump of the struct.
void PrintTo(const CutCase &c, std::ostream *os)
{
    *os << c.name;
}

class CutNextFieldTest : public testing::TestWithParam<CutCase>
{ };

TEST_P(CutNextFieldTest, cutsOneField)
{
    const CutCase &c = GetParam();
    // The parameter is const and CutNextField changes its argument, so the cut works on a copy.
    QString line = c.line;
    EXPECT_EQ(CutNextField(line, u','), c.field);
    EXPECT_EQ(line, c.rest);
}

// The separator is dropped from both results: "5,3,,7" gives "5" and leaves "3,,7". The closing
// lambda builds the test names, which must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, CutNextFieldTest,
    testing::Values(CutCase{"emptyLine", "", "", ""}, CutCase{"noSeparator", " 5 ", " 5 ", ""},
        CutCase{"firstOfSeveral", "5,3,,7", "5", "3,,7"}, CutCase{"emptyFirstField", ",3", "", "3"},
        CutCase{"separatorOnly", ",", "", ""}, CutCase{"trailingSeparator", "9,", "9", ""},
        CutCase{"keepsBlanks", " 1 , 2", " 1 ", " 2"}),
    [](const testing::TestParamInfo<CutCase> &info) { return std::string(info.param.name); });

TEST(CutNextField, nineCutsOfAnEmptyRowGiveEmptyFields)
{
    // Eight commas separate nine fields. The first eight cuts use them up, and the ninth works on
    // a line that is already empty.
    QString line = ",,,,,,,,";
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(CutNextField(line, u',').isEmpty());
    EXPECT_TRUE(line.isEmpty());
}

struct TrimCase
{
    const char *name;
    QString text;
    QString trimmed;
    QString leftTrimmed;
};

void PrintTo(const TrimCase &c, std::ostream *os)
{
    *os << c.name;
}

class TrimTest : public testing::TestWithParam<TrimCase>
{ };

TEST_P(TrimTest, removesSpacesAndControlCharacters)
{
    const TrimCase &c = GetParam();
    EXPECT_EQ(trimBlanks(c.text), c.trimmed);
    EXPECT_EQ(trimLeadingBlanks(c.text), c.leftTrimmed);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimTest,
    testing::Values(TrimCase{"empty", "", "", ""}, TrimCase{"blanksOnly", " \t\x01 ", "", ""},
        TrimCase{"bothEnds", "\t 05 \r", "05", "05 \r"}, TrimCase{"innerBlanksStay", " a b ", "a b", "a b "},
        // No-break space (U+00A0) and DEL (U+007F) are above code 32 and stay.
        TrimCase{"noBreakSpaceStays", QStringLiteral("\u00a0x\u00a0"), QStringLiteral("\u00a0x\u00a0"),
            QStringLiteral("\u00a0x\u00a0")},
        TrimCase{"delStays", "\x7f", "\x7f", "\x7f"}),
    [](const testing::TestParamInfo<TrimCase> &info) { return std::string(info.param.name); });

} // namespace

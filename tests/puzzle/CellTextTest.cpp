/*
 * Checks how the text of a board cell becomes a value. trimCell strips the ends of a text,
 * parseCellNumber turns a whole text into a 32-bit number or nothing, and classifyCell takes
 * untrimmed text and sorts it into empty, digit, out of range or not a number. These three run
 * over tables of named cases. The last two tests pass a whole board through readPuzzleCells, which
 * gives the puzzle and the first cell in reading order that holds neither a digit nor nothing.
 */
#include "puzzle/CellText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct TrimCase
{
    const char *name;
    std::string text;
    std::string trimmed;
};

class TrimCellTest : public testing::TestWithParam<TrimCase>
{ };

TEST_P(TrimCellTest, removesOuterSpacesAndControlCharacters)
{
    EXPECT_EQ(trimCell(GetParam().text), GetParam().trimmed);
}

// Characters up to the space (0x20) go from both ends, while 0x7f and the bytes from 0x80 stay.
// Where char is signed, 0xa0 is negative, so a plain comparison with the space would strip it. The
// explicit lengths 5 and 3 carry the NUL bytes into the string, and the split literals keep the 7
// and the 3 from being read as part of the escape before them.
INSTANTIATE_TEST_SUITE_P(Cases, TrimCellTest,
    testing::Values(TrimCase{"empty", "", ""}, TrimCase{"onlyBlanks", " \t\r\n ", ""},
        TrimCase{"plain", "5", "5"}, TrimCase{"leadingSpace", " 5", "5"}, TrimCase{"trailingTab", "5\t", "5"},
        TrimCase{"innerSpaceKept", " 1 2 ", "1 2"},
        TrimCase{"controlCharacters",
            std::string("\x01\x1f"
                        "7\x7f\x20",
                5),
            "7\x7f"},
        TrimCase{"nulByte",
            std::string("\0"
                        "3\0",
                3),
            "3"},
        TrimCase{"highBytesKept", "\xa0x\xa0", "\xa0x\xa0"}),
    [](const auto &info) { return std::string(info.param.name); });

struct NumberCase
{
    const char *name;
    const char *text;
    // Nothing stands for a text that is no number, so that a valid 0 can be told from a failure.
    std::optional<std::int32_t> value;
};

class ParseCellNumberTest : public testing::TestWithParam<NumberCase>
{ };

TEST_P(ParseCellNumberTest, readsPuzzleFileNumbers)
{
    EXPECT_EQ(parseCellNumber(GetParam().text), GetParam().value);
}

// The accepted form is an optional sign, an optional prefix ($, x, X, 0x or 0X) and at least one
// digit, with no blanks. Decimal numbers must fit into 32 bits with their sign, so 2147483648
// fails but -2147483648 passes. Hex digits give a 32-bit pattern: $FFFFFFFF is -1, its negation is
// 1, and negating $80000000 wraps back to INT32_MIN. Leading zeros do not count towards the eight
// hex digits.
INSTANTIATE_TEST_SUITE_P(Cases, ParseCellNumberTest,
    testing::Values(NumberCase{"empty", "", std::nullopt}, NumberCase{"plusAlone", "+", std::nullopt},
        NumberCase{"minusAlone", "-", std::nullopt}, NumberCase{"dollarAlone", "$", std::nullopt},
        NumberCase{"zeroXAlone", "0x", std::nullopt}, NumberCase{"xAlone", "x", std::nullopt},
        NumberCase{"signAndPrefixAlone", "-$", std::nullopt}, NumberCase{"zero", "0", 0},
        NumberCase{"digit", "7", 7}, NumberCase{"leadingZero", "05", 5},
        NumberCase{"manyLeadingZeros", "00000000000012", 12}, NumberCase{"negative", "-3", -3},
        NumberCase{"plus", "+9", 9}, NumberCase{"minusZero", "-0", 0}, NumberCase{"dollarHex", "$A", 10},
        NumberCase{"dollarLowerHex", "$ff", 255}, NumberCase{"upperZeroX", "0X1f", 31},
        NumberCase{"lowerZeroX", "0x1F", 31}, NumberCase{"xPrefix", "x10", 16},
        NumberCase{"upperXPrefix", "X10", 16}, NumberCase{"negativeHex", "-$A", -10},
        NumberCase{"plusHex", "+0x10", 16}, NumberCase{"maxDecimal", "2147483647", 2147483647},
        NumberCase{"decimalOverflow", "2147483648", std::nullopt},
        NumberCase{"minDecimal", "-2147483648", INT32_MIN},
        NumberCase{"decimalUnderflow", "-2147483649", std::nullopt},
        NumberCase{"hugeDecimal", "99999999999999999999999", std::nullopt},
        NumberCase{"maxHexIsMinusOne", "$FFFFFFFF", -1}, NumberCase{"hexSignBit", "$80000000", INT32_MIN},
        NumberCase{"negatedMaxHex", "-$FFFFFFFF", 1}, NumberCase{"negatedSignBit", "-$80000000", INT32_MIN},
        NumberCase{"hexLeadingZeros", "$000000000A", 10},
        NumberCase{"hexNineDigits", "$100000000", std::nullopt}, NumberCase{"notTrimmed", " 5", std::nullopt},
        NumberCase{"trailingSpace", "5 ", std::nullopt}, NumberCase{"innerSpace", "1 2", std::nullopt},
        NumberCase{"hexWithoutPrefix", "ff", std::nullopt},
        NumberCase{"signAfterPrefix", "$-1", std::nullopt}, NumberCase{"doubleSign", "--1", std::nullopt},
        NumberCase{"signAfterDigit", "1-", std::nullopt}, NumberCase{"hexDigitInDecimal", "1a", std::nullopt},
        NumberCase{"doublePrefix", "$0x1", std::nullopt}, NumberCase{"zeroDollar", "0$1", std::nullopt},
        NumberCase{"badHexDigit", "0x1g", std::nullopt}, NumberCase{"letter", "a", std::nullopt},
        NumberCase{"decimalPoint", "1.0", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

using Kind = CellContent::Kind;

struct ContentCase
{
    const char *name;
    const char *text;
    Kind kind;
    // The value that was read, also when it is out of range; 0 for an empty cell and for text that
    // is no number.
    std::int32_t number;
};

class ClassifyCellTest : public testing::TestWithParam<ContentCase>
{ };

TEST_P(ClassifyCellTest, tellsWhatACellHolds)
{
    const CellContent content = classifyCell(GetParam().text);
    EXPECT_EQ(content.kind, GetParam().kind);
    EXPECT_EQ(content.number, GetParam().number);
}

// Zero in either notation means an empty cell, and 1 to 9 are digits. Other numbers keep their
// value as long as they fit into 32 bits: 2147483647 is out of range, while 2147483648 cannot be
// read and so is not a number.
INSTANTIATE_TEST_SUITE_P(Cases, ClassifyCellTest,
    testing::Values(ContentCase{"noText", "", Kind::Empty, 0}, ContentCase{"blanks", " \t ", Kind::Empty, 0},
        ContentCase{"zeroIsAnEmptyCell", "0", Kind::Empty, 0}, ContentCase{"hexZero", "$0", Kind::Empty, 0},
        ContentCase{"digit", "7", Kind::Digit, 7}, ContentCase{"digitAmongBlanks", " 7\t", Kind::Digit, 7},
        ContentCase{"leadingZero", "05", Kind::Digit, 5}, ContentCase{"hexDigit", "0x9", Kind::Digit, 9},
        ContentCase{"twelve", "12", Kind::OutOfRange, 12}, ContentCase{"ten", "10", Kind::OutOfRange, 10},
        ContentCase{"negative", "-5", Kind::OutOfRange, -5},
        ContentCase{"largest", "2147483647", Kind::OutOfRange, 2147483647},
        ContentCase{"beyondTheLargest", "2147483648", Kind::NotANumber, 0},
        ContentCase{"letter", "a", Kind::NotANumber, 0},
        ContentCase{"twoNumbers", "1 2", Kind::NotANumber, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReadPuzzleCells, takesTheDigitsAndNamesTheFirstCellThatHoldsNone)
{
    BoardTexts texts;
    texts[1] = "5";
    texts[2] = " 05 ";
    texts[3] = "0";
    // Indexes count row by row, so 40 is row 4, column 4 (4 * 9 + 4). The bad cells are 9, 40 and
    // 80.
    texts[40] = " 12 ";
    texts[9] = "x";
    texts[80] = "-5";

    const PuzzleCells cells = readPuzzleCells(texts);
    EXPECT_EQ(cells.puzzle.at(0, 1), 5);
    EXPECT_EQ(cells.puzzle.at(0, 2), 5);
    EXPECT_EQ(cells.puzzle.at(0, 3), 0);
    // A number out of range leaves 0 in the puzzle.
    EXPECT_EQ(cells.puzzle.at(4, 4), 0);
    // Row by row, the letter in r2c1 comes before the 12 in r5c5.
    EXPECT_EQ(cells.badCell, 9);
    EXPECT_EQ(cells.bad.kind, Kind::NotANumber);
    EXPECT_EQ(cells.badText, "x");

    // Once cell 9 is empty, the search goes on to cell 40 and still stops before the -5 in cell
    // 80.
    texts[9].clear();
    const PuzzleCells twelve = readPuzzleCells(texts);
    EXPECT_EQ(twelve.badCell, 40);
    EXPECT_EQ(twelve.bad.kind, Kind::OutOfRange);
    EXPECT_EQ(twelve.bad.number, 12);
    // The text is reported without its outer blanks.
    EXPECT_EQ(twelve.badText, "12");
}

TEST(ReadPuzzleCells, aBoardOfDigitsHasNoBadCell)
{
    const std::vector<std::string> digits = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // The texts can also come from a function of the cell index. Every row reads 1 to 9 here, so
    // each column repeats one digit; reading does not check the rules of the puzzle.
    const PuzzleCells cells
        = readPuzzleCells([&](int cell) { return digits[static_cast<std::size_t>(cell % 9)]; });
    EXPECT_EQ(cells.badCell, -1);
    EXPECT_EQ(puzzleLine(cells.puzzle).substr(0, 18), "123456789123456789");
}

} // namespace

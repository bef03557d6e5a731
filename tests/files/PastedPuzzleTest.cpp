/*
 * Runs readPastedText over one board written in many layouts and expects the same 81-character
 * line back, or a refusal for text that is no board. Small helpers derive most layouts from Line,
 * so the expected value is mostly the constant itself. The parameterized test compares through
 * puzzleLineOf and so depends on both functions; the last test checks puzzleLineOf against a line
 * built by hand and feeds it back to the reader.
 */
#include "files/PastedPuzzle.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The board as one line, "." for every empty cell.
const QString Line
    = QStringLiteral("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");

// An empty line marks a refusal, so the comment of a refused case is not compared.
struct PasteCase
{
    const char *name;
    QString text;
    QString line; // the cells read as a line; empty when the text is refused
    QString comment;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages;
// without it the raw bytes of the struct would appear there.
void PrintTo(const PasteCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReadPastedTextTest : public testing::TestWithParam<PasteCase>
{ };

TEST_P(ReadPastedTextTest, reads)
{
    const PasteCase &c = GetParam();
    const std::optional<PastedPuzzle> puzzle = readPastedText(c.text);
    // Refused text must leave here, because the checks below dereference the optional.
    if (c.line.isEmpty()) {
        EXPECT_FALSE(puzzle.has_value());
        return;
    }
    ASSERT_TRUE(puzzle.has_value());
    EXPECT_EQ(puzzleLineOf(puzzle->cells), c.line);
    EXPECT_EQ(puzzle->comment, c.comment);
}

// Joins nine pieces of nine cells with eight separators. A one-character separator gives 81 + 8 =
// 89 characters, which the cases that cut the text rely on.
QString grid(const QString &line, const QString &separator)
{
    QStringList rows;
    for (int row = 0; row < 9; ++row)
        rows.append(line.mid(row * 9, 9));
    return rows.join(separator);
}

// The board as a spreadsheet copies it: nine lines of nine fields between
// tabs, an empty field for an empty cell.
QString spreadsheet(const QString &line)
{
    QStringList rows;
    for (int row = 0; row < 9; ++row) {
        QStringList cells;
        // The row 53..7.... becomes 5, 3, two empty fields, 7 and four empty fields, so empty
        // cells show only as tabs next to each other.
        for (int col = 0; col < 9; ++col)
            cells.append(line[row * 9 + col] == u'.' ? QString() : QString(line[row * 9 + col]));
        rows.append(cells.join(u'\t'));
    }
    return rows.join(u'\n');
}

QString withZeros(QString line)
{
    return line.replace(u'.', u'0');
}

const QString SudText = QStringLiteral("; Hard 3.4 \u00b7 1\r\n5,3,,,7,,,,\r\n6,,,1,9,5,,,\r\n,9,8,,,,,6,\r\n"
                                       "8,,,,6,,,,3\r\n4,,,8,,3,,,1\r\n7,,,,2,,,,6\r\n,6,,,,,2,8,\r\n"
                                       ",,,4,1,9,,,5\r\n,,,,8,,,7,9\r\n");

// Of the 89 characters of a grid, left(80) keeps eight rows and the separator after them, and
// left(8 * 10 - 1) the same rows without it. The last ",,,,8" in SudText is the start of its ninth
// row, so cutting there leaves eight.
INSTANTIATE_TEST_SUITE_P(Cases, ReadPastedTextTest,
    testing::Values(PasteCase{"lineWithDots", Line, Line, {}},
        PasteCase{"lineWithZerosAndNewline", withZeros(Line) + u'\n', Line, {}},
        PasteCase{"lineWithSpacesAround", QStringLiteral("  ") + Line + QStringLiteral(" \r\n\n"), Line, {}},
        PasteCase{"nineLinesOfNine", grid(Line, QStringLiteral("\n")), Line, {}},
        PasteCase{"nineLinesWithCrLfAndBlankLines", u'\n' + grid(withZeros(Line), QStringLiteral("\r\n\r\n")),
            Line, {}},
        PasteCase{"nineLinesWithSpacedDigits",
            grid(Line, QStringLiteral("\n"))
                .replace(QStringLiteral("53..7...."), QStringLiteral("5 3 . . 7 . . . .")),
            Line, {}},
        PasteCase{"nineRowsBetweenTabs", grid(Line, QStringLiteral("\t")), Line, {}},
        PasteCase{"nineRowsBetweenTabsAndSpaces", grid(withZeros(Line), QStringLiteral(" \t ")), Line, {}},
        PasteCase{"nineLinesOfSpreadsheetCells", spreadsheet(Line), Line, {}},
        PasteCase{
            "spreadsheetCellOfTwoDigits", spreadsheet(Line).replace(0, 1, QStringLiteral("12")), {}, {}},
        PasteCase{"nineRowsBetweenTabsOneShort", grid(Line, QStringLiteral("\t")).left(80), {}, {}},
        PasteCase{"fileText", SudText, Line, QStringLiteral("Hard 3.4 \u00b7 1")},
        PasteCase{"fileTextWithLineFeedsOnly", QString(SudText).remove(u'\r'), Line,
            QStringLiteral("Hard 3.4 \u00b7 1")},
        PasteCase{"emptyText", QString(), {}, {}},
        PasteCase{"ordinaryText", QStringLiteral("Dear all, see you at nine"), {}, {}},
        PasteCase{"lineOneShort", Line.left(80), {}, {}}, PasteCase{"lineOneLong", Line + u'1', {}, {}},
        PasteCase{"lineWithALetter", QString(Line).replace(0, 1, u'x'), {}, {}},
        PasteCase{"eightLinesOfNine", grid(Line, QStringLiteral("\n")).left(8 * 10 - 1), {}, {}},
        PasteCase{"nineLinesOneOfTen", grid(Line, QStringLiteral("\n")) + u'1', {}, {}},
        PasteCase{"fileTextWithABadField",
            QString(SudText).replace(QStringLiteral("6,,,1"), QStringLiteral("6,,,z")), {}, {}},
        PasteCase{"fileTextOfEightRows", SudText.left(SudText.lastIndexOf(QStringLiteral(",,,,8"))), {}, {}}),
    [](const testing::TestParamInfo<PasteCase> &info) { return info.param.name; });

TEST(PuzzleLineOf, takesSingleDigitsOnlyAndIsReadBack)
{
    CellTexts cells;
    cells[0][0] = QStringLiteral("5");
    cells[8][0] = QStringLiteral("05"); // loaded from a file, not a single digit
    cells[4][8] = QStringLiteral("9");
    const QString line = puzzleLineOf(cells);
    QString expected(81, u'.');
    expected[0] = u'5';
    // CellTexts is indexed by column, then row, while the line runs row by row: cells[4][8] lands
    // at 8 * 9 + 4 = 76.
    expected[8 * 9 + 4] = u'9';
    EXPECT_EQ(line, expected);
    const std::optional<PastedPuzzle> back = readPastedText(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->cells[0][0], QStringLiteral("5"));
    // The line has one character for a cell, so 05 became a dot and comes back as an empty text.
    EXPECT_EQ(back->cells[8][0], QString());
    EXPECT_EQ(back->cells[4][8], QStringLiteral("9"));
}

} // namespace

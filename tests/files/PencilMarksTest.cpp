/*
 * Checks the text form of a grid with candidates in both directions: pencilMarkGridOf writes it,
 * readPencilMarkGrid and readPencilMarkCells read it. The first reader turns single candidates
 * into digits, removes what those digits rule out and names the row or cell at fault; the second
 * gives each cell's digits just as written. Candidates are bit masks in a flat array by row, while
 * cell texts are indexed by column, then row, so the same cell has two different indexes here.
 */
#include "files/PencilMarks.h"

#include "files/PastedPuzzle.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Digit d sets bit d - 1: "12" gives 1 + 2 = 3 and "9" gives 256. The list may hold only the
// characters 1 to 9, since the shift count is taken from them unchecked.
std::uint16_t digits(const char *list)
{
    std::uint16_t mask = 0;
    for (const char *c = list; *c; ++c)
        mask = static_cast<std::uint16_t>(mask | (1u << (*c - '1')));
    return mask;
}

// A grid with three digits in r1 (5 3 . . 7 . . . .); the other cells have
// the candidates 1 to 9 but 3, 5 and 7, r1c3 only 1 and 2, r9c9 only 9.
struct SampleGrid
{
    SampleGrid()
    {
        cells[0][0] = "5";
        cells[1][0] = "3";
        cells[4][0] = "7";
        // The loop fills all 81 masks, also those of the three cells with a digit, so the two
        // special masks must be set after it.
        for (int cell = 0; cell < 81; ++cell)
            candidates[cell] = digits("124689");
        candidates[2] = digits("12");
        candidates[80] = digits("9");
    }
    CellTexts cells;
    CandidateMasks candidates{};
};

TEST(PencilMarkGrid, isWrittenInAlignedColumnsAndReadBackTheSame)
{
    SampleGrid sample;
    // Column 4 of row 4 is candidate index 4 * 9 + 4 = 40, the mask set on the next line.
    sample.cells[4][4] = "12"; // no digit: its candidates are written
    sample.candidates[40] = digits("48");
    const QString grid = pencilMarkGridOf(sample.cells, sample.candidates);
    const QStringList lines = grid.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 9);
    // The widest cell, 124689, has six characters, so shorter ones are padded to six and the first
    // bar stands at column 3 * 7 = 21.
    EXPECT_EQ(lines[0], "5      3      12     | 124689 7      124689 | 124689 124689 124689");
    // Every line has its boxes' bars in the same columns.
    for (const QString &line : lines) {
        EXPECT_EQ(line.indexOf(u'|'), lines[0].indexOf(u'|')) << line.toStdString();
        EXPECT_EQ(line.lastIndexOf(u'|'), lines[0].lastIndexOf(u'|')) << line.toStdString();
    }
    EXPECT_TRUE(lines[4].contains(" 48 ")) << lines[4].toStdString();

    const PencilMarkReading reading = readPencilMarkGrid(grid);
    ASSERT_EQ(reading.outcome, PencilMarkReading::Outcome::Read);
    // A single candidate reads as the cell's digit, as in the forums.
    EXPECT_EQ(puzzleLineOf(reading.grid->cells), "53..7...." + QString(71, u'.') + "9");
    EXPECT_EQ(reading.grid->candidates[2], digits("12"));
    EXPECT_EQ(reading.grid->candidates[40], digits("48"));
    // r1c9 sees the 9 of r9c9.
    EXPECT_EQ(reading.grid->candidates[8], digits("12468"));
    // Read cell by cell, the grid gives every cell's digits as written.
    const std::optional<CandidateMasks> cells = readPencilMarkCells(grid);
    ASSERT_TRUE(cells.has_value());
    // Unlike the reading above, nothing is ruled out here: r1c9 keeps its 9 although r9c9 holds
    // only a 9, and the digit of r1c1 is a mask with one bit.
    EXPECT_EQ((*cells)[80], digits("9"));
    EXPECT_EQ((*cells)[8], digits("124689"));
    EXPECT_EQ((*cells)[0], digits("5"));
    // Sections 0 to 7 are the first eight lines; a grid without its ninth row is refused.
    EXPECT_FALSE(readPencilMarkCells(grid.section(u'\n', 0, 7)).has_value());
}

// The row counts from 1, so 0 means that no row is named. The cell counts from 0 through the whole
// grid, so its "none" has to be -1.
struct GridCase
{
    const char *name;
    QString text;
    PencilMarkReading::Outcome outcome;
    int row = 0;
    int cell = -1;
};

void PrintTo(const GridCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReadPencilMarkGridTest : public testing::TestWithParam<GridCase>
{ };

TEST_P(ReadPencilMarkGridTest, readsOrSaysWhichRowIsWrong)
{
    const GridCase &c = GetParam();
    const PencilMarkReading reading = readPencilMarkGrid(c.text);
    EXPECT_EQ(reading.outcome, c.outcome);
    EXPECT_EQ(reading.row, c.row);
    EXPECT_EQ(reading.cell, c.cell);
    // A grid is handed out for the outcome Read and for no other, so callers must check the
    // outcome before they use it.
    EXPECT_EQ(reading.grid.has_value(), c.outcome == PencilMarkReading::Outcome::Read);
}

// Rows of a grid with candidates only, but for one row.
QString rowsWith(int index, const QString &row, int count = 9)
{
    // An index of -1 replaces no row. The filler cells all have two or three candidates, so none
    // of them becomes a digit that would rule out candidates elsewhere.
    QStringList rows;
    for (int r = 0; r < count; ++r)
        rows << (r == index ? row : QStringLiteral("123 456 789 | 12 34 56 | 78 91 23"));
    return rows.join(u'\n');
}

// The reported row is one more than the index given to rowsWith: index 3 is row 4. In the
// NoCandidate case r2c1 has 57, and the 5 and 7 beside it remove both, so cell 1 * 9 + 0 = 9 is
// named.
INSTANTIATE_TEST_SUITE_P(Cases, ReadPencilMarkGridTest,
    ::testing::Values(GridCase{"nineRows", rowsWith(-1, {}), PencilMarkReading::Outcome::Read},
        GridCase{"aFramedGridAsForumsDrawIt",
            QStringLiteral("*-----------*\n") + rowsWith(3, QStringLiteral("|12 3 4|5 6 7|8 9 12|"), 3)
                + QStringLiteral("\n|-----+-----|\n") + rowsWith(-1, {}, 6)
                + QStringLiteral("\n*-----------*\n"),
            PencilMarkReading::Outcome::Read},
        GridCase{"aRowOfEightCells", rowsWith(3, QStringLiteral("12 3 4 5 6 7 8 9")),
            PencilMarkReading::Outcome::BadRow, 4},
        GridCase{"aCellWithALetter", rowsWith(6, QStringLiteral("12 3 4 5 6 7 8 9 1a")),
            PencilMarkReading::Outcome::BadRow, 7},
        GridCase{"aDigitTwiceInACell", rowsWith(0, QStringLiteral("122 3 4 5 6 7 8 9 1")),
            PencilMarkReading::Outcome::BadRow, 1},
        GridCase{"eightRows", rowsWith(-1, {}, 8), PencilMarkReading::Outcome::MissingRow, 9},
        GridCase{"tenRows", rowsWith(-1, {}, 10), PencilMarkReading::Outcome::ExtraRow, 10},
        GridCase{"candidatesThatTheDigitsOfTheirRowRuleOut",
            rowsWith(1, QStringLiteral("57 5 7 | 12 34 56 | 78 91 23")),
            PencilMarkReading::Outcome::NoCandidate, 2, 9},
        GridCase{"nineRowsOfSingleDigitsAreNoGridOfCandidates",
            QStringLiteral("1 2 3 4 5 6 7 8 9\n").repeated(9), PencilMarkReading::Outcome::NoGrid},
        GridCase{"textThatIsNoGrid", QStringLiteral("see you at nine"), PencilMarkReading::Outcome::NoGrid}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PencilMarkGrid, dropsTheCandidatesThatADigitOfTheSameUnitRulesOut)
{
    QStringList rows;
    rows << QStringLiteral("123 4 5 6 7 8 9 12 3");
    for (int r = 1; r < 9; ++r)
        rows << (r == 4 ? QStringLiteral("1 23 23 23 23 23 23 23 23")
                        : QStringLiteral("23 23 23 23 23 23 23 23 23"));
    const PencilMarkReading reading = readPencilMarkGrid(rows.join(u'\n'));
    ASSERT_EQ(reading.outcome, PencilMarkReading::Outcome::Read);
    // r1c1: 3 is in r1, 1 in c1.
    EXPECT_EQ(reading.grid->candidates[0], digits("2"));
    // r1c1 is down to the 2 alone, yet r1c8 keeps its 2: only cells written with one candidate
    // count as digits, and a cell reduced to one does not start another round.
    EXPECT_EQ(reading.grid->candidates[7], digits("12"));
    EXPECT_EQ(reading.grid->cells[0][4], "1");
}

} // namespace

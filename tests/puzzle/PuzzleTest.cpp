/*
 * Checks that a puzzle and its line of 81 characters convert into each other: parsePuzzleLine
 * reads the line, puzzleLine and appendPuzzleLine write it, and both ways use the row-by-row order
 * that the cell accessors follow.
 */
#include "puzzle/Puzzle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const std::string Line = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

struct LineCase
{
    const char *name;
    std::string line;
    std::optional<std::string> readBack; // the puzzle's own line; nothing for no puzzle
};

class PuzzleLineTest : public testing::TestWithParam<LineCase>
{ };

TEST_P(PuzzleLineTest, readsTheFirst81Characters)
{
    const std::optional<Puzzle> puzzle = parsePuzzleLine(GetParam().line);
    // Stops the test on a mismatch, so that readBack is dereferenced below only when it holds a
    // line.
    ASSERT_EQ(puzzle.has_value(), GetParam().readBack.has_value());
    if (puzzle) {
        EXPECT_EQ(puzzleLine(*puzzle), *GetParam().readBack);
    }
}

// Dots and zeros both read as empty cells, but dots are written. Only the first 81 characters must
// be valid; a shorter line gives no puzzle.
INSTANTIATE_TEST_SUITE_P(Cases, PuzzleLineTest,
    testing::Values(LineCase{"dotsForEmptyCells", Line, Line},
        LineCase{"zerosForEmptyCells", std::string(81, '0'), std::string(81, '.')},
        LineCase{"textAfterTheCellsIgnored", Line + "\t3.4 anything", Line},
        LineCase{"eightyCellsAreNoPuzzle", Line.substr(0, 80), std::nullopt},
        LineCase{"letterAmongTheCells", "x" + Line.substr(1), std::nullopt},
        LineCase{"spaceAmongTheCells", Line.substr(0, 40) + " " + Line.substr(41), std::nullopt},
        LineCase{"emptyLine", "", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Puzzle, countsItsCellsRowByRowAsItsLine)
{
    const Puzzle puzzle = *parsePuzzleLine(Line);
    EXPECT_EQ(puzzle.at(0, 1), 3); // the line's second character
    EXPECT_EQ(puzzle.at(1, 0), 6); // its tenth
    EXPECT_EQ(puzzle.at(8, 8), 9);
    EXPECT_EQ(puzzle.at(0, 2), 0);
    EXPECT_EQ(puzzle[9], puzzle.at(1, 0));

    Puzzle changed = puzzle;
    // Row 0, column 2 is the line's third character, so "53." becomes "534" and the rest stays.
    changed.at(0, 2) = 4;
    EXPECT_NE(changed, puzzle);
    EXPECT_EQ(puzzleLine(changed), "534" + Line.substr(3));
}

TEST(Puzzle, appendsItsLineBehindText)
{
    std::string out = "puzzle\t";
    appendPuzzleLine(out, Puzzle{});
    EXPECT_EQ(out, "puzzle\t" + std::string(81, '.'));
}

} // namespace

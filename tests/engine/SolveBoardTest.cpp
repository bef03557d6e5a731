#include "engine/SolveBoard.h"
#include "ScriptedHost.h"
#include "engine/SolverRun.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const std::string Empty(81, '.');

// A puzzle row by row ('.' an empty cell) with some cells given other texts.
struct BoardCase
{
    const char *name;
    std::string puzzle;
    std::vector<std::pair<int, std::string>> texts; // cell index (row by row) and its text
    SolvedBoard::Outcome outcome;
};

std::string deadCell()
{
    // Cell 1,1 sees 1..4 in its column, 5..7 in its row and 8, 9 in its box.
    std::string puzzle = Empty;
    for (auto [index, digit] : {std::pair{1, '5'}, {2, '6'}, {3, '7'}, {11, '8'}, {20, '9'}, {27, '1'},
             {36, '2'}, {45, '3'}, {54, '4'}})
        puzzle[static_cast<std::size_t>(index)] = digit;
    return puzzle;
}

class SolveBoardTest : public testing::TestWithParam<BoardCase>
{ };

// The call leaves what a window run leaves when nothing interrupts it.
TEST_P(SolveBoardTest, endsAsAWindowRun)
{
    ScriptedHost host;
    host.setPuzzle(GetParam().puzzle);
    for (const auto &[index, text] : GetParam().texts)
        host.texts[index % 9][index / 9] = text;
    BoardTexts texts;
    for (int col = 0; col < 9; ++col)
        for (int row = 0; row < 9; ++row)
            texts[static_cast<std::size_t>(row * 9 + col)] = host.texts[col][row];

    const SolvedBoard solved = solveBoard(texts);
    SolverRun run;
    run.solve(host);

    EXPECT_EQ(solved.outcome, GetParam().outcome);
    EXPECT_EQ(solved.status(), host.status);
    EXPECT_EQ(solved.rounds, run.CCount);
    EXPECT_EQ(solved.tries, run.TCount);
    EXPECT_EQ(solved.backSteps, run.BCount);
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            EXPECT_EQ(solved.texts[static_cast<std::size_t>(row * 9 + col)], host.texts[col][row])
                << col << "," << row;
            EXPECT_EQ(solved.marks[static_cast<std::size_t>(row * 9 + col)], host.marks[col][row])
                << col << "," << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SolveBoardTest,
    testing::Values(BoardCase{"byDeduction",
                        "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79",
                        {}, SolvedBoard::Outcome::Solved},
        BoardCase{"withGuessesAndBackSteps",
            "........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3", {},
            SolvedBoard::Outcome::Solved},
        BoardCase{"numberTexts",
            "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79",
            {{0, "0"}, {1, "03"}, {4, " 7\t"}, {9, "+6"}}, SolvedBoard::Outcome::Solved},
        BoardCase{"erroneousKeepsItsTexts", Empty, {{0, "5"}, {4, "$5"}, {40, "x"}},
            SolvedBoard::Outcome::Erroneous},
        BoardCase{"deadCell", deadCell(), {}, SolvedBoard::Outcome::NoSolution},
        // A wrong 5 in the first cell: thousands of rounds, then no solution,
        // with the board of the last progress display in the cells.
        BoardCase{"noSolutionAfterDisplays",
            "5.......8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3",
            {{1, "0"}, {8, "08"}, {15, " 4"}}, SolvedBoard::Outcome::NoSolution},
        BoardCase{"noSolutionInTheFirstRound", deadCell(), {{0, "0"}, {1, "05"}},
            SolvedBoard::Outcome::NoSolution}),
    [](const auto &info) { return std::string(info.param.name); });

// On a puzzle's own values, the value-level call ends as the run on their
// texts does.
TEST(SolvePuzzle, endsAsTheRunOnTheSameDigits)
{
    for (const std::string &line :
        {std::string("........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3"),
            std::string("5.......8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3"),
            deadCell(), "55" + Empty.substr(2)}) {
        const Puzzle puzzle = *parsePuzzleLine(line);
        BoardTexts texts;
        for (std::size_t cell = 0; cell < 81; ++cell) {
            if (puzzle[cell] != 0)
                texts[cell] = std::to_string(puzzle[cell]);
        }
        const SolvedBoard expected = solveBoard(texts);
        const SolvedPuzzle solved = solvePuzzle(puzzle);
        EXPECT_EQ(solved.outcome, expected.outcome) << line;
        EXPECT_EQ(solved.rounds, expected.rounds) << line;
        EXPECT_EQ(solved.tries, expected.tries) << line;
        EXPECT_EQ(solved.backSteps, expected.backSteps) << line;
        EXPECT_EQ(solved.marks, expected.marks) << line;
        EXPECT_EQ(readPuzzleCells(expected.texts).puzzle, solved.board) << line;
    }
}

} // namespace

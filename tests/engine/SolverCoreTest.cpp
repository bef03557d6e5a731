/*
 * Runs SolverRun and referenceSolve on the same puzzles and requires equal outcomes, round, try
 * and back step counts, digits and marks. Puzzles are strings of 81 characters, row by row;
 * boardOf turns one into the reference's board, and textsOf and marksOf turn the reference's
 * results back into strings that compare with what the host shows. The three tests cover the
 * puzzle collection, boards made unsolvable and a few empty or conflicting ones.
 */
#include "ReferenceSolver.h"
#include "ScriptedHost.h"
#include "engine/SolverRun.h"
#include "engine/SolverState.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> readPuzzles()
{
    // A file that can't be opened yields an empty list here; the size assertions in the tests turn
    // that into a failure.
    std::ifstream in(GRIDVANE_ENGINE_TEST_DATA "/puzzles.txt");
    std::vector<std::string> puzzles;
    for (std::string line; std::getline(in, line);)
        if (line.size() >= 81)
            puzzles.push_back(line.substr(0, 81));
    return puzzles;
}

Board boardOf(const std::string &puzzle)
{
    // Only digits are stored, so the other cells rely on a new Board holding 0. Board indices
    // start at 1: character 10 goes to column 2, row 2.
    Board board;
    for (int i = 0; i < 81; ++i)
        if (puzzle[i] >= '1' && puzzle[i] <= '9')
            board[i % 9 + 1][i / 9 + 1] = static_cast<std::uint8_t>(puzzle[i] - '0');
    return board;
}

std::string textsOf(const Board &board)
{
    std::string grid;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            grid += board[c][r] == 0 ? '.' : static_cast<char>('0' + board[c][r]);
    return grid;
}

std::string marksOf(const std::array<std::uint8_t, 81> &marks)
{
    // The marks are stored column by column from 0, unlike the board's 1-based cells, and a mark
    // of 6 becomes the character 6.
    std::string grid;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            grid += static_cast<char>('0' + marks[c * 9 + r]);
    return grid;
}

StatusText::Kind kindOf(ReferenceResult::Outcome outcome)
{
    switch (outcome) {
    case ReferenceResult::Outcome::Erroneous:
        return StatusText::Kind::Erroneous;
    case ReferenceResult::Outcome::NoSolution:
        return StatusText::Kind::NoSolution;
    case ReferenceResult::Outcome::Solved:
        break;
    }
    return StatusText::Kind::Solved;
}

void expectSameAsReference(const std::string &puzzle)
{
    const ReferenceResult expected = referenceSolve(boardOf(puzzle));

    ScriptedHost host;
    host.setPuzzle(puzzle);
    SolverRun run;
    run.solve(host);

    EXPECT_EQ(host.status.kind, kindOf(expected.outcome)) << puzzle;
    EXPECT_EQ(run.CCount, expected.CCount) << puzzle;
    EXPECT_EQ(run.TCount, expected.TCount) << puzzle;
    EXPECT_EQ(run.BCount, expected.BCount) << puzzle;
    EXPECT_EQ(host.grid(), textsOf(expected.shown)) << puzzle;
    EXPECT_EQ(host.markGrid(), marksOf(expected.marks)) << puzzle;
}

TEST(SolverCore, matchesReferenceOnPuzzleCollection)
{
    const std::vector<std::string> puzzles = readPuzzles();
    ASSERT_GE(puzzles.size(), 400u);
    for (const std::string &puzzle : puzzles)
        expectSameAsReference(puzzle);
}

// A wrong digit in an empty cell, in no conflict with the givens, leaves no
// solution: the runs search until the stack is empty.
TEST(SolverCore, matchesReferenceOnPuzzlesWithoutSolution)
{
    const std::vector<std::string> puzzles = readPuzzles();
    ASSERT_GE(puzzles.size(), 40u);
    for (std::size_t i = 0; i < 40; ++i) {
        ScriptedHost solver;
        solver.setPuzzle(puzzles[i]);
        SolverRun run;
        run.solve(solver);
        const std::string solution = solver.grid();
        std::string puzzle = puzzles[i];
        // Searching from i moves the changed cell along the board instead of taking the first
        // empty cell each time.
        const std::size_t cell = puzzle.find('.', i);
        ASSERT_NE(cell, std::string::npos);
        for (char digit = '1'; digit <= '9'; ++digit) {
            puzzle[cell] = digit;
            SolverState state;
            state.board = boardOf(puzzle);
            if (digit != solution[cell] && state.CheckBoard() != CheckResult::Conflict)
                break;
        }
        expectSameAsReference(puzzle);
    }
}

TEST(SolverCore, matchesReferenceOnEmptyAndErroneousBoards)
{
    expectSameAsReference(std::string(81, '.'));
    expectSameAsReference("11" + std::string(79, '.'));
    // Characters 18 and 20 put two 9s in the third row and in one box.
    expectSameAsReference(".567.....7.8......9.9" + std::string(60, '.'));
}

} // namespace

#include "analysis/LogicalSolver.h"
#include "analysis/StepText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

struct SolvedPuzzle
{
    Puzzle puzzle;
    Puzzle solution;
};

// Puzzles of the benchmark sets, each with its one solution after a space.
std::vector<SolvedPuzzle> SamplePuzzles()
{
    std::ifstream in(GRIDVANE_ANALYSIS_TEST_DATA "/solved_sample.txt");
    std::vector<SolvedPuzzle> puzzles;
    for (std::string line; std::getline(in, line);) {
        const auto puzzle = parsePuzzleLine(line);
        const auto solution = parsePuzzleLine(line.substr(std::min<std::size_t>(82, line.size())));
        if (puzzle && solution)
            puzzles.push_back({*puzzle, *solution});
    }
    return puzzles;
}

// Whether solution is a complete grid that keeps the givens of puzzle.
bool Solves(const Puzzle &solution, const Puzzle &puzzle)
{
    for (int unit = 0; unit < 27; ++unit) {
        DigitMask seen = 0;
        for (const int cell : geometry().unitCells[unit]) {
            if (solution[cell] < 1 || solution[cell] > 9)
                return false;
            seen = static_cast<DigitMask>(seen | maskOf(solution[cell]));
        }
        if (seen != AllDigitsMask)
            return false;
    }
    for (int cell = 0; cell < 81; ++cell) {
        if (puzzle[cell] != 0 && puzzle[cell] != solution[cell])
            return false;
    }
    return true;
}

// The sample is checked in slices, which the test runner runs side by side.
constexpr int SliceCount = 8;

class LogicalSolverTest : public testing::TestWithParam<int>
{ };

// Every step of the logical solutions of thousands of puzzles agrees with
// the true solution: no placement differs from it and no elimination removes
// one of its digits.
TEST_P(LogicalSolverTest, EveryStepAgreesWithTheSolution)
{
    const std::vector<SolvedPuzzle> puzzles = SamplePuzzles();
    ASSERT_GT(puzzles.size(), 3000u);
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < puzzles.size(); i += SliceCount) {
        const auto &[puzzle, solution] = puzzles[i];
        ASSERT_TRUE(Solves(solution, puzzle)) << puzzleLine(puzzle);
        const LogicalSolution logical = solveLogically(puzzle);
        EXPECT_FALSE(logical.contradiction) << puzzleLine(puzzle);
        for (const Step &step : logical.steps) {
            EXPECT_FALSE(step.placements.empty() && step.eliminations.empty());
            for (const CellDigit &placement : step.placements) {
                ASSERT_EQ(placement.digit, solution[placement.cell])
                    << puzzleLine(puzzle) << ": " << explainLine(1, step);
            }
            for (const CellDigit &elimination : step.eliminations) {
                ASSERT_NE(elimination.digit, solution[elimination.cell])
                    << puzzleLine(puzzle) << ": " << explainLine(1, step);
            }
        }
        if (logical.solved) {
            EXPECT_EQ(logical.values, solution);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, LogicalSolverTest, testing::Range(0, SliceCount),
    [](const testing::TestParamInfo<int> &info) { return "slice" + std::to_string(info.param); });

} // namespace

#include "analysis/LogicalSolver.h"
#include "analysis/CandidateGrid.h"
#include "analysis/Generator.h"
#include "analysis/StepText.h"
#include "analysis/Technique.h"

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
std::vector<SolvedPuzzle> samplePuzzles()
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

// The sanitizers make the searches some twenty times slower, and the nested
// forcing chains, which take most of the time of the sample, would take the
// walks of the sample past any time limit there: those walks leave out the
// puzzles that need them, whose steps the optimized builds walk and
// NestedForcingChainsTest checks under the sanitizers too.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

bool leftOutHere(const Puzzle &puzzle)
{
    return Sanitized && !ratePuzzleUpTo(puzzle, techniqueRating(Technique::DynamicForcingChainPlus) - 1);
}

// Whether solution is a complete grid that keeps the givens of puzzle.
bool solves(const Puzzle &solution, const Puzzle &puzzle)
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
// one of its digits. Its rating lies in the range of its technique, which
// the generator keeps puzzles by.
TEST_P(LogicalSolverTest, EveryStepAgreesWithTheSolution)
{
    const std::vector<SolvedPuzzle> puzzles = samplePuzzles();
    ASSERT_GT(puzzles.size(), 3000u);
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < puzzles.size(); i += SliceCount) {
        const auto &[puzzle, solution] = puzzles[i];
        ASSERT_TRUE(solves(solution, puzzle)) << puzzleLine(puzzle);
        if (leftOutHere(puzzle))
            continue;
        const LogicalSolution logical = solveLogically(puzzle);
        EXPECT_FALSE(logical.contradiction) << puzzleLine(puzzle);
        for (const Step &step : logical.steps) {
            EXPECT_FALSE(step.placements.empty() && step.eliminations.empty());
            const RatingRange range = ratingRangeOf(step.technique);
            EXPECT_TRUE(step.rating >= range.minTenths && step.rating <= range.maxTenths)
                << puzzleLine(puzzle) << ": " << explainLine(1, step);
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

TEST(PlayersCandidateGrid, keepsTheGivenCandidatesThatThePlacedDigitsLeave)
{
    Puzzle puzzle{};
    puzzle[0] = 5; // r1c1
    std::array<DigitMask, 81> marks;
    marks.fill(AllDigitsMask);
    marks[0] = 0; // a placed cell's entry does not count
    marks[1] = static_cast<DigitMask>(maskOf(5) | maskOf(7)); // r1c2: 5 sees r1c1
    for (int cell = 72; cell < 80; ++cell) // r9: 2 only in r9c9
        marks[cell] = static_cast<DigitMask>(AllDigitsMask & ~maskOf(2));
    const CandidateGrid grid(puzzle, marks);
    EXPECT_EQ(grid.value(0), 5);
    EXPECT_EQ(grid.candidates(1), maskOf(7));
    EXPECT_EQ(grid.candidates(79), AllDigitsMask & ~maskOf(2));
    EXPECT_EQ(grid.candidates(40), AllDigitsMask);
    EXPECT_EQ(grid.positions(rowUnit(80), 2), 1u << 8);
}

// From a grid whose player took out candidates that the solution does not
// need, every step still agrees with the solution and eliminates only
// candidates that are there, and the whole solution is the same as from the
// puzzle when the player took out none.
TEST(PlayersCandidateGrid, stepsFromItUseOnlyItsCandidates)
{
    const std::vector<SolvedPuzzle> puzzles = samplePuzzles();
    ASSERT_GT(puzzles.size(), 3000u);
    for (std::size_t i = 0; i < puzzles.size(); i += 40) {
        const auto &[puzzle, solution] = puzzles[i];
        if (leftOutHere(puzzle))
            continue;
        std::array<DigitMask, 81> all;
        all.fill(AllDigitsMask);
        const LogicalSolution fromAll = solveLogically(CandidateGrid(puzzle, all));
        const LogicalSolution fromPuzzle = solveLogically(puzzle);
        ASSERT_EQ(fromAll.steps.size(), fromPuzzle.steps.size()) << puzzleLine(puzzle);
        for (std::size_t s = 0; s < fromAll.steps.size(); ++s)
            EXPECT_EQ(explainLine(1, fromAll.steps[s]), explainLine(1, fromPuzzle.steps[s]));

        std::array<DigitMask, 81> marks = all;
        for (int cell = 0; cell < 81; cell += 2) {
            const int other = solution[cell] % 9 + 1;
            marks[cell] = static_cast<DigitMask>(marks[cell] & ~maskOf(other));
        }
        CandidateGrid grid(puzzle, marks);
        const LogicalSolution logical = solveLogically(grid);
        EXPECT_FALSE(logical.contradiction) << puzzleLine(puzzle);
        for (const Step &step : logical.steps) {
            for (const CellDigit &elimination : step.eliminations) {
                ASSERT_TRUE(grid.has(elimination.cell, elimination.digit))
                    << puzzleLine(puzzle) << ": " << explainLine(1, step);
                ASSERT_NE(elimination.digit, solution[elimination.cell]) << puzzleLine(puzzle);
                grid.eliminate(elimination.cell, elimination.digit);
            }
            for (const CellDigit &placement : step.placements) {
                ASSERT_EQ(placement.digit, solution[placement.cell]) << puzzleLine(puzzle);
                grid.place(placement.cell, placement.digit);
            }
        }
    }
}

} // namespace

// The solution counter against a plain backtracking count on puzzles with
// few givens, where any slip of its rules shows as a wrong count, and on the
// cases that end before any search.
#include "analysis/SolutionCounter.h"

#include "analysis/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

bool Allowed(const Puzzle &grid, int cell, int digit)
{
    for (int other = 0; other < 81; ++other) {
        if (grid[other] == digit && seesEachOther(cell, other))
            return false;
    }
    return true;
}

// Counts by trying every digit in an empty cell with the fewest allowed
// digits, up to limit.
int ReferenceCount(Puzzle &grid, int limit)
{
    int cell = -1;
    int fewest = 10;
    for (int empty = 0; empty < 81; ++empty) {
        if (grid[empty] != 0)
            continue;
        int allowed = 0;
        for (int digit = 1; digit <= 9; ++digit)
            allowed += Allowed(grid, empty, digit);
        if (allowed < fewest) {
            cell = empty;
            fewest = allowed;
        }
    }
    if (cell < 0)
        return 1;
    int count = 0;
    for (int digit = 1; digit <= 9 && count < limit; ++digit) {
        if (Allowed(grid, cell, digit)) {
            grid[cell] = static_cast<std::uint8_t>(digit);
            count += ReferenceCount(grid, limit - count);
            grid[cell] = 0;
        }
    }
    return count;
}

bool IsSolutionOf(const Puzzle &solution, const Puzzle &puzzle)
{
    for (int cell = 0; cell < 81; ++cell) {
        if (solution[cell] < 1 || solution[cell] > 9 || (puzzle[cell] != 0 && puzzle[cell] != solution[cell]))
            return false;
    }
    for (int unit = 0; unit < 27; ++unit) {
        DigitMask seen = 0;
        for (const int cell : geometry().unitCells[unit])
            seen = static_cast<DigitMask>(seen | maskOf(solution[cell]));
        if (seen != AllDigitsMask)
            return false;
    }
    return true;
}

Puzzle Line(const char *text)
{
    return parsePuzzleLine(text).value();
}

class MersenneSource final : public RandomSource
{
public:
    explicit MersenneSource(std::uint32_t seed) : m_engine(seed) { }
    std::uint32_t below(std::uint32_t bound) override
    {
        return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(m_engine);
    }

private:
    std::mt19937 m_engine;
};

const char *const Seventeen
    = "..............1..2..3....4.....3......564.....7....1.8...4...5..8.......12.9.....";
const char *const SeventeenSolution
    = "961274583748351692253896741892137465315648927476529138637412859589763214124985376";

struct FixedCase
{
    const char *name;
    const char *puzzle;
    int limit;
    int expected;
};

const FixedCase FixedCases[] = {
    {"seventeen givens", Seventeen, 2, 1},
    {"solved grid", SeventeenSolution, 5, 1},
    // Two 5s in the top row.
    {"conflicting givens",
        "55...............................................................................", 2, 0},
    // Row 1 holds 1 to 8 and column 9 a 9: its last cell has no candidate.
    {"dead cell", "12345678.........9...............................................................", 2, 0},
    // The first puzzle of the benchmark with several solutions.
    {"several solutions", "8.........95.......76.........426798...571243...893165......916....3.487....1.532",
        2, 2},
    {"empty grid stops at the limit",
        ".................................................................................", 7, 7},
};

TEST(SolutionCounter, fixedCases)
{
    for (const FixedCase &c : FixedCases) {
        Puzzle solution{};
        EXPECT_EQ(countSolutions(Line(c.puzzle), c.limit, &solution), c.expected) << c.name;
        if (c.expected > 0) {
            EXPECT_TRUE(IsSolutionOf(solution, Line(c.puzzle))) << c.name;
        }
    }
    Puzzle solution{};
    EXPECT_EQ(checkUniqueness(Line(Seventeen), &solution), Uniqueness::Unique);
    EXPECT_EQ(puzzleLine(solution), SeventeenSolution);
}

TEST(SolutionCounter, valuesAboveNineCountAsConflict)
{
    Puzzle puzzle = Line(Seventeen);
    puzzle[0] = 10;
    EXPECT_FALSE(givensAgree(puzzle));
    EXPECT_EQ(countSolutions(puzzle, 2), 0);
}

// Puzzles cut from random grids down to 22 to 40 givens, and some with a
// wrong given added, counted to three both ways.
TEST(SolutionCounter, agreesWithPlainBacktracking)
{
    MersenneSource random(12);
    std::mt19937 cut(34);
    std::array<int, 4> seen{};
    for (int round = 0; round < 300; ++round) {
        Puzzle grid{};
        ASSERT_TRUE(randomSolution(Puzzle{}, random, grid));
        ASSERT_TRUE(IsSolutionOf(grid, Puzzle{}));
        Puzzle puzzle = grid;
        const int givens = 22 + round % 19;
        std::array<int, 81> order{};
        for (int i = 0; i < 81; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), cut);
        for (int i = givens; i < 81; ++i)
            puzzle[order[i]] = 0;
        if (round % 5 == 0) {
            // A digit the solution does not hold there, allowed by the givens.
            const int cell = order[givens];
            for (int digit = 1; digit <= 9; ++digit) {
                if (digit != grid[cell] && Allowed(puzzle, cell, digit)) {
                    puzzle[cell] = static_cast<std::uint8_t>(digit);
                    break;
                }
            }
        }
        Puzzle copy = puzzle;
        const int expected = ReferenceCount(copy, 3);
        Puzzle solution{};
        ASSERT_EQ(countSolutions(puzzle, 3, &solution), expected) << puzzleLine(puzzle);
        if (expected > 0) {
            EXPECT_TRUE(IsSolutionOf(solution, puzzle)) << puzzleLine(puzzle);
        }
        ++seen[static_cast<std::size_t>(expected)];
    }
    // The cases cover every answer.
    for (const int count : seen)
        EXPECT_GT(count, 0);
}

TEST(SolutionCounter, randomSolutionsKeepGivensAndDiffer)
{
    const Puzzle puzzle
        = Line("1...............................................................................9");
    std::set<std::string> grids;
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        MersenneSource random(seed);
        Puzzle solution{};
        ASSERT_TRUE(randomSolution(puzzle, random, solution));
        EXPECT_TRUE(IsSolutionOf(solution, puzzle));
        grids.insert(puzzleLine(solution));
    }
    EXPECT_EQ(grids.size(), 20u);

    MersenneSource random(1);
    Puzzle solution{};
    EXPECT_FALSE(randomSolution(Line(FixedCases[3].puzzle), random, solution));
}

} // namespace

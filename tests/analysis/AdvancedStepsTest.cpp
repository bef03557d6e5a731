#include "BasicSteps.h"

#include "analysis/Chains.h"
#include "analysis/Colouring.h"
#include "analysis/ForcingChains.h"
#include "analysis/LinkGraph.h"
#include "analysis/Uniqueness.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Finder = std::optional<Step> (*)(const CandidateGrid &);

struct NamedFinder
{
    const char *name;
    Finder find;
};

// From the easiest to the hardest, as a solver tries them.
const std::array<NamedFinder, 8> Finders{{
    {"unique rectangle", FindUniqueRectangle},
    {"BUG+1", FindBugPlusOne},
    {"simple colouring", FindSimpleColouring},
    {"X-chain", FindXChain},
    {"XY-chain", FindXYChain},
    {"alternating inference chain", FindAlternatingInferenceChain},
    {"cell forcing chain", FindCellForcingChain},
    {"unit forcing chain", FindUnitForcingChain},
}};

std::vector<Puzzle> LoadPuzzles()
{
    const char *file = std::getenv("GRIDVANE_ANALYSIS_PUZZLES");
    std::ifstream in(file ? std::string(file) : std::string(GRIDVANE_ANALYSIS_TEST_DATA) + "/puzzles.txt");
    std::vector<Puzzle> puzzles;
    std::string line;
    while (std::getline(in, line)) {
        if (auto puzzle = ParsePuzzleLine(line))
            puzzles.push_back(*puzzle);
    }
    return puzzles;
}

std::string Describe(const CellDigit &candidate)
{
    std::string text = CellName(candidate.cell);
    text += '=';
    text += static_cast<char>('0' + candidate.digit);
    return text;
}

// A step of the grid is true of the solution and changes the grid.
void ExpectSound(
    const Step &step, const CandidateGrid &grid, const Puzzle &solution, const std::string &where)
{
    EXPECT_FALSE(step.placements.empty() && step.eliminations.empty()) << where;
    for (const CellDigit &placed : step.placements) {
        EXPECT_EQ(solution[placed.cell], placed.digit) << where << " places " << Describe(placed);
        EXPECT_TRUE(grid.has(placed.cell, placed.digit)) << where;
    }
    for (const CellDigit &removed : step.eliminations) {
        EXPECT_NE(solution[removed.cell], removed.digit) << where << " removes " << Describe(removed);
        EXPECT_TRUE(grid.has(removed.cell, removed.digit)) << where;
    }
}

void Apply(const Step &step, CandidateGrid &grid)
{
    for (const CellDigit &removed : step.eliminations)
        grid.eliminate(removed.cell, removed.digit);
    for (const CellDigit &placed : step.placements)
        grid.place(placed.cell, placed.digit);
}

// Every finder, at every point where the basic steps stop, gives only true
// steps; the easiest that applies is applied, until the grid is solved or
// nothing applies.
TEST(AdvancedSteps, EveryStepOnManyPuzzlesIsTrueOfTheSolution)
{
    const std::vector<Puzzle> puzzles = LoadPuzzles();
    ASSERT_GE(puzzles.size(), 1000u);
    std::map<std::string, int> applied;
    int solved = 0;
    for (std::size_t p = 0; p < puzzles.size() && !HasFailure(); ++p) {
        const std::optional<Puzzle> solution = SolveByBacktracking(puzzles[p]);
        ASSERT_TRUE(solution);
        CandidateGrid grid(puzzles[p]);
        for (;;) {
            ApplyBasicSteps(grid);
            if (grid.solved()) {
                ++solved;
                break;
            }
            std::optional<Step> first;
            for (const NamedFinder &finder : Finders) {
                std::optional<Step> step = finder.find(grid);
                if (!step)
                    continue;
                ExpectSound(
                    *step, grid, *solution, std::string(finder.name) + " in " + PuzzleLine(puzzles[p]));
                if (!first) {
                    first = std::move(step);
                    ++applied[finder.name];
                }
            }
            if (!first || HasFailure())
                break;
            Apply(*first, grid);
        }
    }
    for (const auto &[name, count] : applied)
        std::printf("%-30s applied %d times\n", name.c_str(), count);
    std::printf("%d of %zu puzzles solved\n", solved, puzzles.size());
}

} // namespace

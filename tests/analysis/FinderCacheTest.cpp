#include "BasicSteps.h"

#include "analysis/LogicalSolver.h"
#include "analysis/TechniqueTable.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct NamedFinder
{
    const char *name;
    Finder find;
};

// Every finder of the table up to the chains, once each.
std::vector<NamedFinder> findersUpToTheChains()
{
    std::vector<NamedFinder> finders;
    for (const TechniqueRow &row : TechniqueTable) {
        const bool upToChains = row.group == TechniqueGroup::Basic || row.group == TechniqueGroup::Chains;
        if (upToChains && row.finder && (finders.empty() || finders.back().find != row.finder))
            finders.push_back({row.name, row.finder});
    }
    return finders;
}

void expectSameStep(const std::optional<Step> &kept, const std::optional<Step> &fresh, const char *name)
{
    ASSERT_EQ(kept.has_value(), fresh.has_value()) << name;
    if (!fresh)
        return;
    EXPECT_EQ(kept->technique, fresh->technique) << name;
    EXPECT_EQ(kept->rating, fresh->rating) << name;
    EXPECT_EQ(kept->placements, fresh->placements) << name;
    EXPECT_EQ(kept->eliminations, fresh->eliminations) << name;
    EXPECT_EQ(kept->cells, fresh->cells) << name;
    EXPECT_EQ(kept->units, fresh->units) << name;
    EXPECT_EQ(kept->digits, fresh->digits) << name;
    EXPECT_EQ(kept->chainKind, fresh->chainKind) << name;
    EXPECT_EQ(kept->chain, fresh->chain) << name;
}

// Calls check(grid, context) on every grid along the logical solutions of
// the first 40 sample puzzles, before each step, with one context per
// puzzle.
template <typename Check> void alongSolutions(Check &&check)
{
    std::ifstream in(std::string(GRIDVANE_ANALYSIS_TEST_DATA) + "/puzzles.txt");
    int puzzles = 0;
    for (std::string line; puzzles < 40 && std::getline(in, line);) {
        const std::optional<Puzzle> puzzle = parsePuzzleLine(line);
        if (!puzzle)
            continue;
        ++puzzles;
        const LogicalSolution solution = solveLogically(*puzzle);
        CandidateGrid grid(*puzzle);
        SearchContext context;
        for (const Step &step : solution.steps) {
            check(grid, context);
            apply(step, grid);
        }
    }
    EXPECT_EQ(puzzles, 40);
}

// A cache that missed a change would keep a unit or digit that now holds a
// step for one that holds nothing. Along the logical solutions of puzzles,
// after every step, each finder with the context it kept so far must give
// what it gives in a context of its own.
TEST(FinderCache, givesAlongASolutionWhatAFreshSearchGives)
{
    const std::vector<NamedFinder> finders = findersUpToTheChains();
    alongSolutions([&](const CandidateGrid &grid, SearchContext &context) {
        for (const NamedFinder &finder : finders)
            expectSameStep(finder.find(grid, context), findAnew(finder.find, grid), finder.name);
    });
}

// The chain finder keeps what the starts of each digit give in the chains of
// one digit. Asked along the solutions with bounds that rise and fall, it
// must give what a search without a cache gives.
TEST(FinderCache, xChainsAtEveryBoundAreWhatAFreshSearchGives)
{
    alongSolutions([](const CandidateGrid &grid, SearchContext &context) {
        for (const int ratedBelow : {66, INT_MAX, 67, 70}) {
            context.setRatedBelow(ratedBelow);
            expectSameStep(findChain(grid, context), findAnew(findChain, grid, ratedBelow), "chain");
        }
    });
}

// One candidate removed turns a unit that held nothing into one with a naked
// pair, and a digit without an X-Wing into one with it: what the first
// search kept must not hide them from the second.
TEST(FinderCache, seesTheStepThatOneEliminationMakes)
{
    CandidateGrid grid(Puzzle{});
    // r1c1 and r1c2 hold 1 and 2 only, but for a 3 left in r1c2.
    for (int digit = 3; digit <= 9; ++digit) {
        grid.eliminate(0, digit);
        if (digit != 3)
            grid.eliminate(1, digit);
    }
    // The 9 in rows 1 and 5 only in columns 4 and 6, but for r5c8.
    for (const int row : {0, 4}) {
        for (int column = 0; column < 9; ++column) {
            if (column != 3 && column != 5 && !(row == 4 && column == 7))
                grid.eliminate(row * 9 + column, 9);
        }
    }
    SearchContext context;
    ASSERT_FALSE(findNakedPair(grid, context));
    ASSERT_FALSE(findXWing(grid, context));
    grid.eliminate(1, 3);
    grid.eliminate(4 * 9 + 7, 9);
    const std::optional<Step> pair = findNakedPair(grid, context);
    const std::optional<Step> wing = findXWing(grid, context);
    ASSERT_TRUE(pair);
    ASSERT_TRUE(wing);
    expectSameStep(pair, findAnew(findNakedPair, grid), "naked pair");
    expectSameStep(wing, findAnew(findXWing, grid), "X-Wing");
}

} // namespace

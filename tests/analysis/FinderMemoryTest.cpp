#include "analysis/BasicFinders.h"
#include "analysis/Chains.h"
#include "analysis/Colouring.h"
#include "analysis/LogicalSolver.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Finder = std::optional<Step> (*)(const CandidateGrid &);
using RememberingFinder = std::optional<Step> (*)(const CandidateGrid &, FinderMemory &);

struct FinderPair
{
    const char *name;
    Finder fresh;
    RememberingFinder remembering;
};

const std::array<FinderPair, 16> Finders{{
    {"hidden single in a box", findHiddenSingleBox, findHiddenSingleBox},
    {"hidden single in a line", findHiddenSingleLine, findHiddenSingleLine},
    {"direct hidden pair", findDirectHiddenPair, findDirectHiddenPair},
    {"direct hidden triple", findDirectHiddenTriple, findDirectHiddenTriple},
    {"naked pair", findNakedPair, findNakedPair},
    {"hidden pair", findHiddenPair, findHiddenPair},
    {"naked triple", findNakedTriple, findNakedTriple},
    {"hidden triple", findHiddenTriple, findHiddenTriple},
    {"naked quad", findNakedQuad, findNakedQuad},
    {"hidden quad", findHiddenQuad, findHiddenQuad},
    {"X-Wing", findXWing, findXWing},
    {"swordfish", findSwordfish, findSwordfish},
    {"jellyfish", findJellyfish, findJellyfish},
    {"skyscraper", findSkyscraper, findSkyscraper},
    {"2-string kite", findTwoStringKite, findTwoStringKite},
    {"simple colouring", findSimpleColouring, findSimpleColouring},
}};

void expectSameStep(const std::optional<Step> &remembered, const std::optional<Step> &fresh, const char *name)
{
    ASSERT_EQ(remembered.has_value(), fresh.has_value()) << name;
    if (!fresh)
        return;
    EXPECT_EQ(remembered->technique, fresh->technique) << name;
    EXPECT_EQ(remembered->rating, fresh->rating) << name;
    EXPECT_EQ(remembered->placements, fresh->placements) << name;
    EXPECT_EQ(remembered->eliminations, fresh->eliminations) << name;
    EXPECT_EQ(remembered->cells, fresh->cells) << name;
    EXPECT_EQ(remembered->units, fresh->units) << name;
    EXPECT_EQ(remembered->digits, fresh->digits) << name;
}

// Calls check(grid, memory) on every grid along the logical solutions of the
// first 40 sample puzzles, before each step, with one memory per puzzle.
template <typename Memory, typename Check> void alongSolutions(Check &&check)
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
        Memory memory{};
        for (const Step &step : solution.steps) {
            check(grid, memory);
            for (const CellDigit &removed : step.eliminations)
                grid.eliminate(removed.cell, removed.digit);
            for (const CellDigit &placed : step.placements)
                grid.place(placed.cell, placed.digit);
        }
    }
    EXPECT_EQ(puzzles, 40);
}

// A memory that missed a change would keep a unit or digit that now holds a
// step for one that holds nothing. Along the logical solutions of puzzles,
// after every step, each finder with the memory it kept so far must give
// what it gives without one.
TEST(FinderMemory, givesAlongASolutionWhatAFreshSearchGives)
{
    alongSolutions<std::array<FinderMemory, Finders.size()>>([](const CandidateGrid &grid, auto &memories) {
        for (std::size_t i = 0; i < Finders.size(); ++i)
            expectSameStep(
                Finders[i].remembering(grid, memories[i]), Finders[i].fresh(grid), Finders[i].name);
    });
}

// The X-chain finder remembers up to which length each digit holds no chain
// and no loop. Asked along the solutions with bounds that rise and fall, as
// the solver asks it, it must give what a search without memory gives.
TEST(FinderMemory, xChainsAtEveryBoundAreWhatAFreshSearchGives)
{
    alongSolutions<FinderMemory>([](const CandidateGrid &grid, FinderMemory &memory) {
        for (const int ratedBelow : {66, INT_MAX, 67, 70}) {
            const std::optional<Step> remembered = findXChain(grid, ratedBelow, memory);
            const std::optional<Step> fresh = findXChain(grid, ratedBelow);
            expectSameStep(remembered, fresh, "X-chain");
            if (remembered && fresh) {
                EXPECT_EQ(remembered->chain, fresh->chain);
            }
        }
    });
}

// One candidate removed turns a unit that held nothing into one with a naked
// pair, and a digit without an X-Wing into one with it: the memory of the
// first search must not hide them from the second.
TEST(FinderMemory, seesTheStepThatOneEliminationMakes)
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
    FinderMemory pairMemory;
    FinderMemory wingMemory;
    ASSERT_FALSE(findNakedPair(grid, pairMemory));
    ASSERT_FALSE(findXWing(grid, wingMemory));
    grid.eliminate(1, 3);
    grid.eliminate(4 * 9 + 7, 9);
    const std::optional<Step> pair = findNakedPair(grid, pairMemory);
    const std::optional<Step> wing = findXWing(grid, wingMemory);
    ASSERT_TRUE(pair);
    ASSERT_TRUE(wing);
    expectSameStep(pair, findNakedPair(grid), "naked pair");
    expectSameStep(wing, findXWing(grid), "X-Wing");
}

} // namespace

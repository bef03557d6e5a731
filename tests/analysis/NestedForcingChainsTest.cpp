// Dynamic forcing chains with techniques and chains inside them: the
// ratings of the scale's reference rater, the steps of a search that kept
// what it followed from grid to grid, and the bound of their work.
#include "BasicSteps.h"
#include "SolutionText.h"

#include "analysis/LogicalSolver.h"
#include "analysis/StepText.h"
#include "analysis/TechniqueTable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

namespace {

struct NestedCase
{
    const char *name;
    const char *puzzle;
    int tenths;
    Technique hardest;
};

void PrintTo(const NestedCase &c, std::ostream *os)
{
    *os << c.name;
}

class NestedRating : public testing::TestWithParam<NestedCase>
{ };

// Each level comes only where the one below finds nothing, and its steps
// rate by their complexity with that of each inner chain they rest on.
TEST_P(NestedRating, isTheScales)
{
    const NestedCase &c = GetParam();
    const Rating rating = ratePuzzle(*parsePuzzleLine(c.puzzle));
    EXPECT_FALSE(rating.needsTrialAndError);
    EXPECT_EQ(rating.tenths, c.tenths);
    EXPECT_EQ(techniqueName(rating.hardest), std::string(techniqueName(c.hardest)));
}

INSTANTIATE_TEST_SUITE_P(Cases, NestedRating,
    testing::Values(
        // Pointing, claiming, pairs and X-wings inside the chains.
        NestedCase{"cellChainWithBasicTechniques",
            "....5.7....71.9...68..7......1.6.85.5....3...7.8.1.9....6.9.1...4.....9.........2", 96,
            Technique::DynamicForcingChainPlus},
        NestedCase{"contradictionWithBasicTechniques",
            "...4.67....7..........7..512..8...9...194.6...9........3.......8....3..2..6.1.5..", 99,
            Technique::DynamicForcingChainPlus},
        // Forcing chains and loops of the static links inside them.
        NestedCase{"contradictionWithForcingChains",
            "1.....7....71.9...68..7......1.9.8...4.2....5..5....2...8.6.9..5....3.4.........3", 103,
            Technique::NestedForcingChain},
        NestedCase{"unitChainWithForcingChains",
            "......7....71.9...68..7......1.6.8...6.....42.....2.....6.951..54......3.1.3...5.", 105,
            Technique::NestedForcingChain},
        NestedCase{"withForcingChainsAfterManySteps",
            "3...897...4.1...3........9..6.......8...94..7..2............8.....5.24..4...38.7.", 107,
            Technique::NestedForcingChain},
        // Cell and unit forcing chains of the static links too.
        NestedCase{"contradictionWithMultipleForcingChains",
            "1....67...57.8......6.....4...9...4.....2...8.1...36..3.......25...9......1..75..", 110,
            Technique::NestedMultipleForcingChain},
        NestedCase{"withMultipleForcingChains",
            ".2...6..9..71........23..1....5..3..5...7.....8...2..6.....4...6.8.....4.4....92.", 111,
            Technique::NestedMultipleForcingChain},
        // Dynamic forcing chains inside them.
        NestedCase{"cellChainWithDynamicForcingChains",
            ".23.....94.....1...9..3..4.2..81...4.....78..9...4...23...9...1.6..........5.....", 114,
            Technique::NestedDynamicForcingChain}),
    [](const auto &info) { return std::string(info.param.name); });

// A puzzle whose nested chains need more work than a rating is given.
const char BeyondTheBound[]
    = "....5.7..4....9.3..8.2..........5.4.3...4.9.....6....15...7..9..68........1.....2";

// Past the bound the puzzle ends in trial and error above the scale; the
// next rating on the thread, whose search takes over what the bounded one
// kept, is what it is on a thread of its own.
TEST(NestedForcingChains, beyondTheirBoundEndInTrialAndErrorAndLeaveTheNextRatingRight)
{
    const Puzzle next = *parsePuzzleLine(
        ".2...6..9..71........23..1....5..3..5...7.....8...2..6.....4...6.8.....4.4....92.");
    std::string alone;
    std::thread([&] { alone = solutionText(next); }).join();
    std::thread([&] {
        const Rating rating = ratePuzzle(*parsePuzzleLine(BeyondTheBound));
        EXPECT_TRUE(rating.needsTrialAndError);
        EXPECT_EQ(rating.tenths, TrialAndErrorRating);
        EXPECT_EQ(solutionText(next), alone);
    }).join();
}

// Along a logical solution the nested finders keep the closures of the
// assumptions from one grid to the next: at every grid where a nested level
// gives the step, each level up to it gives with the context kept so far
// the step it gives in a context of its own, and that step is true of the
// solution.
TEST(NestedForcingChains, keptFromGridToGridAreWhatAFreshSearchGives)
{
    const Puzzle puzzle = *parsePuzzleLine(
        "1....67...57.8......6.....4...9...4.....2...8.1...36..3.......25...9......1..75..");
    const Puzzle solution = *solveByBacktracking(puzzle);
    const LogicalSolution logical = solveLogically(puzzle);
    const Technique levels[] = {Technique::DynamicForcingChainPlus, Technique::NestedForcingChain,
        Technique::NestedMultipleForcingChain};
    CandidateGrid grid(puzzle);
    SearchContext context;
    int compared = 0;
    for (const Step &step : logical.steps) {
        for (const Technique level : levels) {
            if (techniqueRow(step.technique).group < techniqueRow(level).group)
                break;
            const Finder find = techniqueRow(level).finder;
            const std::optional<Step> kept = find(grid, context);
            const std::optional<Step> fresh = findAnew(find, grid);
            ASSERT_EQ(kept.has_value(), fresh.has_value()) << techniqueName(level);
            if (!fresh)
                continue;
            ++compared;
            EXPECT_EQ(explainLine(1, *kept), explainLine(1, *fresh));
            for (const CellDigit &placed : fresh->placements)
                EXPECT_EQ(solution[placed.cell], placed.digit) << explainLine(1, *fresh);
            for (const CellDigit &gone : fresh->eliminations)
                EXPECT_NE(solution[gone.cell], gone.digit) << explainLine(1, *fresh);
        }
        apply(step, grid);
    }
    EXPECT_GT(compared, 3);
}

} // namespace

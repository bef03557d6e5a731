// Ratings of puzzles on the community's scale, as its reference rater gives
// them: each case is a puzzle where a choice of the solver once differed
// from the scale's.

#include "analysis/LogicalSolver.h"
#include "analysis/Technique.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ScaleCase
{
    const char *name;
    const char *puzzle;
    int tenths;
    Technique hardest;
};

void PrintTo(const ScaleCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScaleRating : public testing::TestWithParam<ScaleCase>
{ };

TEST_P(ScaleRating, isTheScales)
{
    const ScaleCase &c = GetParam();
    const Rating rating = ratePuzzle(*parsePuzzleLine(c.puzzle));
    EXPECT_EQ(rating.tenths, c.tenths);
    EXPECT_EQ(techniqueName(rating.hardest), std::string(techniqueName(c.hardest)));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleRating,
    testing::Values(
        // The direct hidden pair and triple place their singles without
        // their eliminations, so that the naked pair is still needed.
        ScaleCase{"directStepsKeepTheirEliminationsOut",
            "...........7.1.3.....8..46.9...687............3.7..1496..3....4.5......378.19.6..", 30,
            Technique::NakedPair},
        // A unique loop of six cells, where a skyscraper was found at 6.6.
        ScaleCase{"uniqueLoopOfSixCells",
            "..3...49..6..........2..56.1...7.........9.275...61.39.92.5......46.7......1.....", 46,
            Technique::UniqueLoopType2},
        // The bidirectional cycle of both kinds of link of 7.0 that the scale
        // takes, where a W-Wing was found at 7.1.
        ScaleCase{"cycleWithLinksInCellsAndUnits",
            "5..31..87.....5.3...84.......3..8..1.8..9..2.2..7..8.......42...5.1.....71..62..9", 70,
            Technique::AlternatingInferenceChain},
        // The scale's forcing chains decide one candidate a step, in its
        // order: the grid it leads to needs a chain of 7.3, where 7.2 was
        // given.
        ScaleCase{"forcingChainDecidesOneCandidate",
            ".3..2..64..6.1.....52...7....7.84...3....1.4..1.....26..4..2......8....3.2......5", 73,
            Technique::AlternatingInferenceChain},
        // An assumption of a Nishio chain makes its peers false box, row,
        // then column, and a false candidate looks for a last place in its
        // box before its row and column: the first contradiction in that
        // order is the step's, where 7.7 was given.
        ScaleCase{"nishioChainFollowsUnitsInTheScalesOrder",
            "........1.....2.....3.4..5......6..7..4.....2.8.7........1..43.2...7....6........", 78,
            Technique::NishioForcingChain},
        // The scale's dynamic chain of the 6s of c7 (8.8): a branch that
        // meets a contradiction still leads to what it reached before it,
        // and so one of the branches here; 8.9 was given.
        ScaleCase{"dynamicUnitChainWithAContradictoryBranch",
            ".3.56...7....4.....59..81......7.8......9.4...2...6.7.3.......1.189.3.....7..5...", 88,
            Technique::DynamicForcingChain}),
    [](const testing::TestParamInfo<ScaleCase> &info) { return std::string(info.param.name); });

} // namespace

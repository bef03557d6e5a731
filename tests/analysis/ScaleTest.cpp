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
            Technique::UniqueLoopType2}),
    [](const testing::TestParamInfo<ScaleCase> &info) { return std::string(info.param.name); });

} // namespace

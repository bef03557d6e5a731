#include "ChainReplay.h"
#include "analysis/LogicalSolver.h"
#include "analysis/StepText.h"
#include "analysis/TechniqueTable.h"
#include "puzzle/Puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The texts of forcing chains, followed as a person follows them (see
// ChainReplay.h): each link rests on the grid and on what the text showed
// before it.

namespace {

// Its 27th step, a dynamic unit forcing chain, makes (6)r7c9 true as the last
// candidate of its cell once (5)r7c9 goes, 9 having left the cell before.
constexpr const char *StepTwentySevenPuzzle
    = "........2.......38...1.79...87.42...94.......1..8.3...2.1..4.8.4...8...3.6.3.14..";

std::vector<Step> stepsOf(const char *line)
{
    const std::optional<Puzzle> puzzle = parsePuzzleLine(line);
    return puzzle ? solveLogically(*puzzle).steps : std::vector<Step>{};
}

constexpr std::uint8_t cellAt(int row, int column)
{
    return static_cast<std::uint8_t>((row - 1) * 9 + column - 1);
}

TEST(ForcingChainText, showsTheWayToWhatALinkRestsOnBeforeIt)
{
    const std::vector<Step> steps = stepsOf(StepTwentySevenPuzzle);
    ASSERT_GE(steps.size(), 27u);
    const Step &step = steps[26];
    ASSERT_EQ(step.technique, Technique::DynamicForcingChain);
    // (6)r7c9 comes after the way to (9)r7c9 false, from (9)r4c4, which the
    // branch showed false before.
    const ChainNode six{cellAt(7, 9), 6, true, false, 0};
    const auto at = std::find(step.chain.begin(), step.chain.end(), six);
    ASSERT_NE(at, step.chain.end());
    ASSERT_GE(at - step.chain.begin(), 3);
    const std::vector<ChainNode> way(at - 3, at);
    EXPECT_EQ(way,
        (std::vector<ChainNode>{{cellAt(4, 4), 9, false, true, 1}, {cellAt(7, 4), 9, true, false, 1},
            {cellAt(7, 9), 9, false, false, 1}}));
    EXPECT_EQ(explainLine(27, step),
        "27. Dynamic Forcing Chain (8.9): (9)r4c8-(9)r4c4=(5)r4c4-(5)r5c6[(5)r4c4-(5)r5c4]=(5)r5c9-(5)r7c9"
        "[(9)r4c4=(9)r7c4-(9)r7c9]=(6)r7c9-(6)r6c9; (9)r6c8-(4)r6c8=(4)r6c9-(6)r6c9; (9)r6c9-(6)r6c9 => "
        "r6c9<>6");
}

TEST(ForcingChainText, closesEachWayBeforeWhatItLeadsToOrTheNextWay)
{
    Step step;
    step.technique = Technique::DynamicForcingChain;
    step.chainKind = ChainKind::Forcing;
    step.chain = {{0, 1, true, true, 0}, {1, 2, false, false, 0}, {2, 3, false, true, 1},
        {3, 4, true, false, 1}, {4, 5, false, true, 2}, {5, 6, true, false, 2}, {6, 7, false, false, 1},
        {7, 8, true, true, 1}, {8, 9, false, false, 1}, {9, 1, true, false, 0}, {10, 2, false, true, 0},
        {11, 3, true, true, 1}, {12, 4, false, false, 1}, {13, 5, true, false, 0}};
    EXPECT_EQ(chainText(step),
        "(1)r1c1-(2)r1c2[(3)r1c3=(4)r1c4[(5)r1c5=(6)r1c6]-(7)r1c7][(8)r1c8-(9)r1c9]=(1)r2c1; "
        "(2)r2c2[(3)r2c3-(4)r2c4]=(5)r2c5");
}

struct Explanation
{
    const char *name;
    const char *line;
};

void PrintTo(const Explanation &c, std::ostream *os)
{
    *os << c.name;
}

class FollowedExplanation : public testing::TestWithParam<Explanation>
{ };

// Puzzles whose dynamic chains rest on candidates that other candidates
// took out, ways inside ways among them. The candidates that a technique
// followed inside a nested chain takes out are counted apart (innerLinks):
// the text shows what they rest on but not the technique.
TEST_P(FollowedExplanation, everyForcingChainLinkRestsOnWhatTheTextShowed)
{
    const std::vector<Step> steps = stepsOf(GetParam().line);
    ASSERT_FALSE(steps.empty());
    ChainReplay replay(GetParam().line);
    int chains = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The nested chains rest on techniques and chains followed inside
        // their assumptions, which the replay does not know.
        if (techniqueRow(steps[i].technique).group > TechniqueGroup::DynamicForcingChains)
            break;
        const std::string line = explainLine(static_cast<int>(i) + 1, steps[i]);
        const ChainReplay::StepFindings findings = replay.checkLine(line);
        chains += findings.forcing ? 1 : 0;
        EXPECT_TRUE(findings.faults.empty()) << line << "\n" << findings.faults.front();
    }
    EXPECT_GT(chains, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowedExplanation,
    testing::Values(Explanation{"aDynamicUnitChainAmongChains", StepTwentySevenPuzzle},
        Explanation{"waysTwoDeep",
            "98.76....75...96....6......5.89..4...3..4......753.8....56..7.......2.4........61"},
        Explanation{"waysThreeDeep",
            ".....1..2..1....3..4..5.6.......2..7.5..8.9..7.43.......59..8...9.....6.4.8.6...."},
        Explanation{"twoDynamicChains",
            ".1......8.7...4..9..3.9.5....8.3...5.2....3.....4..6....6.8..5.2....1......7....."}),
    [](const testing::TestParamInfo<Explanation> &info) { return std::string(info.param.name); });

struct ReplayCase
{
    const char *name;
    // The steps before it, a forcing chain or an alternating one, and its effect.
    std::size_t before;
    bool forcing;
    const char *chain;
    const char *effect;
    std::vector<std::string> faults;
};

void PrintTo(const ReplayCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChainReplayTest : public testing::TestWithParam<ReplayCase>
{ };

// The checker itself, on the grids before steps 24 (an alternating inference
// chain) and 27: it finds what the texts of the chains leave out.
TEST_P(ChainReplayTest, findsWhatAPersonCannotFollow)
{
    const ReplayCase &c = GetParam();
    const std::vector<Step> steps = stepsOf(StepTwentySevenPuzzle);
    ASSERT_GE(steps.size(), 27u);
    ChainReplay replay(StepTwentySevenPuzzle);
    for (std::size_t i = 0; i < c.before; ++i)
        ASSERT_TRUE(replay.checkLine(explainLine(static_cast<int>(i) + 1, steps[i])).faults.empty());
    const ChainReplay::StepFindings findings = c.forcing ? replay.checkForcingChain(c.chain, c.effect)
                                                         : replay.checkAlternatingChain(c.chain, c.effect);
    EXPECT_EQ(findings.faults, c.faults);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChainReplayTest,
    testing::Values(
        ReplayCase{"eachReasonShown", 26, true,
            "(9)r4c8-(9)r4c4=(5)r4c4-(5)r5c6[(5)r4c4-(5)r5c4]=(5)r5c9-(5)r7c9[(9)r4c4=(9)r7c4-(9)r7c9]="
            "(6)r7c9-(6)r6c9; (9)r6c8-(4)r6c8=(4)r6c9-(6)r6c9; (9)r6c9-(6)r6c9",
            "r6c9<>6", {}},
        ReplayCase{"aCellsOtherCandidateNotShown", 26, true,
            "(9)r4c8-(9)r4c4=(5)r4c4-(5)r5c6[(5)r4c4-(5)r5c4]=(5)r5c9-(5)r7c9=(6)r7c9-(6)r6c9; "
            "(9)r6c8-(4)r6c8=(4)r6c9-(6)r6c9; (9)r6c9-(6)r6c9",
            "r6c9<>6", {"(5)r7c9=(6)r7c9 rests on (9)r7c9 false, which the text does not show before"}},
        ReplayCase{"aUnitsOtherPlaceNotShown", 26, true,
            "(9)r4c8-(9)r4c4=(5)r4c4-(5)r5c6=(5)r5c9-(5)r7c9[(9)r4c4=(9)r7c4-(9)r7c9]=(6)r7c9-(6)r6c9; "
            "(9)r6c8-(4)r6c8=(4)r6c9-(6)r6c9; (9)r6c9-(6)r6c9",
            "r6c9<>6", {"(5)r5c6=(5)r5c9 rests on (5)r5c4 false, which the text does not show before"}},
        ReplayCase{"aWayFromACandidateNotShown", 26, true,
            "(9)r4c8-(9)r4c4=(5)r4c4-(5)r5c6[(5)r6c5-(5)r5c4]=(5)r5c9-(5)r7c9[(9)r4c4=(9)r7c4-(9)r7c9]="
            "(6)r7c9-(6)r6c9; (9)r6c8-(4)r6c8=(4)r6c9-(6)r6c9; (9)r6c9-(6)r6c9",
            "r6c9<>6", {"a bracket begins at (5)r6c5, which the text does not show before"}},
        ReplayCase{"aPlaceOfTheUnitWithoutItsBranch", 26, true,
            "(9)r4c8-(9)r4c4=(5)r4c4-(5)r5c6[(5)r4c4-(5)r5c4]=(5)r5c9-(5)r7c9[(9)r4c4=(9)r7c4-(9)r7c9]="
            "(6)r7c9-(6)r6c9; (9)r6c8-(4)r6c8=(4)r6c9-(6)r6c9",
            "r6c9<>6", {"no branch gives r6c9<>6"}},
        ReplayCase{"anAlternatingChain", 23, false, "(6)r8c4=r8c6-(6=5)r5c6-(5=9)r4c4", "r8c4<>9", {}},
        ReplayCase{"aStrongLinkThatIsNone", 23, false, "(6)r8c4=r8c5-(6=5)r5c6-(5=9)r4c4", "r8c4<>9",
            {"(6)r8c4=(6)r8c5 is no strong link"}},
        ReplayCase{"aCandidateThatSeesOneEnd", 23, false, "(6)r8c4=r8c6-(6=5)r5c6-(5=9)r4c4", "r8c4<>5",
            {"the chain does not give r8c4<>5"}}),
    [](const testing::TestParamInfo<ReplayCase> &info) { return std::string(info.param.name); });

} // namespace

/*
 * Pins the solver's choice of step, technique by technique, to an exact line of text. Each
 * FirstUse is one case of a parameterised test: its puzzle is solved from the start, the step of
 * the given number is written out and compared with the expected line. The last test leaves the
 * solver aside: it thins out an empty grid by hand and calls two finders through findAnew, each
 * with a search context of its own. As steps are matched by number and wording, a change in the
 * order of techniques, in the choice among equal steps or in the notation shows here.
 */
#include "BasicSteps.h"

#include "analysis/BasicFinders.h"
#include "analysis/LogicalSolver.h"
#include "analysis/StepText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// For each technique, a puzzle whose logical solution meets it early: the
// step of that number is the technique's, found before anything harder and
// after nothing easier was left, and written as players write it.
struct FirstUse
{
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // characters that GoogleTest allows there: letters and digits, no spaces or hyphens.
    const char *name;
    // The 81 cells row by row, a dot for an empty one. The test dereferences the parsed puzzle at
    // once, so the text has to be one that parsePuzzleLine accepts.
    const char *puzzle;
    // Counted from 1, as in the printed solution, so it must be at least 1: the test reads element
    // step - 1. It depends on every step the solver takes before, and moves if an easier technique
    // finds more or fewer steps.
    int step;
    // The whole printed line, the number included, so it has to begin with the same number as
    // step. Cells and eliminations must stand in the order in which the solver reports them; the
    // same set in another order fails.
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup when it shows a parameter, so it has to stay
// in the namespace of FirstUse. Without it a failing case would be shown as the raw bytes of the
// struct, which are mostly pointers and tell a reader nothing.
void PrintTo(const FirstUse &c, std::ostream *os)
{
    *os << c.name;
}

// Needs no set-up of its own: a case shares nothing with the others but the code under test, and
// its data comes through GetParam.
class TechniqueInSolution : public testing::TestWithParam<FirstUse>
{ };

// Solves the puzzle to the end although one step is looked at, so the case also depends on the
// steps before it being the ones that were recorded. When a case fails, compare the earlier steps
// first: the technique may still be found, under another number.
TEST_P(TechniqueInSolution, solverTakesItWhereNothingEasierApplies)
{
    const FirstUse &use = GetParam();
    const LogicalSolution solution = solveLogically(*parsePuzzleLine(use.puzzle));
    // An assertion rather than an expectation, because the next line indexes the steps: a solution
    // that ends too early must stop the test here. The cast keeps the comparison between unsigned
    // values.
    ASSERT_GE(solution.steps.size(), static_cast<std::size_t>(use.step));
    // The number goes in twice, once for the text and once, less one, as the index. For the full
    // house, step 3 is steps[2] and its line begins with "3. ".
    EXPECT_EQ(explainLine(use.step, solution.steps[use.step - 1]), use.expected);
}

// In an expected line "=" after the arrow places a digit and "<>" removes one. The hidden single
// in a row can be followed by hand: in r9 the cells c4, c5, c6, c8 and c9 are empty, the 1 in r8c4
// bars the three of box 8 and the 1 in r6c9 bars c9, which leaves r9c8. A new case needs a puzzle
// in which the technique's step is the solver's own choice at that number. The lambda at the end
// turns the name field into the test's name.
INSTANTIATE_TEST_SUITE_P(Techniques, TechniqueInSolution,
    testing::Values(FirstUse{"fullHouse",
                        "..9....13....9.587..5.23.9.7...49....52.3....9.87.1.........4....358.....1.......",
                        3, "3. Full House (1.0): b3 => r3c7=6"},
        FirstUse{"hiddenSingleInABox",
            "....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..", 1,
            "1. Hidden Single in a box (1.2): 1 in b8 => r9c4=1"},
        FirstUse{"hiddenSingleInARow",
            "..........8.7...95..795.3.8...819......2.7.......3...1.....6.2.6.91...3.752...6..", 1,
            "1. Hidden Single in a row (1.5): 1 in r9 => r9c8=1"},
        FirstUse{"hiddenSingleInAColumn",
            ".7.13.92.....791.......2.4.6....3.1......54.2.2571...951...7.........2..4..6.....", 1,
            "1. Hidden Single in a column (1.5): 2 in c1 => r2c1=2"},
        FirstUse{"directPointing",
            "87.........53.6..1...2.9...68.......7..1..84....9.......1..42.52.....43..........", 1,
            "1. Direct Pointing (1.7): 8 in b2, c5 => r6c6=8"},
        FirstUse{"directHiddenPair",
            ".2...9..5..6..524..5..1.7...6....9.72..7...5..73....126......34.9............6...", 1,
            "1. Direct Hidden Pair (2.0): 2,7 in r8c8, r9c8 => r9c9=9"},
        FirstUse{"nakedSingle",
            "...2.13...7.....9.5........4...9..8.8.....1.....3..2..9...7..5...16..............", 1,
            "1. Naked Single (2.3): r1c1=6"},
        FirstUse{"directHiddenTriple",
            ".2..5...9..618..73............5....8...938....1.....6...1....2......4....973..4..", 1,
            "1. Direct Hidden Triple (2.5): 3,8,9 in r6c1, r6c3, r6c7 => r6c9=5"},
        FirstUse{"pointing",
            "12......9.5..9.2.3........4.3.........18.........246......67.5...2.41.7.9........", 1,
            "1. Pointing (2.6): 5 in b3, c7 => r4c7<>5, r5c7<>5"},
        FirstUse{"claiming",
            "..6..3....97..513..2..91.8........7.6.........41.....9...5..8.....3.47....4.16..5", 1,
            "1. Claiming (2.8): 8 in c6, b5 => r4c4<>8, r4c5<>8, r5c4<>8, r5c5<>8, r6c4<>8, r6c5<>8"},
        FirstUse{"nakedPair",
            ".....9.8.8..3....2.675.......27..6...3..45.1.....1...5..1....9...5..71..49.......", 2,
            "2. Naked Pair (3.0): 3,4 in r3c8, r4c8 => r2c8<>4, r6c8<>3, r6c8<>4, r8c8<>3, r8c8<>4, r9c8<>3"},
        FirstUse{"xWing", "9..7..3...5..2..1...7.....93..6..7...6..5..3...2..8..61..4..6...4..6..8...6..3..4",
            2, "2. X-Wing (3.2): 7 in r5, r8, c1, c6 => r6c1<>7, r9c1<>7, r7c6<>7"},
        FirstUse{"hiddenPair",
            "...58......7...6..3..6.42..97..2.5.3..1.5..4.5.....7..4.59...2........6.....1.3..", 1,
            "1. Hidden Pair (3.4): 2,6 in r5c9, r6c9 => r5c9<>8, r5c9<>9, r6c9<>1, r6c9<>8, r6c9<>9"},
        FirstUse{"nakedTriple",
            "....1..594...5.8...5.7........59..8..1.2.3....34........38...........6.7.729...1.", 2,
            "2. Naked Triple (3.6): 2,6,7 in r4c1, r4c2, r4c3 => r5c1<>6, r5c1<>7, r5c3<>6, r5c3<>7, "
            "r6c1<>2, "
            "r6c1<>6, r6c1<>7"},
        FirstUse{"swordfish",
            "...3..5...5..1..3...7..4..12.....4...6..9......1..6..28..7..2...9..8..5...5..9..7", 2,
            "2. Swordfish (3.8): 2 in c2, c5, c8, r1, r3, r9 => r1c3<>2, r1c6<>2, r3c4<>2, r9c4<>2"},
        FirstUse{"hiddenTriple",
            ".4.7...6...39............57.......3.2...8.....19...57.6...4.....5.1......2...6.84", 2,
            "2. Hidden Triple (4.0): 1,7,9 in r4c5, r4c6, r5c6 => r4c5<>2, r4c5<>5, r4c5<>6, r4c6<>2, "
            "r4c6<>4, "
            "r4c6<>5, r5c6<>3, r5c6<>4, r5c6<>5"},
        FirstUse{"xyWing",
            ".2.........6..4.7.1...8.69........2.5..........91.7.56.....6...781..95....5.1...3", 4,
            "4. XY-Wing (4.2): 2,4,8 in r9c8, r8c9, r9c6 => r8c4<>2, r8c5<>2, r9c7<>2"},
        FirstUse{"xyzWing",
            "1..5..2.7.5.2....6....7.8......3.98.5....9..3..9....1.3...86...4..9......9..4..68", 4,
            "4. XYZ-Wing (4.4): 1,2,7 in r7c2, r9c1, r7c4 => r7c3<>7"},
        FirstUse{"uniqueRectangleType3Hidden",
            "1.....4..8....9.25......8.3..1..253.........2.....86...62.139..5.9....6.....6..54", 16,
            "16. Unique Rectangle Type 3 (4.5): 2,8 in r8c4, r8c5, r1c5, r1c4, r1c2 => r1c2<>3, r1c2<>9"},
        FirstUse{"uniqueLoopType1",
            "........1......23.....14........5..6.23......7.8.........3..8...5......46..8.....", 39,
            "39. Unique Loop Type 1 (4.6): 1,4 in r2c1, r2c2, r7c2, r7c3, r4c3, r4c1 => r7c3<>1, r7c3<>4"},
        FirstUse{"uniqueLoopType2",
            "......2........4.5.73.5.....15..7..6.473....962..1.....9..3..52...5...64....6.3..", 32,
            "32. Unique Loop Type 2 (4.6): 1,2 in r3c4, r3c6, r8c6, r8c1, r9c1, r9c4 => r3c1<>4"},
        FirstUse{"uniqueLoopType3",
            "...4..5..6...12.3....89.......1.42..9..36..1..........58....42..3..8...1...2.9..3", 30,
            "30. Unique Loop Type 3 (4.6): 2,4 in r5c2, r5c3, r8c3, r8c1, r3c1, r3c2, r3c9 => r3c9<>6"},
        FirstUse{"uniqueLoopType4",
            ".53.......765......8...1.69..1.....8....562.....2.4....3.8..7....79...8.........1", 23,
            "23. Unique Loop Type 4 (4.6): 3,7 in r3c4, r3c5, r9c5, r9c6, r4c6, r4c4 => r9c5<>3, r9c6<>3"},
        FirstUse{"bugType2",
            "...1....41...8...245.3...6.2..4..81.....5.....19..8..5.8...3.965...4...33....6...", 35,
            "35. BUG Type 2 (5.7): 2 in r1c3, r7c3, r9c5 => r9c3<>2"},
        FirstUse{"bugType3",
            "..29..1.49....7....1...3.72.8..64.....4.7..633.1..92..6.8......1.......9.........", 35,
            "35. BUG Type 3 (5.9): 2,6,8 in r9c7, r9c8, r7c8, r8c8, r9c9 => r8c7<>6"},
        FirstUse{"bugType4",
            "..2............1...6.1..34.9....46..68..3.5...5...29....8.5..6..4..21..3...3...9.", 37,
            "37. BUG Type 4 (5.7): 6,7,8 in r3c5, r9c5 => r3c5<>9, r9c5<>8"},
        // The two cells, then the cells of two candidates that see both and
        // leave no pair of digits with a 9 in r7c1.
        FirstUse{"alignedPairExclusion",
            "........1.......23..4..5.......16..7.2.......51...8......2.......7.3....8.....6..", 32,
            "32. Aligned Pair Exclusion (6.2): 1,4,6,9 in r7c1, r8c1, r9c2, r1c1, r2c1 => r7c1<>9"},
        FirstUse{"nakedQuad",
            ".2.4....94..189.......62.5......63..3..94.5.......8.1..........8.2..4...964.....7", 4,
            "4. Naked Quad (5.0): 1,3,5,7 in r7c1, r7c2, r7c3, r7c6 => r7c4<>3, r7c4<>7, r7c5<>1, r7c5<>3, "
            "r7c5<>7, r7c7<>1, r7c8<>3, r7c9<>1, r7c9<>3, r7c9<>5"},
        FirstUse{"jellyfish",
            "..........324.56.......7....279..4.3..9....68..3.782...4..2.3...9...4......8539.4", 18,
            "18. Jellyfish (5.2): 1 in r2, r5, r6, r9, c1, c2, c8, c9 => r1c1<>1, r3c1<>1, r7c1<>1, r1c2<>1, "
            "r3c2<>1, r7c8<>1, r1c9<>1, r3c9<>1, r7c9<>1, r8c9<>1"},
        FirstUse{"hiddenQuad",
            "3.81..5..52.....7.7.62..3.4.5....1.64...3.2..............4.87.......2.151...67.2.", 14,
            "14. Hidden Quad (5.4): 1,2,4,5 in r6c3, r6c5, r6c6, r6c8 => r6c3<>3, r6c3<>7, r6c5<>8, r6c6<>6, "
            "r6c6<>9, r6c8<>3, r6c8<>8, r6c8<>9"},
        FirstUse{"skyscraper",
            "..34........7...3.7....15.62....8..7...94..........9..6.....25.8.53.2..1...6....8", 4,
            "4. Skyscraper (6.6): 3 in r4c7, r4c2, r7c2, r7c9 => r5c9<>3"},
        FirstUse{"twoStringKite",
            "....6.4..5.83......9.........1....873...5.2.......3.4..6.5........84..7.2....6..9", 7,
            "7. 2-String Kite (6.6): 4 in r4c1, r3c1, r2c2, r2c6 => r4c6<>4"},
        FirstUse{"simpleColouring",
            "....7...8.1....9.6...........9.2..5.2.....86.7.1.9.2.3..826.19.52..39.....6..5..2", 11,
            "11. Simple Colouring (6.6): 7 in r3c9, r8c9, r8c3, r7c2 => r3c2<>7"},
        FirstUse{"xChain",
            "..1.......6......73...6.89.8....93...3.4..2..2..8.5......1....4.2..4.........8526", 6,
            "6. X-Chain (6.7): (3)r1c9=r8c9-(3)r7c8=r7c3-(3)r9c3=r9c4 => r1c4<>3"},
        FirstUse{"xChainLoop",
            "8.7..46...3..6.9.....7....3.69.....55....973...3.2....7.1..6......51...........2.", 10,
            "10. X-Chain (6.5): (2)r3c7=r4c7-(2)r4c1=r2c1-(2)r1c2=r1c9-(2)r3c7 => r3c2<>2, r3c3<>2"},
        FirstUse{"xChainPlacement",
            ".2....5938..5..46.94..6...8..2.3.....6..8.73.7..2.........4.38..7....6..........5", 9,
            "9. X-Chain (6.6): (7)r1c5=r3c6-(7)r3c8=r9c8-(7)r9c5=r1c5 => r1c5=7"},
        FirstUse{"xyChain",
            ".......2.......8...15.6.3..1.2.9.5....9.....44...5......45...7....8.6.1..3...2.5.", 18,
            "18. XY-Chain (7.2): (6=4)r2c8-(4=9)r3c8-(9=7)r3c9-(7=6)r4c9 => r1c9<>6"},
        FirstUse{"xyChainLoop",
            "......52....3.1..4.4..57.8.286................3.8..91...1....5..9.7..16..5.....7.", 16,
            "16. XY-Chain (6.7): (1=7)r5c2-(7=2)r2c2-(2=9)r3c3-(9=6)r3c1-(6=1)r1c2-(1)r5c2 => r1c1<>6, "
            "r1c1<>9, r1c3<>9, r2c3<>2, r3c4<>9, r7c2<>7"},
        FirstUse{"wWing", "..2......1..49.2.5.4.....9..8...14....63....75......6.6...8.3.....7..1.63......5.",
            7, "7. W-Wing (7.1): 2,4 in r5c5, r5c1, r8c1, r8c8 => r5c8<>2"},
        FirstUse{"alternatingInferenceChain",
            ".6...75.9....43.......5......3...48.....6...5.12....6..9..72..44......2...8...1..", 4,
            "4. Alternating Inference Chain (7.2): (1)r4c9=r5c8-(1=8)r5c6-(8=3)r6c5-(3=7)r6c9 => r4c9<>7"},
        FirstUse{"alternatingInferenceChainLoop",
            "..............1..2.34....5.......3.6.7....84.1....2.......3.......48....6.......5", 11,
            "11. Alternating Inference Chain (7.1): "
            "(4)r1c9=r7c9-(8)r7c9=r3c9-(8)r3c6=r4c6-(4)r4c6=r1c6-(4)r1c9 => r3c1<>8, r3c4<>8"},
        FirstUse{"alternatingInferenceChainPlacement",
            ".63241.9..14.......7..9.4...8..74.2...7.2.6...9.86..7...8.3..1.......84..4.71823.", 12,
            "12. Alternating Inference Chain (7.2): "
            "(4)r5c1=r6c1-(2)r6c1=r3c1-(8)r3c1=r1c1-(8)r1c9=r5c9-(4)r5c9=r5c1 => r5c1=4"},
        // The third cell, r1c5, is one of the excluding cells of the first
        // two.
        FirstUse{"alignedTripleExclusion",
            "..............1..2.34....5.....5..3.1....2...67....8.....8.....2.......17...3....", 35,
            "35. Aligned Triple Exclusion (7.5): 6,7,8,9 in r1c4, r3c1, r1c5, r3c4, r3c6 => r1c4<>6, "
            "r1c4<>7"},
        // Of dynamic chains as complex, as on the scale, a double before a
        // cell's, a cell's before a unit's, and a unit's, met at the first of
        // its places cell by cell, before a contradiction: here the 8s of b1
        // rather than the contradiction that r3c1=5 leads to.
        FirstUse{"dynamicUnitChainBeforeAContradiction",
            "..6.9.21.....2.3.......4.964.9..3.7...2...8...5.9..4.119.8.......4.3.....68.5.9..", 23,
            "23. Dynamic Forcing Chain (9.0): "
            "(8)r1c1-(8)r1c6=(8)r6c6-(2)r6c6=(2)r4c4-(2)r4c9=(5)r4c9-(5)r1c9[(8)r1c6=(7)r1c6-(7)r1c9]=(4)"
            "r1c9-"
            "(4)r1c2[(7)r1c6-(7)r1c2]=(3)r1c2-(3)r3c2; (8)r3c1-(2)r3c1=(2)r3c2-(3)r3c2; (8)r3c2-(3)r3c2 => "
            "r3c2<>3"},
        // Of the cell's conclusions as complex, as on the scale, the first
        // that its first digit's branch reached: r6c5 before r1c5.
        FirstUse{"dynamicCellChainTakesTheFirstConclusionReached",
            ".6....83..25....1.....16.....7.6....8..4.57.3.......8...2...19..5...8...4....7...", 9,
            "9. Dynamic Forcing Chain (8.8): "
            "(3)r7c6-(3)r9c5[(3)r7c6-(3)r7c5][(3)r7c6-(3)r8c5]=(3)r6c5-(2)r6c5; "
            "(4)r7c6-(4)r8c5[(4)r7c6-(4)r7c5]=(4)r1c5-(7)r1c5=(7)r6c5-(2)r6c5 => r6c5<>2"}),
    [](const testing::TestParamInfo<FirstUse> &info) { return std::string(info.param.name); });

// Direct claiming never comes first in a solution: where a line's places for
// a digit lie in one box and leave a hidden single in a parallel line, the
// third box of the band points at the third line and leaves a hidden single
// first (a direct pointing). So it is shown on pencil marks: in row 1 the 1
// can go only in r1c1 and r1c2, in row 2 only in r2c1 and r2c5.
TEST(DirectClaiming, placesTheHiddenSingleThatItsEliminationsLeave)
{
    // A value-initialised puzzle has 0 in every cell and so no givens: the only candidates missing
    // are those that the loops below take away. Cells count from 0 row by row, so row 1 is 0 to 8
    // and row 2 is 9 to 17.
    CandidateGrid grid(Puzzle{});
    // Starts at 2, so cells 0 and 1 keep their 1: both lie in box 1, which is what lets row 1
    // claim the digit there.
    for (int column = 2; column < 9; ++column)
        grid.eliminate(column, 1);
    // Starts at 1 to leave r2c1 its 1. That place lies in box 1 and is the one the claiming has to
    // remove.
    for (int column = 1; column < 9; ++column) {
        // Column index 4 is cell 13, r2c5, the place that must remain for the hidden single. It
        // lies in box 2, out of reach of the claiming itself.
        if (column != 4)
            grid.eliminate(9 + column, 1);
    }
    // Row 1 has its 1 in box 1, so the rest of that box loses it, r2c1 included. Row 2 then has
    // r2c5 alone, and the finder reports that placement in the same step.
    const std::optional<Step> step = findAnew(findDirectClaiming, grid);
    // Stops the test when nothing was found, as the next line dereferences the step.
    ASSERT_TRUE(step);
    // Only the pattern and the effect are compared here, without the number, name and rating of a
    // solution's line. The row and box named are those of the claiming, not of the single that
    // follows.
    EXPECT_EQ(describeStep(*step), "1 in r1, b1 => r2c5=1");
    // And, as always with a direct claiming, a direct pointing is there too.
    EXPECT_TRUE(findAnew(findDirectPointing, grid));
}

} // namespace

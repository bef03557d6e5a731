/*
 * Runs nextHint on fixed boards and compares the hint's kind, wording and cells with tables of
 * expected values. One table starts from the digits and a mask of givens, the other from candidate
 * marks out of which some digits are taken first. Cells are indices, row by row from 0 at r1c1 to
 * 80 at r9c9, while the sentences count rows and columns from 1. Separate tests cover translation,
 * stopping, and a second hint after the first one's eliminations were made.
 */
#include "analysis/Hint.h"
#include "analysis/StepText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stop_token>
#include <string>

namespace {

// One solution; its first step is a hidden single.
const char Easy[] = "....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..";

struct HintCase
{
    const char *name;
    const char *board;
    // The digits of board that are the puzzle's own ('x'); "" for all.
    const char *givens;
    Hint::Kind kind;
    const char *text;
    // Compared as a vector, so the order counts too: the unit's cells for a hidden single, the
    // pattern's for a direct pair, the cells at fault for a wrong digit or a clash.
    std::vector<std::uint8_t> cells;
    // The hint with its conclusion first; nullptr where it is text.
    const char *headline = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HintCase.
void PrintTo(const HintCase &c, std::ostream *os)
{
    *os << c.name;
}

class NextHintTest : public ::testing::TestWithParam<HintCase>
{ };

// An 'x' makes a given only where board has a digit as well. The check for an empty givens comes
// before the index into it, which would otherwise read past its end.
TEST_P(NextHintTest, findsTheNextPlacementOrWhatStandsInItsWay)
{
    const HintCase &c = GetParam();
    const Puzzle board = *parsePuzzleLine(c.board);
    GivenCells givens{};
    for (int cell = 0; cell < 81; ++cell)
        givens[cell] = board[cell] != 0 && (c.givens[0] == '\0' || c.givens[cell] == 'x');
    const Hint hint = nextHint(board, givens);
    EXPECT_EQ(hint.kind, c.kind);
    EXPECT_EQ(hintText(hint), c.text);
    EXPECT_EQ(hintHeadline(hint), c.headline ? c.headline : c.text);
    EXPECT_EQ(hint.cells, c.cells);
}

// The givens of Easy with r1c1 and r1c2 typed by the player: 5 is wrong, 6
// right.
const char TypedTwo[] = "..x.x.........xx.........x....x.....x.xxx.xx...x....xx..x....xxxx.x.xx.x.x...xx..";

// Two of the clashes also share a box, which fixes the order of the report: 2 in r1c1 and r1c2 is
// told as r1, 7 in r1c2 and r2c2 as c2, neither as b1. The box case therefore needs cells in
// different rows and columns: 66 = 7*9+3 is r8c4, 76 = 8*9+4 is r9c5.
INSTANTIATE_TEST_SUITE_P(Cases, NextHintTest,
    ::testing::Values(HintCase{"hiddenSingleShowsItsBox", Easy, "", Hint::Kind::Placement,
                          "Hidden Single in a box: 1 in b8 => r9c4=1", {57, 58, 59, 66, 67, 68, 75, 76, 77},
                          "r9c4=1 by Hidden Single in a box (1 in b8)"},
        HintCase{"eliminationsComeFirst",
            "1...5......7..9.3...9..754...4..3.7..6........9.8........79..2......24.3..2......", "",
            Hint::Kind::Placement, "After Pointing (7 in b4, c1): Hidden Single in a row: 7 in r8 => r8c2=7",
            {63, 64, 65, 66, 67, 68, 69, 70, 71},
            "r8c2=7 by Hidden Single in a row (7 in r8), after Pointing (7 in b4, c1)"},
        HintCase{"directStepRestsOnItsPattern",
            "......8..2..4.......12...45.4..7....5.2.....98.3...6.....3..5..1.85...9....74.16.", "",
            Hint::Kind::Placement,
            "After Pointing (7 in b4, c2): Direct Hidden Pair: 4,7 in r8c7, r8c9 => r8c2=3", {69, 71},
            "r8c2=3 by Direct Hidden Pair (4,7 in r8c7, r8c9), after Pointing (7 in b4, c2)"},
        HintCase{"typedDigitAgainstTheSolution",
            "56..2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..", TypedTwo,
            Hint::Kind::WrongDigit, "r1c1=5 does not fit the puzzle's solution.", {0}},
        HintCase{"clashInARow",
            "22...............................................................................", "",
            Hint::Kind::NoSolution, "The puzzle is erroneous: 2 twice in r1.", {0, 1}},
        HintCase{"clashInAColumn",
            ".7........7......................................................................", "",
            Hint::Kind::NoSolution, "The puzzle is erroneous: 7 twice in c2.", {1, 10}},
        HintCase{"clashInABox",
            "..................................................................9.........9....", "",
            Hint::Kind::NoSolution, "The puzzle is erroneous: 9 twice in b8.", {66, 76}},
        HintCase{"severalSolutions",
            ".................................................................................", "",
            Hint::Kind::SeveralSolutions, "The puzzle has more than one solution.", {}},
        HintCase{"solved",
            "369421578128576943574893612915734826286915734743682159837259461691347285452168397", "",
            Hint::Kind::Solved, "The puzzle is solved.", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The callback answers every text with the same word, so a piece of the sentence that bypassed it
// would show up beside that word.
TEST(HintSentence, passesItsTextsThroughTranslate)
{
    const Puzzle board = *parsePuzzleLine(
        "22..............................................................................");
    const Hint hint = nextHint(board, GivenCells{});
    EXPECT_EQ(hintText(hint, [](const char *) { return "translated"; }), "translated");
}

// The first call, with the same board and an unstopped source, must give a hint; only then does
// the empty result of the second show the effect of the stop.
TEST(HintSearch, givesNothingOnceStopped)
{
    const Puzzle empty{};
    std::stop_source stop;
    ASSERT_TRUE(nextHint(empty, GivenCells{}, stop.get_token()).has_value());
    stop.request_stop();
    EXPECT_FALSE(nextHint(empty, GivenCells{}, stop.get_token()).has_value());
}

// Hints from the candidates a player keeps: where they lack a digit of the
// solution, that comes first; the steps start from them.
struct CandidateHintCase
{
    const char *name;
    const char *board;
    // Candidates taken out: cell, digit.
    std::vector<CellDigit> removed;
    Hint::Kind kind;
    const char *text;
    std::vector<std::uint8_t> cells;
};

void PrintTo(const CandidateHintCase &c, std::ostream *os)
{
    *os << c.name;
}

class CandidateHintTest : public ::testing::TestWithParam<CandidateHintCase>
{ };

// Placed cells get all nine digits too; the table's first case expects the same hint from these
// marks as from the digits alone.
CandidateMarks allCandidates()
{
    CandidateMarks marks;
    marks.fill(AllDigitsMask);
    return marks;
}

// Clears one bit and keeps the others; a digit already gone changes nothing.
void remove(CandidateMarks &marks, const CellDigit &candidate)
{
    marks[candidate.cell] = static_cast<DigitMask>(marks[candidate.cell] & ~maskOf(candidate.digit));
}

// In the table, {80, 7} is removed before {0, 3}, yet r1c1 is reported, as the cells are searched
// in board order. Taking 9 from eight cells of b1 leaves it only in cell 2, hence r1c3=9.
TEST_P(CandidateHintTest, startsFromThePlayersCandidates)
{
    const CandidateHintCase &c = GetParam();
    const Puzzle board = *parsePuzzleLine(c.board);
    CandidateMarks marks = allCandidates();
    for (const CellDigit &candidate : c.removed)
        remove(marks, candidate);
    // A default stop_token can never be stopped, so an empty result here is a failure.
    const std::optional<Hint> hint = nextHint(board, GivenCells{}, marks, std::stop_token());
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->kind, c.kind);
    EXPECT_EQ(hintText(*hint), c.text);
    EXPECT_EQ(hint->cells, c.cells);
}

// Easy's solution starts 369 / 128 / 574 and ends with 7 in r9c9.
INSTANTIATE_TEST_SUITE_P(Cases, CandidateHintTest,
    ::testing::Values(
        CandidateHintCase{"allCandidatesGiveTheHintOfTheDigits", Easy, {}, Hint::Kind::Placement,
            "Hidden Single in a box: 1 in b8 => r9c4=1", {57, 58, 59, 66, 67, 68, 75, 76, 77}},
        CandidateHintCase{"aMissingDigitOfTheSolutionComesFirstRowByRow", Easy, {{80, 7}, {0, 3}},
            Hint::Kind::MissingCandidate, "r1c1: you removed 3, which the solution needs", {0}},
        CandidateHintCase{"aHiddenSingleLeftByTheRemovedCandidates", Easy,
            {{0, 9}, {1, 9}, {9, 9}, {10, 9}, {11, 9}, {18, 9}, {19, 9}, {20, 9}}, Hint::Kind::Placement,
            "Hidden Single in a box: 9 in b1 => r1c3=9", {0, 1, 2, 9, 10, 11, 18, 19, 20}},
        CandidateHintCase{"aMissingCandidateOfAPlacedCellDoesNotCount", Easy, {{4, 2}}, Hint::Kind::Placement,
            "Hidden Single in a box: 1 in b8 => r9c4=1", {57, 58, 59, 66, 67, 68, 75, 76, 77}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CandidateHint, eliminatesOnlyCandidatesOnTheBoard)
{
    const Puzzle board = *parsePuzzleLine(
        "1...5......7..9.3...9..754...4..3.7..6........9.8........79..2......24.3..2......");
    CandidateMarks marks = allCandidates();
    const Hint first = *nextHint(board, GivenCells{}, marks, std::stop_token());
    // Asserted because the rest of the test needs a first hint that rests on eliminations.
    ASSERT_EQ(hintText(first), "After Pointing (7 in b4, c1): Hidden Single in a row: 7 in r8 => r8c2=7");
    // The player made the pointing's eliminations: the same placement
    // follows without them.
    for (const Step &step : first.eliminations) {
        for (const CellDigit &candidate : step.eliminations)
            remove(marks, candidate);
    }
    // The board is unchanged and only the marks differ, so a pointing that would remove nothing
    // more must not be reported again, and the sentence loses its "After" part.
    const Hint second = *nextHint(board, GivenCells{}, marks, std::stop_token());
    EXPECT_TRUE(second.eliminations.empty());
    EXPECT_EQ(hintText(second), "Hidden Single in a row: 7 in r8 => r8c2=7");
    EXPECT_EQ(hintHeadline(second), "r8c2=7 by Hidden Single in a row (7 in r8)");
}

} // namespace

/*
 * Checks the solver's basic data from the bottom up: board cells and box numbers, then digit sets,
 * then the row, column and box sets that SolverState derives from its board. The board is indexed
 * by column and then row, both from 1, and digit sets are compared as a count together with a bit
 * mask. The unit sets do not follow writes to the board, so the tests change cells first, then
 * call the Rebuild methods or CheckBoard, and then look at sets or candidates. Two helpers build
 * the expected sets and the boards from readable text.
 */
#include "engine/Board.h"
#include "engine/DigitSet.h"
#include "engine/SolverState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the set through AddDigit, so a digit listed twice would count once.
DigitSet setOf(std::initializer_list<int> digits)
{
    DigitSet set;
    for (int d : digits)
        AddDigit(set, d);
    return set;
}

// A board from nine row strings, '.' or '0' for an empty cell.
Board fromRows(const char *const (&rows)[9])
{
    // The strings are indexed by row first and from 0, the board by column first and from 1: the
    // '3' at rows[0][1] of Solution goes to board[2][1].
    Board board;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            const char ch = rows[r - 1][c - 1];
            board[c][r] = static_cast<std::uint8_t>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
        }
    return board;
}

// A complete grid in which each row, column and box holds 1 to 9 once. Tests blank or change its
// first cell, a 5, to get a board with one known defect.
const char *const Solution[9] = {
    "534678912",
    "672195348",
    "198342567",
    "859761423",
    "426853791",
    "713924856",
    "961537284",
    "287419635",
    "345286179",
};

TEST(Board, holdsEveryCellByItsColumnAndRow)
{
    Board board;
    // Each cell gets a value of its own, so swapped indexes would show: column 1, row 2 holds 12
    // and column 2, row 1 holds 21. The largest value, 99, fits the byte.
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            board[c][r] = static_cast<std::uint8_t>(c * 10 + r);
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            EXPECT_EQ(board[c][r], c * 10 + r) << c << "," << r;

    // A copy is a board of its own.
    Board copy = board;
    EXPECT_EQ(copy, board);
    copy[9][1] = 0;
    EXPECT_NE(copy, board);
    EXPECT_EQ(board[9][1], 91);
    EXPECT_EQ(copy[1][9], 19);
}

struct BoxCase
{
    int col, row, box;
};

TEST(Board, boxOfCountsLeftToRightThenTopToBottom)
{
    // The pairs 4,2 and 2,4 lie in boxes 2 and 4, so exchanging column and row would fail here.
    for (BoxCase c :
        {BoxCase{1, 1, 1}, BoxCase{9, 1, 3}, BoxCase{4, 2, 2}, BoxCase{2, 4, 4}, BoxCase{5, 5, 5},
            BoxCase{1, 9, 7}, BoxCase{9, 9, 9}, BoxCase{3, 3, 1}, BoxCase{7, 6, 6}, BoxCase{6, 7, 8}})
        EXPECT_EQ(BoxOf(c.col, c.row), c.box) << c.col << "," << c.row;
}

TEST(DigitSet, emptyAndFullSets)
{
    EXPECT_EQ(DigitSet{}, (DigitSet{0, 0}));
    // The first member is the count, the second has bit d set for digit d. Bits 1 to 9 add up to
    // 0x03FE; bit 0 stays clear.
    EXPECT_EQ(FullSet, (DigitSet{9, 0x03FE}));
    EXPECT_EQ(setOf({1, 2, 3, 4, 5, 6, 7, 8, 9}), FullSet);
}

TEST(DigitSet, takeLowestRemovesTheSmallestMember)
{
    DigitSet set = setOf({7, 3});
    EXPECT_EQ(TakeLowest(set), 3);
    EXPECT_EQ(set, (DigitSet{1, 1 << 7}));
    EXPECT_EQ(TakeLowest(set), 7);
    EXPECT_EQ(set, DigitSet{});
}

TEST(DigitSet, takeLowestOfEmptySetReturnsZero)
{
    DigitSet set;
    // Zero is not a digit, so it can tell the caller that nothing was left to take.
    EXPECT_EQ(TakeLowest(set), 0);
    EXPECT_EQ(set, DigitSet{});
}

// Adding a member again or removing an absent digit must leave the count alone, or it would drift
// from the number of bits set.
TEST(DigitSet, countChangesOnlyWithABit)
{
    DigitSet set = setOf({4});
    AddDigit(set, 4);
    EXPECT_EQ(set, (DigitSet{1, 1 << 4}));
    RemoveDigit(set, 5);
    EXPECT_EQ(set, (DigitSet{1, 1 << 4}));
    AddDigit(set, 9);
    RemoveDigit(set, 4);
    EXPECT_EQ(set, (DigitSet{1, 1 << 9}));
    ClearSet(set);
    EXPECT_EQ(set, DigitSet{});
}

TEST(SolverState, rebuildsUnitSetsFromTheBoard)
{
    SolverState state;
    state.board = fromRows(Solution);
    state.board[1][1] = 0; // 5 leaves row 1, column 1 and box 1
    // The box is given by one of its cells, not by its number: 2,3 lies in box 1.
    state.RebuildBox(2, 3);
    state.RebuildColumn(1);
    state.RebuildRow(1);
    const DigitSet allBut5 = setOf({1, 2, 3, 4, 6, 7, 8, 9});
    EXPECT_EQ(state.BoxSets[1], allBut5);
    EXPECT_EQ(state.ColSets[1], allBut5);
    EXPECT_EQ(state.RowSets[1], allBut5);
    EXPECT_EQ(state.BoxSets[2], DigitSet{}); // not touched

    state.RebuildAllBoxes();
    state.RebuildAllColumns();
    state.RebuildAllRows();
    EXPECT_EQ(state.BoxSets[9], FullSet);
    EXPECT_EQ(state.ColSets[9], FullSet);
    EXPECT_EQ(state.RowSets[9], FullSet);
    EXPECT_EQ(state.BoxSets[1], allBut5);

    // Row 1, column 1 and box 1 each lack just the 5, so it is the one candidate left.
    EXPECT_EQ(state.CellCandidates(1, 1), setOf({5}));
}

TEST(SolverState, cellCandidatesExcludeColumnRowAndBox)
{
    SolverState state;
    state.board[3][9] = 1; // column 3
    state.board[8][5] = 2; // row 5
    state.board[2][6] = 3; // box 4
    state.board[9][9] = 4; // elsewhere
    state.RebuildAllBoxes();
    state.RebuildAllColumns();
    state.RebuildAllRows();
    // Column 3 rules out 1, row 5 rules out 2 and box 4 rules out 3. The 4 at 9,9 shares no unit
    // with the cell and stays a candidate.
    EXPECT_EQ(state.CellCandidates(3, 5), setOf({4, 5, 6, 7, 8, 9}));
}

TEST(SolverState, cellCandidatesEmptyWhenUnitsHoldAllDigits)
{
    // Column 1 holds 1..4, row 1 holds 5..7, box 1 holds 8 and 9.
    const char *const rows[9] = {
        ".567.....",
        "..8......",
        "..9......",
        "1........",
        "2........",
        "3........",
        "4........",
        ".........",
        ".........",
    };
    SolverState state;
    state.board = fromRows(rows);
    // CheckBoard fills the unit sets as well, so no Rebuild call is needed before asking for
    // candidates. A cell without candidates is still Incomplete, since no unit holds a digit
    // twice.
    EXPECT_EQ(state.CheckBoard(), CheckResult::Incomplete);
    EXPECT_EQ(state.CellCandidates(1, 1), DigitSet{});

    // The 1 moves here from row 4, so column 1 still holds it once.
    state.board[1][1] = 1; // a filled cell; its own digit is in its units as well
    state.board[1][4] = 0;
    state.CheckBoard();
    EXPECT_EQ(state.CellCandidates(1, 1), DigitSet{});
}

TEST(SolverState, checkBoardOnEmptyBoardIsIncomplete)
{
    SolverState state;
    EXPECT_EQ(state.CheckBoard(), CheckResult::Incomplete);
    EXPECT_EQ(state.RowSets[1], DigitSet{});
}

TEST(SolverState, checkBoardOnCompleteValidBoardIsSolved)
{
    SolverState state;
    state.board = fromRows(Solution);
    EXPECT_EQ(state.CheckBoard(), CheckResult::Solved);
}

TEST(SolverState, checkBoardFindsDuplicateInBoxOnly)
{
    SolverState state;
    // The two cells differ in both row and column and meet in box 1 alone.
    state.board[1][1] = 6;
    state.board[2][2] = 6;
    EXPECT_EQ(state.CheckBoard(), CheckResult::Conflict);
}

TEST(SolverState, checkBoardPrefersConflictOverSolved)
{
    SolverState state;
    state.board = fromRows(Solution);
    // No cell is empty here, so counting filled cells would not be enough to tell this board from
    // a solved one.
    state.board[1][1] = 6; // 6 twice in row 1 and box 1, 5 missing
    EXPECT_EQ(state.CheckBoard(), CheckResult::Conflict);
}

TEST(SolverState, checkBoardLeavesDistinctDigitsAfterConflict)
{
    SolverState state;
    state.board[1][4] = 5;
    state.board[2][4] = 5;
    state.board[7][4] = 2;
    state.board[9][1] = 3;
    state.board[9][3] = 3;
    EXPECT_EQ(state.CheckBoard(), CheckResult::Conflict);
    // Row 4 holds 5, 5 and 2, which makes two distinct digits, not three. The sets of the other
    // units must be filled too, even though a conflict was found.
    EXPECT_EQ(state.RowSets[4], setOf({2, 5}));
    EXPECT_EQ(state.RowSets[4].Count, 2);
    EXPECT_EQ(state.ColSets[9], setOf({3}));
    EXPECT_EQ(state.BoxSets[3], setOf({3}));
    EXPECT_EQ(state.BoxSets[4], setOf({5}));
    EXPECT_EQ(state.ColSets[1], setOf({5}));
}

} // namespace

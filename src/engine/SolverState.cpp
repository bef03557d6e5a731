/*
 * Derives row, column and box digit sets from the board, and from them a cell's candidates and the
 * verdict on the whole board. The sets do not follow the board by themselves: after a cell
 * changes, its row, column and box have to be rebuilt before CellCandidates gives a current
 * answer. CheckBoard refills all the sets itself, so it needs no rebuild before it.
 */
#include "engine/SolverState.h"

#include <bit>

void SolverState::RebuildBox(int col, int row)
{
    DigitSet &set = BoxSets[BoxOf(col, row)];
    ClearSet(set);
    // Rounds down to the first column of the box: col 5 gives (4 / 3) * 3 + 1 = 4, so columns 4 to
    // 6 are scanned.
    const int firstCol = ((col - 1) / 3) * 3 + 1;
    const int firstRow = ((row - 1) / 3) * 3 + 1;
    for (int c = firstCol; c < firstCol + 3; ++c)
        for (int r = firstRow; r < firstRow + 3; ++r)
            if (board[c][r] != 0)
                AddDigit(set, board[c][r]);
}

void SolverState::RebuildColumn(int col)
{
    ClearSet(ColSets[col]);
    for (int r = 1; r <= 9; ++r)
        if (board[col][r] != 0)
            AddDigit(ColSets[col], board[col][r]);
}

void SolverState::RebuildRow(int row)
{
    ClearSet(RowSets[row]);
    for (int c = 1; c <= 9; ++c)
        if (board[c][row] != 0)
            AddDigit(RowSets[row], board[c][row]);
}

void SolverState::RebuildAllBoxes()
{
    // All boxes are emptied before the scan, because the column-wise pass returns to each box in
    // three different columns.
    for (int b = 1; b <= 9; ++b)
        ClearSet(BoxSets[b]);
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            if (board[c][r] != 0)
                AddDigit(BoxSets[BoxOf(c, r)], board[c][r]);
}

void SolverState::RebuildAllColumns()
{
    for (int c = 1; c <= 9; ++c)
        RebuildColumn(c);
}

void SolverState::RebuildAllRows()
{
    for (int r = 1; r <= 9; ++r)
        RebuildRow(r);
}

DigitSet SolverState::CellCandidates(int col, int row) const
{
    // A digit held by any of the three units is ruled out, so the union is removed from the full
    // set; an empty result means nothing fits the cell.
    const unsigned taken = ColSets[col].Digits | RowSets[row].Digits | BoxSets[BoxOf(col, row)].Digits;
    const auto digits = static_cast<std::uint16_t>(AllDigits & ~taken);
    return DigitSet{std::popcount(digits), digits};
}

CheckResult SolverState::CheckBoard()
{
    for (int i = 1; i <= 9; ++i) {
        ClearSet(BoxSets[i]);
        ClearSet(RowSets[i]);
        ClearSet(ColSets[i]);
    }

    bool conflict = false;
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            const int d = board[c][r];
            if (d == 0)
                continue;
            // A digit already present is a repeat within that unit. The scan goes on after a
            // conflict, since the remaining cells must still enter their sets.
            for (DigitSet *unit : {&RowSets[r], &ColSets[c], &BoxSets[BoxOf(c, r)]}) {
                if (hasDigit(*unit, d))
                    conflict = true;
                else
                    AddDigit(*unit, d);
            }
        }
    }
    if (conflict)
        return CheckResult::Conflict;

    // Repeats have been ruled out by now, so a count below 9 means that the unit still has an
    // empty cell.
    for (int i = 1; i <= 9; ++i)
        if (RowSets[i].Count != 9 || ColSets[i].Count != 9 || BoxSets[i].Count != 9)
            return CheckResult::Incomplete;
    return CheckResult::Solved;
}

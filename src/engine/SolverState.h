#pragma once

#include "engine/Board.h"
#include "engine/DigitSet.h"

#include <array>

enum class CheckResult { Incomplete = 0, Solved = 1, Conflict = 2 };

// The board of a solver run with the digit sets kept beside it. The unit sets
// are caches of the board: they are always rebuilt from it, never updated
// digit by digit. All indices run 1..9 (index 0 of each array is unused),
// columns first.
struct SolverState
{
    Board board;
    std::array<DigitSet, 10> RowSets{};
    std::array<DigitSet, 10> ColSets{};
    std::array<DigitSet, 10> BoxSets{};
    // Candidates[column][row]: the cell's candidates as computed in the
    // current round.
    std::array<std::array<DigitSet, 10>, 10> Candidates{};

    void RebuildBox(int col, int row);
    void RebuildColumn(int col);
    void RebuildRow(int row);
    void RebuildAllBoxes();
    void RebuildAllColumns();
    void RebuildAllRows();

    // The full set minus the digits of the cell's column, row and box, read
    // from the unit sets as they stand. For a filled cell that excludes its
    // own digit too.
    DigitSet CellCandidates(int col, int row) const;

    // Rebuilds all 27 unit sets from the board (each holds the distinct digits
    // of its unit, also after a conflict) and classifies the board. A conflict
    // takes precedence over completeness.
    CheckResult CheckBoard();
};

#pragma once

// The mark bits that a solver run leaves on the cells of the board view, one
// integer word per cell.
namespace CellMark {
// The cell held a digit when the run started.
inline constexpr int Given = 1;
// The digit is certain: a given, a deduction before the first guess, a forced
// guess (the last untried candidate at the bottom of the stack), or a
// deduction after a forced guess and before the next guess.
inline constexpr int Sure = 2;
// The solver placed the digit; in single-step mode, during the latest round.
inline constexpr int Recent = 4;
} // namespace CellMark

#pragma once

#include "Board.h"
#include "DigitSet.h"
#include "SolverState.h"

#include <array>
#include <cstdint>

// The rounds of a solver run without any window: the deduction pass, the
// check for a solved board and the guessing phase with its backtracking
// stack. SolverRun drives it and shows what it does.
//
// It computes what the unit sets and the candidate table would give, in a
// faster form: for each digit a bit board of the empty cells where it is
// still a candidate, kept up to date by every placement. Cell p of a bit
// board is bit p of the 81, p = (column - 1) * 9 + row - 1, so increasing bit
// order is the deduction pass's column-by-column order. Word 0 holds cells
// 0..63, word 1 cells 64..80.
class SolverCore
{
public:
    enum class Outcome { Open, Solved, NoSolution };

    // One mark word per cell, stored like the board (column by column).
    using Marks = std::array<std::uint8_t, 81>;

    // Starts a run on a board whose CheckBoard found no conflict; the unit
    // sets of checked describe that board. Empty stack, current mark Sure +
    // Recent.
    void Start(const SolverState &checked);

    // One round without its display: the deduction pass, the solved check
    // and, when the pass placed nothing on an unsolved board, the guessing
    // phase. Placements OR the current mark into marks; tries and backSteps
    // count the guessing phases and the entries taken off the stack.
    // NoSolution: nothing was left to try.
    Outcome RunRound(Marks &marks, std::uint32_t &tries, std::uint32_t &backSteps);

    const Board &board() const { return m_now.board; }

private:
    struct Position
    {
        // cand[w][d - 1]: word w of the candidate bit board of digit d. Bits
        // of filled cells are meaningless; every use masks them with empty.
        std::uint64_t cand[2][9];
        std::uint64_t empty[2];
        Board board;
    };

    struct SolverStackEntry
    {
        Position position; // before the guessed digit was placed
        DigitSet Alternatives;
        int cell = 0;
    };

    void Place(int cell, int digit);
    int DigitOf(int cell) const;
    bool Guess(Marks &marks, std::uint32_t &tries, std::uint32_t &backSteps);

    Position m_now;
    std::array<SolverStackEntry, 82> m_stack; // slots 1..81
    int m_sp = 1;
    std::uint8_t m_mark = 6;
};

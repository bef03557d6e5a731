#pragma once

#include "Board.h"
#include "DigitSet.h"
#include "SolverState.h"

#include <array>
#include <cstdint>

// The rounds of a solver run without any window: the deduction pass, the
// check for a solved board and the guessing phase with its backtracking
// stack. SolverRun drives it and shows what it does.
class SolverCore
{
public:
    enum class Outcome { Open, Solved, NoSolution };

    // One mark word per cell, stored like the board (column by column).
    using Marks = std::array<std::uint8_t, 81>;

    // Starts a run on a board without conflicting digits: empty stack, current
    // mark Sure + Recent.
    void Start(const Board &board);

    // One round without its display: the deduction pass, the solved check
    // and, when the pass placed nothing on an unsolved board, the guessing
    // phase. Placements OR the current mark into marks; tries and backSteps
    // count the guessing phases and the entries taken off the stack.
    // NoSolution: nothing was left to try.
    Outcome RunRound(Marks &marks, std::uint32_t &tries, std::uint32_t &backSteps);

    const Board &board() const { return m_state.board; }

private:
    struct SolverStackEntry
    {
        int Col = 1;
        int Row = 1;
        DigitSet Alternatives;
        Board board;
    };

    bool Guess(Marks &marks, std::uint32_t &tries, std::uint32_t &backSteps);

    SolverState m_state;
    std::array<SolverStackEntry, 82> m_stack; // slots 1..81
    int m_sp = 1;
    int m_col = 1;
    int m_row = 1;
    DigitSet m_alternatives;
    std::uint8_t m_mark = 6;
};

#pragma once

#include "engine/DigitSet.h"
#include "engine/SolverState.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The rounds of a solver run without any window: the deduction pass, the
// check for a solved board and the guessing phase with its backtracking
// stack. SolverRun drives it and shows what it does; solveBoard drives it
// for a run that nobody watches.
//
// It computes what the unit sets and the candidate table would give, in a
// faster form that every placement keeps up to date: for each digit a bit
// board of the cells where it is a candidate, and each cell's candidate count
// as four bit boards (bit-sliced). Cell p is bit p of a board, p = (column -
// 1) * 9 + row - 1, so increasing bit order is the deduction pass's
// column-by-column order; lane 0 holds cells 0..63, lane 1 cells 64..80.
class SolverCore
{
public:
    enum class Outcome { Open, Solved, NoSolution };

    // One mark word per cell, stored like the board (column by column).
    using Marks = std::array<std::uint8_t, 81>;

    // A bit board: two 64-bit lanes that the compiler handles as one vector.
    using Bits = std::uint64_t __attribute__((vector_size(16)));

    // Starts a run on the board of checked, whose CheckBoard found no
    // conflict. Empty stack, current mark Sure + Recent.
    void start(const SolverState &checked);

    // Up to count rounds without their displays, each the deduction pass,
    // the solved check and, when the pass placed nothing on an unsolved
    // board, the guessing phase. Every completed round adds 1 to rounds; it
    // stops after the round that solves the board (Solved) and in the
    // guessing phase that finds nothing left to try (NoSolution, that round
    // not counted). Placements OR the current mark into marks; tries and
    // backSteps count the guessing phases and the entries taken off the
    // stack.
    Outcome runRounds(std::uint32_t count, Marks &marks, std::uint32_t &rounds, std::uint32_t &tries,
        std::uint32_t &backSteps);

    // Rounds as runRounds runs them until the run ends (Solved or
    // NoSolution), with the board copied into shown after every round whose
    // number (counting from 1 with rounds) ends in 1: what SolverRun's
    // progress displays show outside single-step mode.
    Outcome runToEnd(Marks &marks, std::uint32_t &rounds, std::uint32_t &tries, std::uint32_t &backSteps,
        std::array<std::uint8_t, 81> &shown);

    // The board's cells, stored like a Board.
    const std::array<std::uint8_t, 81> &cells() const { return m_now.cells; }

private:
    // The bit boards that change with every placement, kept in registers
    // while a pass runs.
    struct Counts
    {
        // A cell's candidate count is count[0] + 2 count[1] + 4 count[2] +
        // 8 count[3] at its bit.
        Bits count[4];
        // value[k]: the exclusive or, over the digits with bit k set, of
        // their candidate boards. At a cell with a single candidate it holds
        // that digit's bits.
        Bits value[4];
        Bits empty;
    };

    // What a back step restores besides the counts. Bits of filled cells
    // are meaningless; every use masks them with empty.
    struct alignas(16) Position
    {
        Bits cand[9]; // digit d at index d - 1
        std::array<std::uint8_t, 81> cells;
    };

    struct SolverStackEntry
    {
        Position position; // before the guessed digit was placed
        // The counts of that position, stored straight from the registers
        // that hold them while rounds run and loaded straight back.
        Counts counts;
        DigitSet Alternatives;
        int cell;
    };

    static void copyPosition(Position &to, const Position &from);
    template <bool KeepShown>
    Outcome runRoundsKeeping(std::uint32_t count, Marks &marks, std::uint32_t &rounds, std::uint32_t &tries,
        std::uint32_t &backSteps, std::array<std::uint8_t, 81> *shown);
    Bits place(Counts &counts, std::size_t cell, std::size_t digit);
    template <int Lane> bool passLane(Counts &counts, Marks &marks);
    DigitSet candidatesOf(int cell) const;
    bool guess(Counts &counts, Marks &marks, std::uint32_t &tries, std::uint32_t &backSteps);

    Position m_now;
    Counts m_counts; // of m_now, up to date whenever no rounds run
    std::array<SolverStackEntry, 82> SolverStack; // slots 1..81
    int SP = 1;
    std::uint8_t m_mark = 6;
};

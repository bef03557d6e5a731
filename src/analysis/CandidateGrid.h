#pragma once

#include "analysis/CellSet.h"
#include "analysis/Geometry.h"
#include "puzzle/Puzzle.h"

#include <array>
#include <bit>
#include <cstdint>

// The pencil marks of a puzzle being solved by logic: for each cell either its
// placed digit or the mask of digits still possible there. A placed cell has
// no candidates. Placing a digit removes it from the candidates of all peers.
class CandidateGrid
{
public:
    // All candidates that the givens of the puzzle leave.
    explicit CandidateGrid(const Puzzle &puzzle);
    // The grid a player has worked on: the puzzle's values, and in each
    // empty cell only those of its candidates (bit d - 1 for digit d) that
    // the placed digits leave. A placed cell's entry does not count.
    CandidateGrid(const Puzzle &puzzle, const std::array<DigitMask, 81> &candidates);

    int value(int cell) const { return m_values[cell]; }
    DigitMask candidates(int cell) const { return m_candidates[cell]; }
    bool has(int cell, int digit) const { return (m_candidates[cell] & maskOf(digit)) != 0; }
    int candidateCount(int cell) const { return bitCount(m_candidates[cell]); }

    // The cells of unit that still hold digit as a candidate, as a 9-bit mask
    // of positions within geometry().unitCells[unit].
    std::uint16_t positions(int unit, int digit) const { return m_positions[unit][digit - 1]; }
    // The cells that still hold digit as a candidate.
    CellSet cellsWith(int digit) const { return m_cellsWith[digit - 1]; }
    // How many cells of unit are empty, and how many hold digit.
    int emptyIn(int unit) const { return m_emptyIn[unit]; }
    int placedCount(int digit) const { return m_placedCount[digit - 1]; }

    // The grid counts its changes (a candidate removed, a digit placed) from
    // 1; each unit and each digit keeps the count of its last change, so that
    // a finder can tell what has not changed since it last looked.
    std::uint32_t changeCount() const { return m_changeCount; }
    std::uint32_t unitChangedAt(int unit) const { return m_unitChangedAt[unit]; }
    std::uint32_t digitChangedAt(int digit) const { return m_digitChangedAt[digit - 1]; }

    void place(int cell, int digit);
    void eliminate(int cell, int digit);

    int emptyCount() const { return m_emptyCount; }
    bool solved() const { return m_emptyCount == 0; }
    // An empty cell without candidates, or a digit with no place left in a
    // unit that lacks it.
    bool contradictory() const;

    const Puzzle &values() const { return m_values; }

private:
    Puzzle m_values{};
    std::array<DigitMask, 81> m_candidates{};
    // Kept with m_candidates: the finders ask for the places of a digit in a
    // unit far more often than the grid changes.
    std::array<std::array<std::uint16_t, 9>, 27> m_positions{};
    std::array<CellSet, 9> m_cellsWith{};
    std::array<std::uint8_t, 27> m_emptyIn{};
    std::array<std::uint8_t, 9> m_placedCount{};
    int m_emptyCount = 81;
    std::uint32_t m_changeCount = 1;
    std::array<std::uint32_t, 27> m_unitChangedAt{};
    std::array<std::uint32_t, 9> m_digitChangedAt{};

    // Counts a change of digit in cell.
    void changed(int cell, int digit);
};

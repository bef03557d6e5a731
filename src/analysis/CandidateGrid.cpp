/*
 * Holds the pencil marks of a grid in three mirrored forms: a digit mask per cell, a cell set per
 * digit, and a position mask per unit and digit. Construction starts from a full grid and places
 * the givens one by one. Candidates leave only through eliminate, which updates all three forms
 * and stamps the change, and place is built on it. Neither refuses a conflicting digit;
 * contradictory finds that afterwards.
 */
#include "analysis/CandidateGrid.h"

CandidateGrid::CandidateGrid(const Puzzle &puzzle)
{
    m_candidates.fill(AllDigitsMask);
    for (auto &unit : m_positions)
        unit.fill(0x1FF);
    // 64 bits and 17 more make the 81 cells; the bits past cell 80 stay clear, so count and
    // forEach meet real cells only.
    m_cellsWith.fill(CellSet{~std::uint64_t{0}, (std::uint64_t{1} << 17) - 1});
    m_emptyIn.fill(9);
    // Equal to the initial change count, so a cache whose own stamp is 0 takes each unit and digit
    // as changed.
    m_unitChangedAt.fill(1);
    m_digitChangedAt.fill(1);
    for (int cell = 0; cell < 81; ++cell) {
        if (puzzle[cell] != 0)
            place(cell, puzzle[cell]);
    }
}

CandidateGrid::CandidateGrid(const Puzzle &puzzle, const std::array<DigitMask, 81> &candidates)
    : CandidateGrid(puzzle)
{
    for (int cell = 0; cell < 81; ++cell) {
        if (m_values[cell] != 0)
            continue;
        for (int digit = 1; digit <= 9; ++digit) {
            if (!(candidates[cell] & maskOf(digit)))
                eliminate(cell, digit);
        }
    }
}

void CandidateGrid::eliminate(int cell, int digit)
{
    const DigitMask bit = maskOf(digit);
    // Without this return, a repeated removal would advance the stamps and make caches drop
    // results that still hold.
    if (!(m_candidates[cell] & bit))
        return;
    m_candidates[cell] = static_cast<DigitMask>(m_candidates[cell] & ~bit);
    m_cellsWith[digit - 1].erase(cell);
    auto clear = [&](int unit, int index) {
        std::uint16_t &positions = m_positions[unit][digit - 1];
        positions = static_cast<std::uint16_t>(positions & ~(1u << index));
    };
    clear(rowUnit(cell), indexInRow(cell));
    clear(columnUnit(cell), indexInColumn(cell));
    clear(boxUnit(cell), indexInBox(cell));
    changed(cell, digit);
}

void CandidateGrid::changed(int cell, int digit)
{
    ++m_changeCount;
    for (const int unit : {rowUnit(cell), columnUnit(cell), boxUnit(cell)})
        m_unitChangedAt[unit] = m_changeCount;
    m_digitChangedAt[digit - 1] = m_changeCount;
}

void CandidateGrid::place(int cell, int digit)
{
    // This includes the placed digit itself, as a filled cell keeps no candidates.
    for (int other = 1; other <= 9; ++other)
        eliminate(cell, other);
    if (m_values[cell] == 0) {
        --m_emptyCount;
        for (const int unit : {rowUnit(cell), columnUnit(cell), boxUnit(cell)})
            --m_emptyIn[unit];
    } else {
        // The cell was already filled, so the empty counts stay; placing the same digit again
        // leaves its count unchanged.
        --m_placedCount[m_values[cell] - 1];
        changed(cell, m_values[cell]);
    }
    ++m_placedCount[digit - 1];
    m_values[cell] = static_cast<std::uint8_t>(digit);
    // Needed even after the eliminations above, which stamp nothing if the cell had no candidates
    // left.
    changed(cell, digit);
    for (const int peer : geometry().peers[cell])
        eliminate(peer, digit);
}

bool CandidateGrid::contradictory() const
{
    std::array<DigitMask, 27> placed{};
    for (int cell = 0; cell < 81; ++cell) {
        const int value = m_values[cell];
        if (value == 0) {
            if (m_candidates[cell] == 0)
                return true;
            continue;
        }
        for (const int unit : {rowUnit(cell), columnUnit(cell), boxUnit(cell)}) {
            if (placed[unit] & maskOf(value))
                return true;
            placed[unit] = static_cast<DigitMask>(placed[unit] | maskOf(value));
        }
    }
    for (int unit = 0; unit < 27; ++unit) {
        for (int digit = 1; digit <= 9; ++digit) {
            // A placed digit also has no positions left in its units, so the placed mask must tell
            // the two cases apart.
            if (!(placed[unit] & maskOf(digit)) && m_positions[unit][digit - 1] == 0)
                return true;
        }
    }
    return false;
}

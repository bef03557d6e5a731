#include "analysis/CandidateGrid.h"

CandidateGrid::CandidateGrid(const Puzzle &puzzle)
{
    m_candidates.fill(AllDigitsMask);
    for (auto &unit : m_positions)
        unit.fill(0x1FF);
    for (int cell = 0; cell < 81; ++cell) {
        if (puzzle[cell] != 0)
            place(cell, puzzle[cell]);
    }
}

void CandidateGrid::eliminate(int cell, int digit)
{
    const DigitMask bit = MaskOf(digit);
    if (!(m_candidates[cell] & bit))
        return;
    m_candidates[cell] = static_cast<DigitMask>(m_candidates[cell] & ~bit);
    auto clear = [&](int unit, int index) {
        std::uint16_t &positions = m_positions[unit][digit - 1];
        positions = static_cast<std::uint16_t>(positions & ~(1u << index));
    };
    clear(RowUnit(cell), IndexInRow(cell));
    clear(ColumnUnit(cell), IndexInColumn(cell));
    clear(BoxUnit(cell), IndexInBox(cell));
}

void CandidateGrid::place(int cell, int digit)
{
    for (int other = 1; other <= 9; ++other)
        eliminate(cell, other);
    m_values[cell] = static_cast<std::uint8_t>(digit);
    for (const int peer : Cells().peers[cell])
        eliminate(peer, digit);
}

int CandidateGrid::emptyCount() const
{
    int empty = 0;
    for (const std::uint8_t v : m_values)
        empty += v == 0;
    return empty;
}

bool CandidateGrid::contradictory() const
{
    for (int cell = 0; cell < 81; ++cell) {
        if (m_values[cell] == 0 && m_candidates[cell] == 0)
            return true;
    }
    for (int unit = 0; unit < 27; ++unit) {
        DigitMask present = 0;
        DigitMask placed = 0;
        for (const std::uint8_t cell : Cells().unitCells[unit]) {
            present = static_cast<DigitMask>(present | m_candidates[cell]);
            if (m_values[cell] != 0) {
                if (placed & MaskOf(m_values[cell]))
                    return true;
                placed = static_cast<DigitMask>(placed | MaskOf(m_values[cell]));
            }
        }
        if ((present | placed) != AllDigitsMask)
            return true;
    }
    return false;
}

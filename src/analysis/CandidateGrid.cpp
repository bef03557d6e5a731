#include "analysis/CandidateGrid.h"

CandidateGrid::CandidateGrid(const Puzzle &puzzle)
{
    m_candidates.fill(AllDigitsMask);
    for (int cell = 0; cell < 81; ++cell) {
        if (puzzle[cell] != 0)
            place(cell, puzzle[cell]);
    }
}

std::uint16_t CandidateGrid::positions(int unit, int digit) const
{
    const DigitMask bit = MaskOf(digit);
    std::uint16_t mask = 0;
    const auto &cells = Cells().unitCells[unit];
    for (int i = 0; i < 9; ++i) {
        if (m_candidates[cells[i]] & bit)
            mask = static_cast<std::uint16_t>(mask | (1u << i));
    }
    return mask;
}

void CandidateGrid::place(int cell, int digit)
{
    m_values[cell] = static_cast<std::uint8_t>(digit);
    m_candidates[cell] = 0;
    const DigitMask clear = static_cast<DigitMask>(~MaskOf(digit));
    for (const int peer : Cells().peers[cell])
        m_candidates[peer] = static_cast<DigitMask>(m_candidates[peer] & clear);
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

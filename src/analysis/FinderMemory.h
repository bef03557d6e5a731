#pragma once

#include <array>
#include <cstdint>

// What one finder found nothing in on one grid, and when: a part of the grid
// (a unit, or a digit) that has not changed since still holds nothing for
// it, and need not be searched again. The grid's change counts (see
// CandidateGrid) tell what changed, so a memory serves one finder on one grid
// only, not on a copy that has changed apart from it. The solver keeps one
// for each finder that takes one along the whole solution of a puzzle.
class FinderMemory
{
public:
    // Whether part, last changed at the count changedAt, is known to hold
    // nothing.
    bool knownEmpty(int part, std::uint32_t changedAt) const { return changedAt <= m_emptyAt[part]; }
    // That part holds nothing while the grid's count is now.
    void rememberEmpty(int part, std::uint32_t now) { m_emptyAt[part] = now; }

    // For a finder that searches up to a length: up to which length part is
    // known to hold nothing, -1 where that is not known.
    int emptyUpTo(int part, std::uint32_t changedAt) const
    {
        return changedAt <= m_emptyAt[part] ? m_emptyUpTo[part] : -1;
    }
    void rememberEmptyUpTo(int part, std::uint32_t now, int length)
    {
        m_emptyAt[part] = now;
        m_emptyUpTo[part] = length;
    }

private:
    // The count at which each part was last found empty; 0 for never, as the
    // grid counts from 1.
    std::array<std::uint32_t, 27> m_emptyAt{};
    std::array<int, 27> m_emptyUpTo{};
};

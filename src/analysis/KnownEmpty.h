#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/SearchContext.h"

#include <array>
#include <cstdint>

// What a finder found nothing in on one grid, and when: a part of the grid
// (a unit, a digit) that has not changed since still holds nothing for it
// and need not be searched again. The grid's change counts (see
// CandidateGrid) tell what changed, so these serve one finder along the one
// grid of a solving run, not a copy that has changed apart from it.

// The units that hold nothing.
class UnitsKnownEmpty final : public FinderCache
{
public:
    bool holdsNothing(const CandidateGrid &grid, int unit) const
    {
        return grid.unitChangedAt(unit) <= m_emptyAt[unit];
    }
    void rememberEmpty(const CandidateGrid &grid, int unit) { m_emptyAt[unit] = grid.changeCount(); }

    void clear() noexcept override { m_emptyAt.fill(0); }

private:
    // The count at which each unit was last found empty; 0 for never, as the
    // grid counts from 1.
    std::array<std::uint32_t, 27> m_emptyAt{};
};

// The digits (1..9) that hold nothing.
class DigitsKnownEmpty final : public FinderCache
{
public:
    bool holdsNothing(const CandidateGrid &grid, int digit) const
    {
        return grid.digitChangedAt(digit) <= m_emptyAt[digit - 1];
    }
    void rememberEmpty(const CandidateGrid &grid, int digit) { m_emptyAt[digit - 1] = grid.changeCount(); }

    void clear() noexcept override { m_emptyAt.fill(0); }

private:
    std::array<std::uint32_t, 9> m_emptyAt{};
};

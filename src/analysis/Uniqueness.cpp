#include "analysis/Uniqueness.h"

#include "analysis/FinderSupport.h"
#include "analysis/Technique.h"

#include <array>
#include <bit>

namespace {

// The three units of a cell in the order the loop search takes them: box,
// row, column.
std::array<int, 3> unitsOf(int cell)
{
    return {boxUnit(cell), rowUnit(cell), columnUnit(cell)};
}

void eliminateDigits(Step &step, int cell, DigitMask digits)
{
    for (int digit = 1; digit <= 9; ++digit) {
        if (digits & maskOf(digit))
            step.eliminations.push_back({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)});
    }
}

// A loop's step before it is chosen: the rating as the scale computes it,
// in floating point (loops of different sizes and sets of different sizes
// add tenths in different orders, and the order of the steps follows those
// sums), and the step's type.
struct LoopStep
{
    double rating = 0;
    int type = 0;
    Step step;
};

// A unique loop: empty cells, all holding two digits x and y, in a closed
// path that turns at each cell into another kind of unit and meets every
// unit it enters twice, at cells of different parity along the path. Were
// the loop's cells to hold only x and y, the two digits could swap around
// it, a second solution: so the extra candidates of its other cells break
// it. A loop of four cells is a unique rectangle.
//
// The search walks from each bivalue cell along units to cells that hold
// both digits, allowing two cells with more digits (more when all the extra
// digits met are one digit), and offers each closed loop of four cells or
// more: loops found again from another cell or the other way round give
// the first one's step. Of all steps, the lowest rated is given, on a tie
// the lowest type, then the first found.
// For each pair of digits, the cells that held both and their candidates
// when the pair was last found to close no loop: while they stay the same,
// it still closes none.
class LoopsKnownEmpty final : public FinderCache
{
public:
    using Cells = std::array<DigitMask, 81>;

    static Cells cellsOf(const CandidateGrid &grid, DigitMask pair)
    {
        Cells cells;
        for (int cell = 0; cell < 81; ++cell) {
            const DigitMask digits = grid.candidates(cell);
            cells[cell] = (digits & pair) == pair ? digits : 0;
        }
        return cells;
    }

    bool closesNothing(int pairIndex, const Cells &cells) const
    {
        return m_known[pairIndex] && m_cells[pairIndex] == cells;
    }
    void remember(int pairIndex, const Cells &cells, bool closesNothing)
    {
        m_known[pairIndex] = closesNothing;
        m_cells[pairIndex] = cells;
    }

    void clear() noexcept override { m_known.fill(false); }

private:
    std::array<bool, 36> m_known{};
    std::array<Cells, 36> m_cells{};
};

// For each mask of two digits, its place among the 36 such masks.
constexpr auto PairIndex = [] {
    // Masks without exactly two digits keep 0, which is also the place of the first pair (mask 3),
    // so only two-digit masks may be looked up. Places end at 35 and fit a 64-bit set.
    std::array<std::uint8_t, 512> table{};
    int next = 0;
    for (int mask = 0; mask < 512; ++mask) {
        if (bitCount(static_cast<std::uint16_t>(mask)) == 2)
            table[mask] = static_cast<std::uint8_t>(next++);
    }
    return table;
}();

class UniqueLoopSearch
{
public:
    explicit UniqueLoopSearch(const CandidateGrid &grid) : m_grid(grid) { }

    std::optional<Step> run(LoopsKnownEmpty &known)
    {
        // The pairs that start a walk, and those of them known to close no
        // loop on this grid.
        std::uint64_t starting = 0;
        for (int cell = 0; cell < 81; ++cell) {
            const DigitMask digits = m_grid.candidates(cell);
            if (bitCount(digits) == 2)
                starting |= std::uint64_t{1} << PairIndex[digits];
        }
        std::array<LoopsKnownEmpty::Cells, 36> cells;
        std::uint64_t skipped = 0;
        for (DigitMask pair = 3; pair < 512; ++pair) {
            const int index = PairIndex[pair];
            if (bitCount(pair) != 2 || !(starting >> index & 1))
                continue;
            cells[index] = LoopsKnownEmpty::cellsOf(m_grid, pair);
            if (known.closesNothing(index, cells[index]))
                skipped |= std::uint64_t{1} << index;
        }
        m_closing = 0;
        for (int cell = 0; cell < 81; ++cell) {
            const DigitMask digits = m_grid.candidates(cell);
            if (bitCount(digits) != 2 || (skipped >> PairIndex[digits] & 1))
                continue;
            m_x = std::countr_zero(digits) + 1;
            m_y = 15 - std::countl_zero(digits) + 1;
            m_pair = digits;
            m_holdingPair = m_grid.cellsWith(m_x) & m_grid.cellsWith(m_y);
            m_length = 0;
            m_inLoop = CellSet{};
            walk(cell, 2, 0, -1);
        }
        for (int index = 0; index < 36; ++index) {
            if ((starting & ~skipped) >> index & 1)
                known.remember(index, cells[index], !(m_closing >> index & 1));
        }
        if (!m_best)
            return std::nullopt;
        return std::move(m_best->step);
    }

private:
    // Adds cell to the loop and walks on from it through its units but the
    // one it was reached through (kind, 0..2 as unitsOf, -1 at the start).
    void walk(int cell, int extraCellsLeft, DigitMask extraDigits, int kind)
    {
        const std::array<int, 3> units = unitsOf(cell);
        std::uint32_t &seen = m_seenAt[m_length % 2];
        const std::uint32_t before = seen;
        for (const int unit : units)
            seen |= std::uint32_t{1} << unit;
        m_loop[m_length++] = static_cast<std::uint8_t>(cell);
        m_inLoop.insert(cell);
        for (int k = 0; k < 3; ++k) {
            if (k == kind)
                continue;
            // The unit's cells that hold both digits, in the unit's order.
            CellSet nexts = UnitSets[units[k]] & m_holdingPair;
            while (!nexts.empty()) {
                const int next = nexts.takeFirst();
                if (next == m_loop[0] && m_length >= 4) {
                    closed();
                    continue;
                }
                if (m_inLoop.has(next))
                    continue;
                const DigitMask digits = m_grid.candidates(next);
                // The extra digits of every cell met from here on, as the
                // cells before it at this step.
                extraDigits = static_cast<DigitMask>(extraDigits | (digits & ~m_pair));
                const bool bivalue = bitCount(digits) == 2;
                if ((bivalue || bitCount(extraDigits) == 1 || extraCellsLeft > 0) && mayLeadToLoop(next))
                    walk(next, extraCellsLeft - (bivalue ? 0 : 1), extraDigits, k);
            }
        }
        m_inLoop.erase(cell);
        --m_length;
        seen = before;
    }

    // A cell that meets a unit already met at a place of the same parity
    // leads to no loop that valid() keeps: the walk need not go there.
    bool mayLeadToLoop(int cell) const
    {
        const std::uint32_t units = std::uint32_t{1} << rowUnit(cell) | std::uint32_t{1} << columnUnit(cell)
            | std::uint32_t{1} << boxUnit(cell);
        return (m_seenAt[m_length % 2] & units) == 0;
    }

    // Every unit a cell of the loop is in holds two cells of the loop, one
    // at an even and one at an odd place. The walk goes to no cell that
    // meets a unit twice at places of one parity, so it is enough that the
    // units met at even places are those met at odd ones.
    bool valid() const { return m_seenAt[0] == m_seenAt[1]; }

    void closed()
    {
        if (!valid())
            return;
        m_closing |= std::uint64_t{1} << PairIndex[m_pair];
        std::array<int, 81> extraCells;
        int extraCount = 0;
        for (int i = 0; i < m_length; ++i) {
            if (m_grid.candidateCount(m_loop[i]) > 2)
                extraCells[extraCount++] = m_loop[i];
        }
        if (extraCount == 1) {
            if (known(1))
                return;
            Step step = pattern(Technique::UniqueRectangleType1);
            eliminateDigits(step, extraCells[0], m_pair);
            offer(1, 0, std::move(step), 1);
        } else if (extraCount > 2) {
            typeTwo(extraCells.data(), extraCount);
        } else if (extraCount == 2) {
            const int a = extraCells[0];
            const int b = extraCells[1];
            const DigitMask extra
                = static_cast<DigitMask>((m_grid.candidates(a) | m_grid.candidates(b)) & ~m_pair);
            if (bitCount(extra) == 1)
                typeTwo(extraCells.data(), extraCount);
            else
                typeThree(a, b, extra);
            typeFour(a, b);
        }
    }

    // The step of a technique of rectangles on this loop: of loops, when
    // longer than four cells.
    Step pattern(Technique rectangleTechnique) const
    {
        Step step;
        step.technique = m_length == 4 ? rectangleTechnique
                                       : static_cast<Technique>(static_cast<int>(rectangleTechnique)
                                           + static_cast<int>(Technique::UniqueLoopType1)
                                           - static_cast<int>(Technique::UniqueRectangleType1));
        for (int i = 0; i < m_length; ++i)
            step.cells.push_back(m_loop[i]);
        step.digits = m_pair;
        return step;
    }

    double loopRating() const
    {
        double rating = 4.5;
        if (m_length >= 10)
            rating += 0.3;
        if (m_length >= 8)
            rating += 0.2;
        else if (m_length >= 6)
            rating += 0.1;
        return rating;
    }

    // Whether a step of this kind (typeKey: the type, 5 for the hidden sets
    // of type 3) was already offered for a loop of the same cells: it is
    // the step given for them.
    bool known(int typeKey) const
    {
        for (int i = 0; i < m_knownCount; ++i) {
            if (m_known[i].type == typeKey && m_known[i].cells == m_inLoop)
                return true;
        }
        return false;
    }

    void offer(int type, double added, Step step, int typeKey)
    {
        if (step.eliminations.empty())
            return;
        if (m_knownCount < static_cast<int>(m_known.size()))
            m_known[m_knownCount++] = {typeKey, m_inLoop};
        const double rating = loopRating() + added;
        step.rating = static_cast<int>((rating + 0.05) * 10);
        if (!m_best || rating < m_best->rating || (rating == m_best->rating && type < m_best->type))
            m_best = LoopStep{rating, type, std::move(step)};
    }

    // Type 2: one extra digit z; one of the cells that hold it is z, so z
    // leaves the cells that see them all.
    void typeTwo(const int *extraCells, int extraCount)
    {
        if (known(2))
            return;
        const DigitMask z = static_cast<DigitMask>(m_grid.candidates(extraCells[0]) & ~m_pair);
        const int digit = std::countr_zero(z) + 1;
        CellSet common = m_grid.cellsWith(digit);
        for (int i = 0; i < extraCount; ++i)
            common = common & PeerSets[extraCells[i]];
        Step step = pattern(Technique::UniqueRectangleType2);
        common.forEach([&](int cell) { eliminateDigits(step, cell, maskOf(digit)); });
        offer(2, 0, std::move(step), 2);
    }

    // Type 4: one of the loop's digits only in the two extra cells of a unit
    // they share: one of them holds it, so neither holds the other digit.
    void typeFour(int a, int b)
    {
        if (known(4))
            return;
        int unitOfX = -1;
        int unitOfY = -1;
        for (const int unit : unitsOf(a)) {
            if (!unitHasCell(unit, b))
                continue;
            bool x = false;
            bool y = false;
            for (const int cell : geometry().unitCells[unit]) {
                if (cell != a && cell != b) {
                    x = x || m_grid.has(cell, m_x);
                    y = y || m_grid.has(cell, m_y);
                }
            }
            if (!x)
                unitOfX = unit;
            if (!y)
                unitOfY = unit;
        }
        if (unitOfX < 0 && unitOfY < 0)
            return;
        const int removed = unitOfX >= 0 ? m_y : m_x;
        Step step = pattern(Technique::UniqueRectangleType4);
        step.units.push_back(static_cast<std::uint8_t>(unitOfX >= 0 ? unitOfX : unitOfY));
        eliminateDigits(step, a, maskOf(removed));
        eliminateDigits(step, b, maskOf(removed));
        offer(4, 0, std::move(step), 4);
    }

    // Type 3: the extra digits of the two extra cells act as one cell of a
    // naked set in a unit they share, whose digits leave the unit's other
    // cells; or the loop's digits with others make a hidden set in the unit
    // with the first extra cell, whose other cells lose their other digits.
    // Sets from the size of the extra digits up to seven, unit by unit,
    // naked before hidden.
    void typeThree(int a, int b, DigitMask extra)
    {
        for (int size = bitCount(extra); size <= 7; ++size) {
            for (const int unit : unitsOf(a)) {
                if (!unitHasCell(unit, b))
                    continue;
                const int empty = m_grid.emptyIn(unit);
                if (size * 2 <= empty)
                    nakedSet(a, b, extra, unit, size);
                if (size * 2 < empty)
                    hiddenSet(a, b, extra, unit, size);
            }
        }
    }

    static int indexIn(int unit, int cell)
    {
        const auto &cells = geometry().unitCells[unit];
        for (int i = 0; i < 9; ++i) {
            if (cells[i] == cell)
                return i;
        }
        return -1;
    }

    void nakedSet(int a, int b, DigitMask extra, int unit, int size)
    {
        const auto &cells = geometry().unitCells[unit];
        const int indexA = indexIn(unit, a);
        const int indexB = indexIn(unit, b);
        const DigitMask sharedExtra
            = static_cast<DigitMask>(extra & m_grid.candidates(a) & m_grid.candidates(b));
        forEachChoice(size, 9, [&](unsigned chosen) {
            if (!(chosen >> indexA & 1) || (chosen >> indexB & 1) || known(3))
                return;
            DigitMask digits = extra;
            DigitMask others = sharedExtra;
            for (int i = 0; i < 9; ++i) {
                if (!(chosen >> i & 1) || i == indexA)
                    continue;
                const DigitMask candidates = m_grid.candidates(cells[i]);
                if (bitCount(candidates) < 2)
                    return;
                digits = static_cast<DigitMask>(digits | candidates);
                others = static_cast<DigitMask>(others | candidates);
            }
            if (bitCount(others) != size || bitCount(digits) != size)
                return;
            Step step = pattern(Technique::UniqueRectangleType3);
            step.units.push_back(static_cast<std::uint8_t>(unit));
            for (int i = 0; i < 9; ++i) {
                if ((chosen >> i & 1) && i != indexA)
                    step.cells.push_back(cells[i]);
            }
            for (int i = 0; i < 9; ++i) {
                if (!(chosen >> i & 1) && i != indexB)
                    eliminateDigits(
                        step, cells[i], static_cast<DigitMask>(m_grid.candidates(cells[i]) & digits));
            }
            offer(3, (size - 1) * 0.1, std::move(step), 3);
        });
    }

    void hiddenSet(int a, int b, DigitMask extra, int unit, int size)
    {
        const auto &cells = geometry().unitCells[unit];
        const int indexA = indexIn(unit, a);
        const int indexB = indexIn(unit, b);
        std::array<int, 7> rest;
        int restCount = 0;
        for (int digit = 1; digit <= 9; ++digit) {
            if (!(m_pair & maskOf(digit)) && !(extra & maskOf(digit)))
                rest[restCount++] = digit;
        }
        if (size - 2 > restCount)
            return;
        forEachChoice(size - 2, restCount, [&](unsigned chosen) {
            if (known(5))
                return;
            DigitMask digits = m_pair;
            std::uint16_t places = 0;
            for (int i = 0; i < restCount; ++i) {
                if (chosen >> i & 1)
                    digits = static_cast<DigitMask>(digits | maskOf(rest[i]));
            }
            for (int digit = 1; digit <= 9; ++digit) {
                if (!(digits & maskOf(digit)))
                    continue;
                const std::uint16_t positions
                    = static_cast<std::uint16_t>(m_grid.positions(unit, digit) & ~(1u << indexB));
                if (positions == 0)
                    return;
                places = static_cast<std::uint16_t>(places | positions);
            }
            if (bitCount(places) != size)
                return;
            places = static_cast<std::uint16_t>(places & ~(1u << indexA) & ~(1u << indexB));
            Step step = pattern(Technique::UniqueRectangleType3);
            step.units.push_back(static_cast<std::uint8_t>(unit));
            step.digits = digits;
            for (int i = 0; i < 9; ++i) {
                if (places >> i & 1) {
                    step.cells.push_back(cells[i]);
                    eliminateDigits(
                        step, cells[i], static_cast<DigitMask>(m_grid.candidates(cells[i]) & ~digits));
                }
            }
            offer(3, (bitCount(places) - 1) * 0.1, std::move(step), 5);
        });
    }

    // Calls visit(chosen) for each mask of size bits among the lowest count,
    // in ascending order.
    template <typename Visit> static void forEachChoice(int size, int count, Visit &&visit)
    {
        if (count == 0)
            return;
        const unsigned end = 1u << count;
        unsigned chosen = (1u << size) - 1;
        for (;;) {
            visit(chosen);
            if (chosen == 0)
                return;
            const unsigned lowest = chosen & -chosen;
            const unsigned ripple = chosen + lowest;
            chosen = ripple | (((chosen ^ ripple) >> 2) / lowest);
            if (chosen >= end)
                return;
        }
    }

    struct KnownLoop
    {
        int type;
        CellSet cells;
    };

    const CandidateGrid &m_grid;
    int m_x = 0;
    int m_y = 0;
    DigitMask m_pair = 0;
    CellSet m_holdingPair;
    std::array<std::uint8_t, 81> m_loop{};
    int m_length = 0;
    CellSet m_inLoop;
    // The units met by the cells at even and at odd places of the loop.
    std::array<std::uint32_t, 2> m_seenAt{};
    std::array<KnownLoop, 256> m_known{};
    int m_knownCount = 0;
    std::optional<LoopStep> m_best;
    // The pairs that closed a loop that valid() keeps.
    std::uint64_t m_closing = 0;
};

} // namespace

std::optional<Step> findUniqueLoop(const CandidateGrid &grid, SearchContext &context)
{
    return UniqueLoopSearch(grid).run(context.cache<LoopsKnownEmpty>(Technique::UniqueRectangleType1));
}

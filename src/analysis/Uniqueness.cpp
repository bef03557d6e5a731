#include "analysis/Uniqueness.h"

#include "analysis/Technique.h"

#include <array>
#include <bit>

namespace {

void eliminate(Step &step, int cell, DigitMask digits)
{
    while (digits) {
        const int digit = std::countr_zero(digits) + 1;
        digits = static_cast<DigitMask>(digits & (digits - 1));
        step.eliminations.push_back({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)});
    }
}

// The row, column or box both cells are in, or -1.
int sharedUnits(int a, int b, std::array<int, 2> &units)
{
    int count = 0;
    if (rowOf(a) == rowOf(b))
        units[count++] = rowUnit(a);
    if (columnOf(a) == columnOf(b))
        units[count++] = columnUnit(a);
    if (boxIndexOf(a) == boxIndexOf(b))
        units[count++] = boxUnit(a);
    return count;
}

// For each mask of two digits, its place among the 36 such masks.
constexpr auto PairIndex = [] {
    std::array<std::uint8_t, 512> table{};
    int next = 0;
    for (int mask = 0; mask < 512; ++mask) {
        if (bitCount(static_cast<std::uint16_t>(mask)) == 2)
            table[mask] = static_cast<std::uint8_t>(next++);
    }
    return table;
}();

class RectangleSearch
{
public:
    explicit RectangleSearch(const CandidateGrid &grid) : m_grid(grid) { }

    std::optional<Step> run()
    {
        // A rectangle gives a step only where two corners or more hold just
        // its two digits, so its rows hold some pair of digits in two
        // bivalue cells: pairsIn[row] has a bit for each pair that a bivalue
        // cell of the row holds, pairTwiceIn[row] tells whether one holds
        // some pair twice.
        std::array<std::uint64_t, 9> pairsIn{};
        std::array<bool, 9> pairTwiceIn{};
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                const DigitMask digits = m_grid.candidates(row * 9 + column);
                if (bitCount(digits) != 2)
                    continue;
                const std::uint64_t bit = std::uint64_t{1} << PairIndex[digits];
                pairTwiceIn[row] = pairTwiceIn[row] || (pairsIn[row] & bit) != 0;
                pairsIn[row] |= bit;
            }
        }
        for (int r1 = 0; r1 < 9; ++r1) {
            for (int r2 = r1 + 1; r2 < 9; ++r2) {
                if (!pairTwiceIn[r1] && !pairTwiceIn[r2] && (pairsIn[r1] & pairsIn[r2]) == 0)
                    continue;
                // The digits that both rows hold in each column, and the
                // columns where they hold two or more, in order.
                std::array<DigitMask, 9> shared;
                std::array<int, 9> columns;
                int columnCount = 0;
                for (int c = 0; c < 9; ++c) {
                    shared[c] = static_cast<DigitMask>(
                        m_grid.candidates(r1 * 9 + c) & m_grid.candidates(r2 * 9 + c));
                    columns[columnCount] = c;
                    columnCount += bitCount(shared[c]) >= 2;
                }
                for (int i = 0; i < columnCount; ++i) {
                    const int c1 = columns[i];
                    for (int j = i + 1; j < columnCount; ++j) {
                        const int c2 = columns[j];
                        // Two boxes: the rows share a band or the columns a stack, not both.
                        if ((r1 / 3 == r2 / 3) == (c1 / 3 == c2 / 3))
                            continue;
                        const DigitMask common = static_cast<DigitMask>(shared[c1] & shared[c2]);
                        if (bitCount(common) < 2)
                            continue;
                        const std::array<int, 4> corners{r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2};
                        examine(corners, common);
                        // Nothing beats the first type at its rating.
                        if (m_best && m_best->technique == Technique::UniqueRectangleType1)
                            return m_best;
                    }
                }
            }
        }
        return m_best;
    }

private:
    // common: the digits that all four corners hold, two or more.
    void examine(const std::array<int, 4> &corners, DigitMask common)
    {
        for (DigitMask xs = common; xs; xs = static_cast<DigitMask>(xs & (xs - 1))) {
            const DigitMask x = static_cast<DigitMask>(xs & -xs);
            for (DigitMask ys = static_cast<DigitMask>(xs & (xs - 1)); ys;
                 ys = static_cast<DigitMask>(ys & (ys - 1)))
                examinePair(corners, static_cast<DigitMask>(x | (ys & -ys)));
        }
    }

    void examinePair(const std::array<int, 4> &corners, DigitMask pair)
    {
        std::array<int, 4> roof{};
        int roofCount = 0;
        for (const int cell : corners) {
            if (m_grid.candidates(cell) != pair)
                roof[roofCount++] = cell;
        }
        if (roofCount == 1) {
            Step step = pattern(Technique::UniqueRectangleType1, 0, corners, pair);
            eliminate(step, roof[0], pair);
            offer(std::move(step));
            return;
        }
        if (roofCount != 2)
            return;
        const int a = roof[0];
        const int b = roof[1];
        const DigitMask extraA = static_cast<DigitMask>(m_grid.candidates(a) & ~pair);
        const DigitMask extraB = static_cast<DigitMask>(m_grid.candidates(b) & ~pair);
        if (extraA == extraB && bitCount(extraA) == 1) {
            const int z = std::countr_zero(extraA) + 1;
            Step step = pattern(Technique::UniqueRectangleType2, 0, corners, pair);
            for (const int peer : geometry().peers[a]) {
                if (peer != b && seesEachOther(peer, b) && m_grid.has(peer, z))
                    eliminate(step, peer, maskOf(z));
            }
            offer(std::move(step));
        }
        std::array<int, 2> units{};
        const int unitCount = sharedUnits(a, b, units);
        for (int u = 0; u < unitCount; ++u) {
            typeFour(corners, pair, a, b, units[u]);
            typeThree(corners, pair, a, b, units[u], static_cast<DigitMask>(extraA | extraB));
        }
    }

    // One digit of the pair only in the roof of a unit: the roof holds it
    // once, so neither roof cell can take the other digit.
    void typeFour(const std::array<int, 4> &corners, DigitMask pair, int a, int b, int unit)
    {
        for (DigitMask rest = pair; rest; rest = static_cast<DigitMask>(rest & (rest - 1))) {
            const int locked = std::countr_zero(rest) + 1;
            const DigitMask other = static_cast<DigitMask>(pair & ~maskOf(locked));
            bool onlyRoof = true;
            for (const int cell : geometry().unitCells[unit]) {
                if (cell != a && cell != b && m_grid.has(cell, locked))
                    onlyRoof = false;
            }
            if (!onlyRoof)
                continue;
            Step step = pattern(Technique::UniqueRectangleType4, 0, corners, pair);
            step.units.push_back(static_cast<std::uint8_t>(unit));
            eliminate(step, a, other);
            eliminate(step, b, other);
            offer(std::move(step));
        }
    }

    // The roof's other digits act as one cell of a naked set in the unit.
    void typeThree(const std::array<int, 4> &corners, DigitMask pair, int a, int b, int unit, DigitMask extra)
    {
        std::array<int, 9> others;
        int otherCount = 0;
        for (const int cell : geometry().unitCells[unit]) {
            if (cell != a && cell != b && m_grid.value(cell) == 0)
                others[otherCount++] = cell;
        }
        for (unsigned subset = 1; subset < (1u << otherCount); ++subset) {
            const int size = bitCount(subset);
            if (size > 3)
                continue;
            DigitMask digits = extra;
            for (int i = 0; i < otherCount; ++i) {
                if (subset & (1u << i))
                    digits = static_cast<DigitMask>(digits | m_grid.candidates(others[i]));
            }
            if (bitCount(digits) != size + 1)
                continue;
            Step step = pattern(Technique::UniqueRectangleType3, size, corners, pair);
            step.units.push_back(static_cast<std::uint8_t>(unit));
            for (int i = 0; i < otherCount; ++i) {
                if (subset & (1u << i)) {
                    step.cells.push_back(static_cast<std::uint8_t>(others[i]));
                } else if (m_grid.candidates(others[i]) & digits) {
                    eliminate(step, others[i], static_cast<DigitMask>(m_grid.candidates(others[i]) & digits));
                }
            }
            offer(std::move(step));
        }
    }

    // added: the tenths that the pattern adds to the technique's rating.
    static Step pattern(Technique technique, int added, const std::array<int, 4> &corners, DigitMask pair)
    {
        Step step;
        step.technique = technique;
        step.rating = techniqueRating(technique) + added;
        for (const int cell : corners)
            step.cells.push_back(static_cast<std::uint8_t>(cell));
        step.digits = pair;
        return step;
    }

    void offer(Step step)
    {
        if (step.eliminations.empty())
            return;
        if (!m_best || step.rating < m_best->rating
            || (step.rating == m_best->rating && step.technique < m_best->technique))
            m_best = std::move(step);
    }

    const CandidateGrid &m_grid;
    std::optional<Step> m_best;
};

} // namespace

std::optional<Step> findUniqueRectangle(const CandidateGrid &grid, SearchContext &)
{
    return RectangleSearch(grid).run();
}

std::optional<Step> findBugPlusOne(const CandidateGrid &grid, SearchContext &)
{
    int triple = -1;
    for (int cell = 0; cell < 81; ++cell) {
        const int count = grid.candidateCount(cell);
        if (grid.value(cell) != 0)
            continue;
        if (count == 3 && triple < 0)
            triple = cell;
        else if (count != 2)
            return std::nullopt;
    }
    if (triple < 0)
        return std::nullopt;
    // Every digit twice in every unit, once the one extra digit of the triple
    // cell is taken away.
    for (DigitMask rest = grid.candidates(triple); rest; rest = static_cast<DigitMask>(rest & (rest - 1))) {
        const int extra = std::countr_zero(rest) + 1;
        bool grave = true;
        for (int unit = 0; unit < 27 && grave; ++unit) {
            for (int digit = 1; digit <= 9 && grave; ++digit) {
                int count = bitCount(grid.positions(unit, digit));
                if (digit == extra && grid.has(triple, digit)) {
                    const auto &cells = geometry().unitCells[unit];
                    for (const int cell : cells)
                        count -= cell == triple;
                }
                grave = count == 0 || count == 2;
            }
        }
        if (!grave)
            continue;
        Step step;
        step.technique = Technique::BugPlusOne;
        step.rating = techniqueRating(Technique::BugPlusOne);
        step.placements.push_back({static_cast<std::uint8_t>(triple), static_cast<std::uint8_t>(extra)});
        step.cells.push_back(static_cast<std::uint8_t>(triple));
        step.digits = maskOf(extra);
        return step;
    }
    return std::nullopt;
}

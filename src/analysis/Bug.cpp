#include "analysis/Uniqueness.h"

#include "analysis/FinderSupport.h"

#include <array>
#include <bit>

namespace {

// Boxes, rows, then columns: the order in which the BUG search meets units.
constexpr std::array<std::uint8_t, 27> BoxesRowsColumns
    = {18, 19, 20, 21, 22, 23, 24, 25, 26, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// A bivalue universal grave with its extra candidates: the cells that hold
// more than two digits, and in each the digits that would leave every
// digit twice in every unit once taken away.
struct Grave
{
    std::array<std::uint8_t, 81> cells{};
    int cellCount = 0;
    std::array<DigitMask, 81> extraOf{};
    DigitMask allExtra = 0;
    // The cells that see every one of cells, cells of the first one's peers
    // in its order (peersByUnit).
    std::array<std::uint8_t, 20> common{};
    int commonCount = 0;
};

bool inGrave(const Grave &grave, int cell)
{
    for (int i = 0; i < grave.cellCount; ++i) {
        if (grave.cells[i] == cell)
            return true;
    }
    return false;
}

// Keeps of the common cells those that see cell and are not in the grave.
void keepCommon(Grave &grave, int cell, bool first)
{
    if (first) {
        for (const int peer : geometry().peersByUnit[cell])
            grave.common[grave.commonCount++] = static_cast<std::uint8_t>(peer);
    }
    int kept = 0;
    for (int i = 0; i < grave.commonCount; ++i) {
        const int other = grave.common[i];
        if (seesEachOther(other, cell) && !inGrave(grave, other))
            grave.common[kept++] = static_cast<std::uint8_t>(other);
    }
    grave.commonCount = kept;
}

// Finds the cells whose extra digits break a grave, unit by unit: a digit
// with other than zero or two places in a unit must have its extra place in
// its one cell there of three digits or more. Gives false where that cannot
// be told, where no cell can hold the extra place, or where the cells found
// cannot give a step of any type.
bool findGrave(const CandidateGrid &grid, Grave &grave)
{
    std::array<DigitMask, 81> left;
    for (int cell = 0; cell < 81; ++cell)
        left[cell] = grid.candidates(cell);
    bool anyCommon = false;
    for (const int unit : BoxesRowsColumns) {
        const auto &cells = geometry().unitCells[unit];
        for (int digit = 1; digit <= 9; ++digit) {
            const std::uint16_t positions = grid.positions(unit, digit);
            const int count = bitCount(positions);
            if (count == 0 || count == 2)
                continue;
            int extraCell = -1;
            int extraCount = 0;
            for (std::uint16_t rest = positions; rest; rest &= static_cast<std::uint16_t>(rest - 1)) {
                const int cell = cells[std::countr_zero(rest)];
                if (grid.candidateCount(cell) >= 3) {
                    extraCell = cell;
                    ++extraCount;
                }
            }
            if (extraCount == 0)
                return false;
            // Of two or more, another unit tells which one it is.
            if (extraCount > 1)
                continue;
            if (!inGrave(grave, extraCell))
                grave.cells[grave.cellCount++] = static_cast<std::uint8_t>(extraCell);
            grave.extraOf[extraCell] = static_cast<DigitMask>(grave.extraOf[extraCell] | maskOf(digit));
            grave.allExtra = static_cast<DigitMask>(grave.allExtra | maskOf(digit));
            left[extraCell] = static_cast<DigitMask>(left[extraCell] & ~maskOf(digit));
            keepCommon(grave, extraCell, !anyCommon);
            anyCommon = true;
            if (grave.cellCount > 1 && bitCount(grave.allExtra) > 1 && grave.commonCount == 0)
                return false;
        }
    }
    // Without the extra digits, a grave: every empty cell bivalue, every
    // digit twice or not at all in every unit.
    for (int cell = 0; cell < 81; ++cell) {
        if (grid.value(cell) == 0 && bitCount(left[cell]) != 2)
            return false;
    }
    for (int unit = 0; unit < 27; ++unit) {
        std::array<int, 9> places{};
        for (const int cell : geometry().unitCells[unit]) {
            for (DigitMask rest = left[cell]; rest; rest = static_cast<DigitMask>(rest & (rest - 1)))
                ++places[std::countr_zero(rest)];
        }
        for (const int count : places) {
            if (count != 0 && count != 2)
                return false;
        }
    }
    return grave.cellCount > 0;
}

Step graveStep(Technique technique, const Grave &grave, DigitMask digits)
{
    Step step = makeStep(technique);
    for (int i = 0; i < grave.cellCount; ++i)
        addCell(step, grave.cells[i]);
    step.digits = digits;
    return step;
}

void eliminateDigits(Step &step, int cell, DigitMask digits)
{
    for (int digit = 1; digit <= 9; ++digit) {
        if (digits & maskOf(digit))
            addElimination(step, cell, digit);
    }
}

// The unit of the given kind (a box, row or column, as BoxesRowsColumns
// orders the kinds) that holds every cell of the grave, or -1.
int sharedUnit(const Grave &grave, int kind)
{
    const auto unitOf = [kind](int cell) {
        return kind == 0 ? boxUnit(cell) : kind == 1 ? rowUnit(cell) : columnUnit(cell);
    };
    const int unit = unitOf(grave.cells[0]);
    for (int i = 1; i < grave.cellCount; ++i) {
        if (unitOf(grave.cells[i]) != unit)
            return -1;
    }
    return unit;
}

// Type 2: one extra digit in every cell of the grave; one of them holds it,
// so it leaves the cells that see them all.
std::optional<Step> typeTwo(const CandidateGrid &grid, const Grave &grave)
{
    const int digit = std::countr_zero(grave.allExtra) + 1;
    Step step = graveStep(Technique::BugType2, grave, grave.allExtra);
    for (int i = 0; i < grave.commonCount; ++i) {
        if (grid.has(grave.common[i], digit))
            addElimination(step, grave.common[i], digit);
    }
    if (step.eliminations.empty())
        return std::nullopt;
    return step;
}

// Type 4: two cells of the grave in one unit with one more digit in common:
// one of them holds its extra digit, and the common digit's other place in
// the unit is then the other cell, so each holds its extra or the common
// digit.
std::optional<Step> typeFour(const CandidateGrid &grid, const Grave &grave)
{
    const int a = grave.cells[0];
    const int b = grave.cells[1];
    const DigitMask common
        = static_cast<DigitMask>(grid.candidates(a) & grid.candidates(b) & ~grave.allExtra);
    if (bitCount(common) != 1)
        return std::nullopt;
    for (int kind = 0; kind < 3; ++kind) {
        const int unit = sharedUnit(grave, kind);
        if (unit < 0)
            continue;
        Step step = graveStep(Technique::BugType4, grave, static_cast<DigitMask>(grave.allExtra | common));
        addUnit(step, unit);
        eliminateDigits(step, a, static_cast<DigitMask>(grid.candidates(a) & ~grave.extraOf[a] & ~common));
        eliminateDigits(step, b, static_cast<DigitMask>(grid.candidates(b) & ~grave.extraOf[b] & ~common));
        if (step.eliminations.empty())
            return std::nullopt;
        return step;
    }
    return std::nullopt;
}

// Type 3: the extra digits, as one cell, with other cells of a unit that
// holds the whole grave, make a naked set; its digits leave the unit's other
// cells. Adds a tenth for each digit of the set past the first.
std::optional<Step> typeThree(const CandidateGrid &grid, const Grave &grave)
{
    for (int kind = 0; kind < 3; ++kind) {
        const int unit = sharedUnit(grave, kind);
        if (unit < 0)
            continue;
        std::array<int, 9> cells{};
        int count = 0;
        for (int i = 0; i < grave.commonCount; ++i) {
            if (unitHasCell(unit, grave.common[i]))
                cells[count++] = grave.common[i];
        }
        for (int size = 2; size <= 6 && size <= count; ++size) {
            // The sets of size - 1 cells in ascending order of their masks.
            const unsigned end = 1u << count;
            for (unsigned chosen = (1u << (size - 1)) - 1; chosen < end;) {
                DigitMask digits = 0;
                bool eachTwoOrMore = true;
                for (int i = 0; i < count; ++i) {
                    if (chosen >> i & 1) {
                        digits = static_cast<DigitMask>(digits | grid.candidates(cells[i]));
                        eachTwoOrMore = eachTwoOrMore && grid.candidateCount(cells[i]) >= 2;
                    }
                }
                if (eachTwoOrMore && bitCount(digits) == size
                    && bitCount(static_cast<DigitMask>(digits | grave.allExtra)) == size) {
                    Step step = graveStep(Technique::BugType3, grave, digits);
                    step.rating += size - 1;
                    addUnit(step, unit);
                    for (int i = 0; i < count; ++i) {
                        if (chosen >> i & 1)
                            addCell(step, cells[i]);
                    }
                    for (int i = 0; i < count; ++i) {
                        if (!(chosen >> i & 1))
                            eliminateDigits(
                                step, cells[i], static_cast<DigitMask>(grid.candidates(cells[i]) & digits));
                    }
                    if (!step.eliminations.empty())
                        return step;
                }
                // The next mask with as many bits.
                const unsigned lowest = chosen & -chosen;
                const unsigned ripple = chosen + lowest;
                chosen = ripple | (((chosen ^ ripple) >> 2) / lowest);
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Step> findBug(const CandidateGrid &grid, SearchContext &)
{
    Grave grave;
    if (!findGrave(grid, grave))
        return std::nullopt;
    if (grave.cellCount == 1) {
        // Type 1: the one cell must hold an extra digit.
        const int cell = grave.cells[0];
        Step step = graveStep(Technique::BugPlusOne, grave, grave.allExtra);
        eliminateDigits(step, cell, static_cast<DigitMask>(grid.candidates(cell) & ~grave.allExtra));
        return step;
    }
    if (bitCount(grave.allExtra) == 1) {
        if (std::optional<Step> step = typeTwo(grid, grave))
            return step;
        return grave.cellCount == 2 ? typeFour(grid, grave) : std::nullopt;
    }
    if (grave.commonCount == 0)
        return std::nullopt;
    if (grave.cellCount == 2) {
        if (std::optional<Step> step = typeFour(grid, grave))
            return step;
    }
    return typeThree(grid, grave);
}

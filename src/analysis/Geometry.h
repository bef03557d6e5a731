#pragma once

#include <array>
#include <cstdint>

// Cells, units and peers of the analysis library. A cell is 0..80, row by row
// from the top-left corner: cell = row * 9 + column with row and column 0..8,
// the order of an 81-character puzzle line. A unit is 0..26: rows 0..8,
// columns 9..17, boxes 18..26 (boxes left to right, then top to bottom).
// A digit mask has bit d - 1 set for digit d, so 0x1FF holds all nine.

using DigitMask = std::uint16_t;
inline constexpr DigitMask AllDigitsMask = 0x1FF;

constexpr DigitMask maskOf(int digit)
{
    return static_cast<DigitMask>(1u << (digit - 1));
}

// The number of bits of a 9-bit mask, by table: the baseline x86-64 target
// has no population-count instruction, and the finders count bits in their
// innermost loops.
inline constexpr auto BitCountTable = [] {
    std::array<std::uint8_t, 512> table{};
    for (int mask = 1; mask < 512; ++mask)
        table[mask] = static_cast<std::uint8_t>(table[mask >> 1] + (mask & 1));
    return table;
}();

constexpr int bitCount(std::uint16_t mask)
{
    return BitCountTable[mask & 0x1FF];
}

constexpr int rowOf(int cell)
{
    return cell / 9;
}
constexpr int columnOf(int cell)
{
    return cell % 9;
}
constexpr int boxIndexOf(int cell)
{
    return (cell / 27) * 3 + (cell % 9) / 3;
}

// The three units of a cell: its row, its column and its box.
constexpr int rowUnit(int cell)
{
    return rowOf(cell);
}
constexpr int columnUnit(int cell)
{
    return 9 + columnOf(cell);
}
constexpr int boxUnit(int cell)
{
    return 18 + boxIndexOf(cell);
}

// The position of a cell within its row, column and box unit (see
// Geometry::unitCells).
constexpr int indexInRow(int cell)
{
    return columnOf(cell);
}
constexpr int indexInColumn(int cell)
{
    return rowOf(cell);
}
constexpr int indexInBox(int cell)
{
    return (rowOf(cell) % 3) * 3 + columnOf(cell) % 3;
}

struct Geometry
{
    // unitCells[unit]: the unit's nine cells in reading order.
    std::array<std::array<std::uint8_t, 9>, 27> unitCells{};
    // peers[cell]: the 20 other cells that share a unit with it, ascending.
    std::array<std::array<std::uint8_t, 20>, 81> peers{};
    // The same peers unit by unit: those of the cell's box, then the rest of
    // its row, then the rest of its column, each in reading order. The
    // finders that choose among patterns through a cell's peers walk them in
    // this order, which decides the pattern they give first.
    std::array<std::array<std::uint8_t, 20>, 81> peersByUnit{};
};

constexpr bool seesEachOther(int a, int b)
{
    return a != b && (rowOf(a) == rowOf(b) || columnOf(a) == columnOf(b) || boxIndexOf(a) == boxIndexOf(b));
}

constexpr Geometry buildGeometry()
{
    Geometry g;
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            g.unitCells[i][j] = static_cast<std::uint8_t>(i * 9 + j);
            g.unitCells[9 + i][j] = static_cast<std::uint8_t>(j * 9 + i);
            const int box = i;
            const int cell = (box / 3) * 27 + (box % 3) * 3 + (j / 3) * 9 + j % 3;
            g.unitCells[18 + box][j] = static_cast<std::uint8_t>(cell);
        }
    }
    for (int cell = 0; cell < 81; ++cell) {
        int n = 0;
        for (int other = 0; other < 81; ++other) {
            if (seesEachOther(cell, other))
                g.peers[cell][n++] = static_cast<std::uint8_t>(other);
        }
        n = 0;
        for (const int unit : {boxUnit(cell), rowUnit(cell), columnUnit(cell)}) {
            for (const int other : g.unitCells[unit]) {
                bool listed = other == cell;
                for (int i = 0; i < n && !listed; ++i)
                    listed = g.peersByUnit[cell][i] == other;
                if (!listed)
                    g.peersByUnit[cell][n++] = static_cast<std::uint8_t>(other);
            }
        }
    }
    return g;
}

inline constexpr Geometry TheGeometry = buildGeometry();

// The tables, built once at compile time; inline, as the finders look into
// them in their innermost loops.
constexpr const Geometry &geometry()
{
    return TheGeometry;
}

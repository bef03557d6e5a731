#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/Step.h"

#include <array>
#include <bit>
#include <cstdint>

// A candidate as one number: cell * 9 + digit - 1, 0..728.
constexpr int nodeOf(int cell, int digit)
{
    return cell * 9 + digit - 1;
}
constexpr int cellOfNode(int node)
{
    return node / 9;
}
constexpr int digitOfNode(int node)
{
    return node % 9 + 1;
}

// The cells of unit at the two places of a 9-bit mask of positions (see
// CandidateGrid::positions) that has exactly two.
inline std::array<int, 2> twoPlaces(int unit, std::uint16_t places)
{
    std::array<int, 2> cells{};
    int found = 0;
    for (int i = 0; i < 9 && found < 2; ++i) {
        if (places & (1u << i))
            cells[found++] = geometry().unitCells[unit][i];
    }
    return cells;
}

// What the length of a chain adds to the base rating of its kind, in tenths:
// nothing up to 4 links' worth of candidates, then one tenth more each time the
// length passes 4, 6, 8, 12, 16, 24, 32, 48... (the ceiling grows by half and
// by a third in turn).
constexpr int chainLengthTenths(int length)
{
    int added = 0;
    int ceiling = 4;
    bool byThird = false;
    while (length > ceiling) {
        ++added;
        ceiling = byThird ? ceiling * 4 / 3 : ceiling * 3 / 2;
        byThird = !byThird;
    }
    return added;
}

// Appends to step's chain a branch of a forcing chain: states path[length -
// 1] (its start) down to path[0], each a node * 2 plus 1 when the candidate
// is true there. The chain's cells and digits join those the step rests on.
void appendStatePath(Step &step, const std::uint16_t *path, int length);

// The inferences between the candidates of a grid that chains are made of.
// A strong link says that at least one of two candidates is true: the only two
// candidates of a cell (a cell link) or the only two places of a digit in a
// unit (a unit link). A weak link says that at most one of two is true: two
// digits of one cell, or one digit in two cells that see each other.
class LinkGraph
{
public:
    enum Kinds : std::uint8_t { CellLinks = 1, UnitLinks = 2, AllLinks = 3 };

    // With CellLinks only, the weak links include the digits of one cell; with
    // UnitLinks only, a chain keeps to one digit and uses no cell's other
    // digits at all.
    LinkGraph(const CandidateGrid &grid, std::uint8_t kinds);

    const CandidateGrid &grid() const { return m_grid; }
    std::uint8_t kinds() const { return m_kinds; }

    int strongCount(int node) const { return m_strongCount[node]; }
    int strongPartner(int node, int i) const { return m_strong[node][i]; }

    // The strong link between a and b is one of a cell (else of a unit).
    static bool isCellLink(int a, int b) { return cellOfNode(a) == cellOfNode(b); }

private:
    void addStrong(int node, int other);

    const CandidateGrid &m_grid;
    std::uint8_t m_kinds;
    // Only the first m_strongCount[node] partners of a node are set.
    std::array<std::array<std::uint16_t, 4>, 729> m_strong;
    std::array<std::uint8_t, 729> m_strongCount{};
};

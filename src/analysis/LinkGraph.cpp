#include "analysis/LinkGraph.h"

#include <algorithm>

LinkGraph::LinkGraph(const CandidateGrid &grid, std::uint8_t kinds) : m_grid(grid), m_kinds(kinds)
{
    if (kinds & CellLinks) {
        for (int cell = 0; cell < 81; ++cell) {
            const DigitMask mask = grid.candidates(cell);
            if (bitCount(mask) != 2)
                continue;
            const int a = std::countr_zero(mask) + 1;
            const int b = 16 - std::countl_zero(mask);
            addStrong(nodeOf(cell, a), nodeOf(cell, b));
            addStrong(nodeOf(cell, b), nodeOf(cell, a));
        }
    }
    if (kinds & UnitLinks) {
        for (int unit = 0; unit < 27; ++unit) {
            for (int digit = 1; digit <= 9; ++digit) {
                const std::uint16_t places = grid.positions(unit, digit);
                if (bitCount(places) != 2)
                    continue;
                const auto [a, b] = twoPlaces(unit, places);
                addStrong(nodeOf(a, digit), nodeOf(b, digit));
                addStrong(nodeOf(b, digit), nodeOf(a, digit));
            }
        }
    }
}

void LinkGraph::addStrong(int node, int other)
{
    auto &list = m_strong[node];
    const int count = m_strongCount[node];
    for (int i = 0; i < count; ++i) {
        if (list[i] == other)
            return;
    }
    list[count] = static_cast<std::uint16_t>(other);
    m_strongCount[node] = static_cast<std::uint8_t>(count + 1);
}

void appendStatePath(Step &step, const std::uint16_t *path, int length)
{
    step.chainKind = ChainKind::Forcing;
    for (int i = length - 1; i >= 0; --i) {
        const int node = path[i] >> 1;
        const auto cell = static_cast<std::uint8_t>(cellOfNode(node));
        const auto digit = static_cast<std::uint8_t>(digitOfNode(node));
        step.chain.push_back({cell, digit, (path[i] & 1) != 0, i == length - 1});
        if (std::find(step.cells.begin(), step.cells.end(), cell) == step.cells.end())
            step.cells.push_back(cell);
        step.digits = static_cast<DigitMask>(step.digits | maskOf(digit));
    }
}

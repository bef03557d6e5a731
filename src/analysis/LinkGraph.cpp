/*
 * Turns a path of states, stored last to first, into chain links in forward order, adding its
 * cells and digits to the step's.
 */
#include "analysis/LinkGraph.h"

#include <algorithm>

void appendStatePath(Step &step, const std::uint16_t *path, int length)
{
    step.chainKind = ChainKind::Forcing;
    for (int i = length - 1; i >= 0; --i) {
        // State 163 is node 81 (cell 9, digit 1) with the low bit set, so true.
        const int node = path[i] >> 1;
        const auto cell = static_cast<std::uint8_t>(cellOfNode(node));
        const auto digit = static_cast<std::uint8_t>(digitOfNode(node));
        // The last flag marks where each appended path begins.
        step.chain.push_back({cell, digit, (path[i] & 1) != 0, i == length - 1});
        if (std::find(step.cells.begin(), step.cells.end(), cell) == step.cells.end())
            step.cells.push_back(cell);
        step.digits = static_cast<DigitMask>(step.digits | maskOf(digit));
    }
}

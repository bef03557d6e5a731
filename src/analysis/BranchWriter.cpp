/*
 * Walks first parents back from an entry to one without parents, then writes that path forwards as
 * chain nodes. Ways to an entry's other parents come before it, through mutual recursion of
 * appendReasons and appendWay. The private methods read m_propagation and m_shown, so append must
 * set both first.
 */
#include "analysis/BranchWriter.h"

#include "analysis/LinkGraph.h"

#include <algorithm>

void BranchWriter::append(const Propagation &p, std::uint32_t entry)
{
    m_propagation = &p;
    // Propagations are told apart by address, and the flags are sized once from count, so a
    // propagation must neither move nor grow between its branches.
    const auto known = std::find_if(
        m_shownBy.begin(), m_shownBy.end(), [&](const auto &shown) { return shown.first == &p; });
    // Taken afresh on each call, since emplace_back can move the earlier elements.
    m_shown = known != m_shownBy.end() ? &known->second
                                       : &m_shownBy.emplace_back(&p, std::vector<bool>(p.count)).second;
    std::vector<std::uint32_t> path{entry};
    while (m_engine.parentCount(p, path.back()) > 0)
        path.push_back(m_engine.parent(p, path.back(), 0));
    // The branch shows its whole way even where an earlier one showed a part.
    appendNode(path.back(), 0, true);
    for (auto at = path.rbegin() + 1; at != path.rend(); ++at) {
        appendReasons(*at, 0);
        appendNode(*at, 0, false);
    }
}

void BranchWriter::appendWay(std::uint32_t entry, std::uint16_t depth)
{
    std::vector<std::uint32_t> way{entry};
    // Stops at a shown entry, which is then written again as the way's start.
    while (!(*m_shown)[way.back()] && m_engine.parentCount(*m_propagation, way.back()) > 0)
        way.push_back(m_engine.parent(*m_propagation, way.back(), 0));
    appendNode(way.back(), depth, true);
    for (auto at = way.rbegin() + 1; at != way.rend(); ++at) {
        appendReasons(*at, depth);
        appendNode(*at, depth, false);
    }
}

void BranchWriter::appendReasons(std::uint32_t entry, std::uint16_t depth)
{
    const int parents = m_engine.parentCount(*m_propagation, entry);
    for (int i = 1; i < parents; ++i) {
        const std::uint16_t parent = m_engine.parent(*m_propagation, entry, i);
        // Tested per parent, as the way to one may have shown the next.
        if (!(*m_shown)[parent])
            appendWay(parent, static_cast<std::uint16_t>(depth + 1));
    }
}

void BranchWriter::appendNode(std::uint32_t entry, std::uint16_t depth, bool start)
{
    (*m_shown)[entry] = true;
    // The low bit is a flag, the rest the node: state 7 is node 3 with the flag set.
    const int state = m_engine.stateAt(*m_propagation, entry);
    const auto cell = static_cast<std::uint8_t>(cellOfNode(state >> 1));
    const auto digit = static_cast<std::uint8_t>(digitOfNode(state >> 1));
    m_step.chainKind = ChainKind::Forcing;
    m_step.chain.push_back({cell, digit, (state & 1) != 0, start, depth});
    if (std::find(m_step.cells.begin(), m_step.cells.end(), cell) == m_step.cells.end())
        m_step.cells.push_back(cell);
    m_step.digits = static_cast<DigitMask>(m_step.digits | maskOf(digit));
}

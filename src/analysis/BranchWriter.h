#pragma once

#include "analysis/ImplicationEngine.h"
#include "analysis/Step.h"

#include <cstdint>
#include <utility>
#include <vector>

// Writes the branches of a forcing chain into its step (see ChainNode), from
// the propagations of an engine, so that a person can follow each link: a
// branch is the first way from its assumption to the state it decides, and
// before each of its candidates that rests on more than the one before it (a
// cell's last candidate, a unit's last place, or what a search followed inside
// the propagation concluded), each other candidate it rests on that the chain
// has not shown yet gets a way to it, one depth further in, from a candidate
// the chain has shown, written the same way. What one branch shows counts for
// the later branches of the same propagation, which follow from the same
// assumption. The chain's cells and digits join those the step rests on.
class BranchWriter
{
public:
    BranchWriter(const ImplicationEngine &engine, Step &step) : m_engine(engine), m_step(step) { }

    // Appends the branch from p's assumption to its entry.
    void append(const Propagation &p, std::uint32_t entry);

private:
    // The way to entry from the nearest candidate shown on its first parents,
    // at depth.
    void appendWay(std::uint32_t entry, std::uint16_t depth);
    // The ways to what entry rests on besides its first parent, at depth.
    void appendReasons(std::uint32_t entry, std::uint16_t depth);
    void appendNode(std::uint32_t entry, std::uint16_t depth, bool start);

    const ImplicationEngine &m_engine;
    Step &m_step;
    // The propagation of the branch being written, and by entry whether
    // the chain shows it.
    const Propagation *m_propagation = nullptr;
    std::vector<bool> *m_shown = nullptr;
    // The same for each propagation written, in the order first written.
    std::vector<std::pair<const Propagation *, std::vector<bool>>> m_shownBy;
};

#pragma once

#include "analysis/Geometry.h"
#include "analysis/StateCells.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// A candidate's state: its node (see LinkGraph.h) times two, plus one when
// the candidate is true.
inline constexpr int StateCount = 729 * 2;

constexpr int stateOf(int node, bool on)
{
    return node * 2 + (on ? 1 : 0);
}

// What one assumption leads to: the states it makes hold, in the order
// reached, which lie in the engine's entries first to first + count - 1.
struct Propagation
{
    // Every state reached; the search that follows the propagation keeps it.
    StateCells reachedCells{};
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    // Followed on the engine's grid while this is the engine's generation.
    std::uint32_t generation = 0;
    // A candidate made both true and false: its two states, else -1.
    int contradictionOn = -1;
    int contradictionOff = -1;

    bool reached(int state) const
    {
        const int node = state >> 1;
        return reachedCells[node % 9][state & 1].has(node / 9);
    }
};

// The implications that forcing chains follow: for each assumption (a state
// of a candidate), the states it leads to, each with the entries it was
// reached from (its parents), packed one propagation after the other, since a
// search follows hundreds of assumptions that each reach a few dozen states.
// The engine keeps them from one grid to the next: a search tells it the
// grid it follows on (moveTo) and which states the changes since the last
// grid reach, and the propagations that reached one are followed anew.
//
// The rules by which states lead to others belong to the search (the static
// chains follow the links of the grid as it stands, the dynamic ones take
// each candidate made false from a copy); a search that follows inside a
// propagation a technique, or a chain of its own, on the copy records what it
// concludes with the entries it rests on as its parents.
class ImplicationEngine
{
public:
    // The index of the assumption's own entry has no parent.
    static constexpr std::uint16_t NoParent = 0xFFFF;
    // Keeping more entries than this, the engine forgets them all at the next
    // grid.
    static constexpr std::uint32_t MostKept = 1u << 18;
    // The most parents of one entry.
    static constexpr int MostParents = 255;

    Propagation &of(int state) { return m_propagations[state]; }
    const Propagation &of(int state) const { return m_propagations[state]; }
    // Whether p was followed on the engine's grid and kept since.
    bool known(const Propagation &p) const { return p.generation == m_generation; }

    // Records the propagation of one assumption: begin, then reach each
    // state once in the order followed, then end. A failed allocation in
    // begin leaves the engine as it was.
    class Recorder
    {
    public:
        // Records state, reached at depth (the candidates on the way from
        // the assumption) from the entries parents; gives its entry within
        // the propagation.
        std::uint16_t reach(int state, int depth, std::uint16_t parent)
        {
            m_states[m_count] = static_cast<std::uint16_t>(state);
            m_links[m_count] = parent | static_cast<std::uint32_t>(depth) << 16;
            return static_cast<std::uint16_t>(m_count++);
        }
        std::uint16_t reach(int state, int depth, const std::uint16_t *parents, int count)
        {
            if (count <= 1)
                return reach(state, depth, count == 0 ? NoParent : parents[0]);
            m_states[m_count] = static_cast<std::uint16_t>(state);
            m_links[m_count] = parents[0] | static_cast<std::uint32_t>(depth) << 16
                | static_cast<std::uint32_t>(count - 1) << 24;
            m_furtherBegin[m_count] = m_furtherCount;
            std::copy(parents + 1, parents + count, m_further + m_furtherCount);
            m_furtherCount += static_cast<std::uint32_t>(count - 1);
            return static_cast<std::uint16_t>(m_count++);
        }

        std::uint32_t count() const { return m_count; }
        int stateAt(std::uint32_t entry) const { return m_states[entry]; }
        int depthAt(std::uint32_t entry) const { return (m_links[entry] >> 16) & 0xFF; }

    private:
        friend class ImplicationEngine;
        // The arrays from the propagation's first entry on.
        std::uint16_t *m_states = nullptr;
        std::uint32_t *m_links = nullptr;
        std::uint32_t *m_furtherBegin = nullptr;
        std::uint16_t *m_further = nullptr;
        std::uint32_t m_count = 0;
        std::uint32_t m_furtherCount = 0;
    };

    // Starts p anew, with room for every state, each with up to
    // furtherParents parents besides its first on average.
    Recorder begin(Propagation &p, int furtherParents = 0);
    void end(Propagation &p, const Recorder &recorder)
    {
        p.count = recorder.m_count;
        m_count += recorder.m_count;
        m_furtherCount = recorder.m_furtherCount;
    }

    int stateAt(const Propagation &p, std::uint32_t entry) const { return m_states[p.first + entry]; }
    int depthAt(const Propagation &p, std::uint32_t entry) const
    {
        return (m_links[p.first + entry] >> 16) & 0xFF;
    }
    int parentCount(const Propagation &p, std::uint32_t entry) const;
    // The i-th parent of an entry, the first being the one it was reached
    // from first.
    std::uint16_t parent(const Propagation &p, std::uint32_t entry, int i) const;

    // The entry of a state that p reached.
    std::uint32_t entryOf(const Propagation &p, int state) const
    {
        const std::uint16_t *states = m_states.data() + p.first;
        return static_cast<std::uint32_t>(std::find(states, states + p.count, state) - states);
    }
    // The number of entries that lead to entry, entry included, counted up
    // to limit.
    int ancestors(const Propagation &p, std::uint32_t entry, int limit);

    // Makes now the engine's grid: with a candidate added since the last, or
    // more than MostKept entries kept, every propagation is forgotten; else
    // those that reached a state of touched(before, now), the states whose
    // implications the changes can alter.
    using Candidates = std::array<DigitMask, 81>;
    template <typename Touched> void moveTo(const Candidates &now, Touched &&touched)
    {
        if (now == m_followedOn)
            return;
        bool narrowed = m_count < MostKept;
        for (int cell = 0; cell < 81 && narrowed; ++cell)
            narrowed = (now[cell] & ~m_followedOn[cell]) == 0;
        if (narrowed)
            forgetReaching(touched(m_followedOn, now));
        else
            forgetAll();
        m_followedOn = now;
    }
    void forgetAll();
    void forgetReaching(const StateCells &touched);

private:
    void makeRoom(std::uint32_t states, std::uint32_t further);

    std::array<Propagation, StateCount> m_propagations{};
    // Forgetting everything starts a new generation; 0 is none.
    std::uint32_t m_generation = 1;
    // The entries; only the first m_count (m_furtherCount) are set. Each link
    // holds the first parent, the depth (bits 16-23) and the number of
    // further parents (bits 24-31), which begin at m_furtherBegin.
    std::vector<std::uint16_t> m_states;
    std::vector<std::uint32_t> m_links;
    std::vector<std::uint32_t> m_furtherBegin;
    std::vector<std::uint16_t> m_further;
    std::uint32_t m_count = 0;
    std::uint32_t m_furtherCount = 0;
    Candidates m_followedOn{};
    // ancestors' own sets.
    std::array<std::uint64_t, (StateCount + 63) / 64> m_seen{};
    std::array<std::uint16_t, StateCount> m_stack{};
};

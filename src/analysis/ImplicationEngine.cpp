/*
 * Stores propagations back to back in shared arrays and walks the parents recorded in them. begin
 * makes room and hands out a Recorder that writes through raw pointers, and end adds its counts to
 * the engine's. No other begin may come between the two, as it could move the arrays or hand out
 * the same entries.
 */
#include "analysis/ImplicationEngine.h"

void ImplicationEngine::makeRoom(std::uint32_t states, std::uint32_t further)
{
    // All grow together or, when an allocation fails, none does.
    if (m_states.size() < m_count + states) {
        const std::size_t size = 2 * (m_count + states);
        std::vector<std::uint16_t> moreStates(size);
        std::vector<std::uint32_t> moreLinks(size);
        std::vector<std::uint32_t> moreFurtherBegin(size);
        std::copy_n(m_states.begin(), m_count, moreStates.begin());
        std::copy_n(m_links.begin(), m_count, moreLinks.begin());
        std::copy_n(m_furtherBegin.begin(), m_count, moreFurtherBegin.begin());
        m_states.swap(moreStates);
        m_links.swap(moreLinks);
        m_furtherBegin.swap(moreFurtherBegin);
    }
    // If this allocation fails, the counts and the stored entries are still as before.
    if (m_further.size() < m_furtherCount + further)
        m_further.resize(2 * (m_furtherCount + further));
}

ImplicationEngine::Recorder ImplicationEngine::begin(Propagation &p, int furtherParents)
{
    // Must precede the data() calls below, as growth replaces the arrays.
    makeRoom(StateCount, static_cast<std::uint32_t>(furtherParents) * StateCount);
    p.generation = m_generation;
    p.first = m_count;
    p.count = 0;
    p.contradictionOn = -1;
    p.contradictionOff = -1;
    Recorder recorder;
    recorder.m_states = m_states.data() + m_count;
    recorder.m_links = m_links.data() + m_count;
    recorder.m_furtherBegin = m_furtherBegin.data() + m_count;
    // Unlike the three above, this points to the array's start, because m_furtherBegin holds
    // indices into the whole array.
    recorder.m_further = m_further.data();
    recorder.m_furtherCount = m_furtherCount;
    return recorder;
}

int ImplicationEngine::parentCount(const Propagation &p, std::uint32_t entry) const
{
    const std::uint32_t link = m_links[p.first + entry];
    // A link of 0x02030005 has first parent 5, depth 3 and two further parents, so the result is
    // 3.
    return (link & 0xFFFF) == NoParent ? 0 : 1 + static_cast<int>(link >> 24);
}

std::uint16_t ImplicationEngine::parent(const Propagation &p, std::uint32_t entry, int i) const
{
    const std::uint32_t at = p.first + entry;
    return i == 0 ? static_cast<std::uint16_t>(m_links[at] & 0xFFFF) : m_further[m_furtherBegin[at] + i - 1];
}

int ImplicationEngine::ancestors(const Propagation &p, std::uint32_t entry, int limit)
{
    m_seen.fill(0);
    int count = 0;
    int top = 0;
    auto push = [&](std::uint32_t e) {
        // Marking an entry when it is pushed counts shared ancestors once and keeps the stack
        // within StateCount.
        if (!((m_seen[e / 64] >> (e % 64)) & 1)) {
            m_seen[e / 64] |= std::uint64_t{1} << (e % 64);
            m_stack[top++] = static_cast<std::uint16_t>(e);
        }
    };
    push(entry);
    while (top > 0 && count < limit) {
        const std::uint32_t at = m_stack[--top];
        ++count;
        const int parents = parentCount(p, at);
        for (int i = 0; i < parents; ++i)
            push(parent(p, at, i));
    }
    return count;
}

void ImplicationEngine::forgetAll()
{
    // When the generation wraps to 0, old marks could match again, so they are all cleared and
    // counting restarts at 1.
    if (++m_generation == 0) {
        for (Propagation &p : m_propagations)
            p.generation = 0;
        m_generation = 1;
    }
    m_count = 0;
    m_furtherCount = 0;
    m_followedOn.fill(0);
}

void ImplicationEngine::forgetReaching(const StateCells &touched)
{
    for (Propagation &p : m_propagations) {
        // Only the mark is dropped; the entries keep their place until forgetAll resets the
        // counts.
        if (known(p) && meet(p.reachedCells, touched))
            p.generation = 0;
    }
}

#include "analysis/NestedForcingChains.h"

#include "analysis/FinderSupport.h"
#include "analysis/ImplicationEngine.h"
#include "analysis/LinkGraph.h"
#include "analysis/StateCells.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The candidates that a grid, or a grid with some of its candidates known
// false, still holds: by cell, by unit and digit (positions as in
// CandidateGrid::positions), and by digit.
struct Pencil
{
    std::array<DigitMask, 81> candidates{};
    std::array<std::array<std::uint16_t, 9>, 27> places{};
    std::array<CellSet, 9> cells{};

    bool has(int cell, int digit) const { return (candidates[cell] & maskOf(digit)) != 0; }
};

// A cell's place in each of its three units: box, row, column.
struct CellUnits
{
    std::array<std::uint8_t, 3> unit;
    std::array<std::uint8_t, 3> index;
};

constexpr std::array<CellUnits, 81> CellUnitTable = [] {
    std::array<CellUnits, 81> table{};
    for (int cell = 0; cell < 81; ++cell) {
        table[cell].unit = {static_cast<std::uint8_t>(boxUnit(cell)),
            static_cast<std::uint8_t>(rowUnit(cell)), static_cast<std::uint8_t>(columnUnit(cell))};
        table[cell].index = {static_cast<std::uint8_t>(indexInBox(cell)),
            static_cast<std::uint8_t>(indexInRow(cell)), static_cast<std::uint8_t>(indexInColumn(cell))};
    }
    return table;
}();

constexpr bool singleBit(unsigned mask)
{
    return mask != 0 && (mask & (mask - 1)) == 0;
}

Pencil pencilOf(const CandidateGrid &grid)
{
    Pencil pencil;
    for (int cell = 0; cell < 81; ++cell) {
        pencil.candidates[cell] = grid.candidates(cell);
        for (DigitMask rest = pencil.candidates[cell]; rest; rest = static_cast<DigitMask>(rest & (rest - 1)))
            pencil.cells[std::countr_zero(rest)].insert(cell);
    }
    for (int unit = 0; unit < 27; ++unit) {
        for (int digit = 1; digit <= 9; ++digit)
            pencil.places[unit][digit - 1] = grid.positions(unit, digit);
    }
    return pencil;
}

// What an assumption leads to: the candidates it makes true, the pencil
// marks it leaves (each candidate it makes false is gone from them), and
// whether it met a contradiction (a candidate both true and false, a cell
// or a unit left without a place for a digit it lacks).
struct Facts
{
    Pencil pencil;
    std::array<CellSet, 9> trues{};
    bool contradiction = false;
};

// The candidates made true and not yet followed, each once.
struct TrueQueue
{
    std::array<std::uint16_t, 729> nodes;
    int head = 0;
    int tail = 0;
};

void makeTrue(Facts &facts, TrueQueue &queue, int cell, int digit)
{
    if (facts.trues[digit - 1].has(cell))
        return;
    if (!facts.pencil.has(cell, digit)) {
        facts.contradiction = true;
        return;
    }
    facts.trues[digit - 1].insert(cell);
    queue.nodes[queue.tail++] = static_cast<std::uint16_t>(nodeOf(cell, digit));
}

// Takes the candidate away; a cell or unit it leaves with one place makes
// that place true.
void makeFalse(Facts &facts, TrueQueue &queue, int cell, int digit)
{
    Pencil &pencil = facts.pencil;
    if (!pencil.has(cell, digit))
        return;
    if (facts.trues[digit - 1].has(cell)) {
        facts.contradiction = true;
        return;
    }
    pencil.candidates[cell] = static_cast<DigitMask>(pencil.candidates[cell] & ~maskOf(digit));
    pencil.cells[digit - 1].erase(cell);
    const CellUnits &units = CellUnitTable[cell];
    for (int k = 0; k < 3; ++k) {
        std::uint16_t &places = pencil.places[units.unit[k]][digit - 1];
        places = static_cast<std::uint16_t>(places & ~(1u << units.index[k]));
    }
    const DigitMask left = pencil.candidates[cell];
    if (left == 0) {
        facts.contradiction = true;
        return;
    }
    if (singleBit(left))
        makeTrue(facts, queue, cell, std::countr_zero(left) + 1);
    for (int k = 0; k < 3 && !facts.contradiction; ++k) {
        const std::uint16_t places = pencil.places[units.unit[k]][digit - 1];
        if (places == 0)
            facts.contradiction = true;
        else if (singleBit(places))
            makeTrue(facts, queue, geometry().unitCells[units.unit[k]][std::countr_zero(places)], digit);
    }
}

// Follows every candidate made true: the other candidates of its cell and
// its digit in its peers become false.
void propagate(Facts &facts, TrueQueue &queue)
{
    while (queue.head < queue.tail && !facts.contradiction) {
        const int node = queue.nodes[queue.head++];
        const int cell = cellOfNode(node);
        const int digit = digitOfNode(node);
        for (DigitMask others = static_cast<DigitMask>(facts.pencil.candidates[cell] & ~maskOf(digit));
             others && !facts.contradiction; others = static_cast<DigitMask>(others & (others - 1)))
            makeFalse(facts, queue, cell, std::countr_zero(others) + 1);
        CellSet peers = PeerSets[cell] & facts.pencil.cells[digit - 1];
        while (!peers.empty() && !facts.contradiction)
            makeFalse(facts, queue, peers.takeFirst(), digit);
    }
    queue.head = queue.tail = 0;
}

// Candidates a rule takes away, gathered before any is taken, by digit.
struct Removals
{
    std::array<CellSet, 9> cells{};

    void clear() { cells = {}; }
    bool any() const
    {
        CellSet all;
        for (const CellSet &digit : cells)
            all |= digit;
        return !all.empty();
    }
    void add(int cell, int digit) { cells[digit - 1].insert(cell); }
    void addOthers(const Pencil &pencil, int cell, int digit)
    {
        for (DigitMask rest = static_cast<DigitMask>(pencil.candidates[cell] & ~maskOf(digit)); rest;
             rest = static_cast<DigitMask>(rest & (rest - 1)))
            add(cell, std::countr_zero(rest) + 1);
    }
};

// The positions within unit of its crossing with other (a box and a line).
constexpr std::uint16_t segmentIn(int unit, int other)
{
    if (isBoxUnit(unit)) {
        return isRowUnit(other) ? static_cast<std::uint16_t>(0x7 << (3 * (other % 3)))
                                : static_cast<std::uint16_t>(0x49 << ((other - 9) % 3));
    }
    const int box = other - 18;
    return static_cast<std::uint16_t>(0x7 << (3 * (isRowUnit(unit) ? box % 3 : box / 3)));
}

// Each box with each line through it.
struct Crossing
{
    std::uint8_t box;
    std::uint8_t line;
    std::uint16_t inBox;
    std::uint16_t inLine;
};

constexpr std::array<Crossing, 54> Crossings = [] {
    std::array<Crossing, 54> crossings{};
    int count = 0;
    for (int box = 18; box < 27; ++box) {
        for (int line = 0; line < 18; ++line) {
            if (unitsCross(box, line)) {
                crossings[count++] = {static_cast<std::uint8_t>(box), static_cast<std::uint8_t>(line),
                    segmentIn(box, line), segmentIn(line, box)};
            }
        }
    }
    return crossings;
}();

// The static links of a pencil: a true candidate makes the other candidates
// of its cell and its digit in its peers false; a false one makes true the
// other candidate of a cell with two, and the other place of its digit in a
// unit with two. What start, assumed true, leads to, into reached; gives
// whether some candidate came out both true and false.
bool followStatically(const Pencil &pencil, int start, StateCells &reached)
{
    reached = {};
    std::array<std::uint16_t, 1458> queue;
    int head = 0;
    int tail = 0;
    bool both = false;
    auto reach = [&](int cell, int digit, bool on) {
        CellSet &set = reached[digit - 1][on ? 1 : 0];
        if (set.has(cell))
            return;
        set.insert(cell);
        both = both || reached[digit - 1][on ? 0 : 1].has(cell);
        queue[tail++] = static_cast<std::uint16_t>(stateOf(nodeOf(cell, digit), on));
    };
    reach(cellOfNode(start), digitOfNode(start), true);
    while (head < tail) {
        const int state = queue[head++];
        const int cell = cellOfNode(state >> 1);
        const int digit = digitOfNode(state >> 1);
        if (state & 1) {
            for (DigitMask rest = static_cast<DigitMask>(pencil.candidates[cell] & ~maskOf(digit)); rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1)))
                reach(cell, std::countr_zero(rest) + 1, false);
            (PeerSets[cell] & pencil.cells[digit - 1]).forEach([&](int peer) { reach(peer, digit, false); });
            continue;
        }
        const DigitMask candidates = pencil.candidates[cell];
        if (bitCount(candidates) == 2)
            reach(cell, std::countr_zero(static_cast<DigitMask>(candidates & ~maskOf(digit))) + 1, true);
        const CellUnits &units = CellUnitTable[cell];
        for (int k = 0; k < 3; ++k) {
            const std::uint16_t places = pencil.places[units.unit[k]][digit - 1];
            if (bitCount(places) == 2) {
                const std::uint16_t other = static_cast<std::uint16_t>(places & ~(1u << units.index[k]));
                reach(geometry().unitCells[units.unit[k]][std::countr_zero(other)], digit, true);
            }
        }
    }
    return both;
}

// What every one of several propagations reached: started full, narrowed
// by each.
struct Common
{
    StateCells states;

    void start()
    {
        for (auto &digit : states)
            digit = {~CellSet{}, ~CellSet{}};
    }
    void narrow(const StateCells &reached)
    {
        for (int digit = 0; digit < 9; ++digit) {
            states[digit][0] &= reached[digit][0];
            states[digit][1] &= reached[digit][1];
        }
    }
};

// What a propagation left and made true, for comparing branches.
struct Outcome
{
    std::array<CellSet, 9> left{};
    std::array<CellSet, 9> trues{};
    bool contradiction = false;
};

Outcome outcomeOf(const Facts &facts)
{
    return {facts.pencil.cells, facts.trues, facts.contradiction};
}

// The closures of assumptions at one level of nesting: each assumption is
// followed by the dynamic rules, and wherever they stop, by the techniques
// of the level applied to what the assumption leaves of the grid, until
// nothing more follows. Which candidates a closure holds does not depend on
// the order of the rules, so the closures are made in the quickest order.
class Closures
{
public:
    explicit Closures(const CandidateGrid &grid) : m_grid(grid), m_base(pencilOf(grid)) { }

    const Pencil &base() const { return m_base; }

    // The facts of state assumed (a node times two, plus one when true).
    Facts assume(int state, int level)
    {
        Facts facts{m_base, {}, false};
        const int cell = cellOfNode(state >> 1);
        const int digit = digitOfNode(state >> 1);
        if (state & 1)
            makeTrue(facts, m_queue, cell, digit);
        else
            makeFalse(facts, m_queue, cell, digit);
        close(facts, level);
        return facts;
    }

    // Follows facts to their end at level.
    void close(Facts &facts, int level)
    {
        propagate(facts, m_queue);
        while (!facts.contradiction && level > 0) {
            m_removals.clear();
            bool found = basicRules(facts.pencil);
            if (!found && (level == 2 || level == 3))
                found = forcingChains(facts.pencil);
            if (!found && level == 3)
                found = multipleChains(facts.pencil);
            if (!found && level >= 4)
                found = dynamicChains(facts);
            if (!found)
                break;
            for (int d = 0; d < 9 && !facts.contradiction; ++d) {
                CellSet cells = m_removals.cells[d];
                while (!cells.empty() && !facts.contradiction)
                    makeFalse(facts, m_queue, cells.takeFirst(), d + 1);
            }
            propagate(facts, m_queue);
        }
    }

private:
    // The one-step techniques that nested chains use: locked candidates,
    // hidden and naked pairs, X-wings, with the bounds of the solver's own.
    bool basicRules(const Pencil &pencil)
    {
        Removals &out = m_removals;
        for (const Crossing &crossing : Crossings) {
            for (int d = 0; d < 9; ++d) {
                const std::uint16_t inBox = pencil.places[crossing.box][d];
                const std::uint16_t inLine = pencil.places[crossing.line][d];
                if (bitCount(inBox) > 1 && (inBox & ~crossing.inBox) == 0) {
                    for (unsigned rest = inLine & ~crossing.inLine; rest; rest &= rest - 1)
                        out.add(geometry().unitCells[crossing.line][std::countr_zero(rest)], d + 1);
                }
                if (bitCount(inLine) > 1 && (inLine & ~crossing.inLine) == 0) {
                    for (unsigned rest = inBox & ~crossing.inBox; rest; rest &= rest - 1)
                        out.add(geometry().unitCells[crossing.box][std::countr_zero(rest)], d + 1);
                }
            }
        }
        if (out.any())
            return true;
        for (int unit = 0; unit < 27; ++unit) {
            const auto &cells = geometry().unitCells[unit];
            if (m_grid.emptyIn(unit) > 4) {
                for (int d1 = 0; d1 < 9; ++d1) {
                    const std::uint16_t places = pencil.places[unit][d1];
                    if (bitCount(places) != 2)
                        continue;
                    for (int d2 = d1 + 1; d2 < 9; ++d2) {
                        if (pencil.places[unit][d2] != places)
                            continue;
                        const DigitMask pair = static_cast<DigitMask>((1u << d1) | (1u << d2));
                        for (unsigned rest = places; rest; rest &= rest - 1) {
                            const int cell = cells[std::countr_zero(rest)];
                            for (DigitMask other = static_cast<DigitMask>(pencil.candidates[cell] & ~pair);
                                 other; other = static_cast<DigitMask>(other & (other - 1)))
                                out.add(cell, std::countr_zero(other) + 1);
                        }
                    }
                }
            }
        }
        if (out.any())
            return true;
        for (int unit = 0; unit < 27; ++unit) {
            const auto &cells = geometry().unitCells[unit];
            if (m_grid.emptyIn(unit) < 4)
                continue;
            for (int i = 0; i < 9; ++i) {
                const DigitMask pair = pencil.candidates[cells[i]];
                if (bitCount(pair) != 2)
                    continue;
                for (int j = i + 1; j < 9; ++j) {
                    if (pencil.candidates[cells[j]] != pair)
                        continue;
                    for (int k = 0; k < 9; ++k) {
                        if (k == i || k == j)
                            continue;
                        for (DigitMask both = static_cast<DigitMask>(pencil.candidates[cells[k]] & pair);
                             both; both = static_cast<DigitMask>(both & (both - 1)))
                            out.add(cells[k], std::countr_zero(both) + 1);
                    }
                }
            }
        }
        if (out.any())
            return true;
        for (int d = 0; d < 9; ++d) {
            if (m_grid.placedCount(d + 1) + 4 > 9)
                continue;
            for (const int baseFirst : {9, 0}) {
                const int coverFirst = baseFirst == 9 ? 0 : 9;
                for (int i = 0; i < 9; ++i) {
                    const std::uint16_t places = pencil.places[baseFirst + i][d];
                    if (bitCount(places) != 2)
                        continue;
                    for (int j = i + 1; j < 9; ++j) {
                        if (pencil.places[baseFirst + j][d] != places)
                            continue;
                        const std::uint16_t lines = static_cast<std::uint16_t>((1u << i) | (1u << j));
                        for (unsigned cover = places; cover; cover &= cover - 1) {
                            const int unit = coverFirst + std::countr_zero(cover);
                            for (unsigned rest = pencil.places[unit][d] & ~lines; rest; rest &= rest - 1)
                                out.add(geometry().unitCells[unit][std::countr_zero(rest)], d + 1);
                        }
                    }
                }
            }
        }
        return out.any();
    }

    // The strong links of pencil that the grid lacks: a chain of pencil's
    // links that the grid does not hold passes through one of them.
    int newLinks(const Pencil &pencil, std::array<std::array<std::uint16_t, 2>, 320> &links) const
    {
        int count = 0;
        for (int cell = 0; cell < 81; ++cell) {
            const DigitMask candidates = pencil.candidates[cell];
            if (bitCount(candidates) == 2 && bitCount(m_base.candidates[cell]) > 2) {
                links[count++] = {static_cast<std::uint16_t>(nodeOf(cell, std::countr_zero(candidates) + 1)),
                    static_cast<std::uint16_t>(nodeOf(cell, 16 - std::countl_zero(candidates)))};
            }
        }
        for (int unit = 0; unit < 27; ++unit) {
            for (int d = 0; d < 9; ++d) {
                const std::uint16_t places = pencil.places[unit][d];
                if (bitCount(places) == 2 && bitCount(m_base.places[unit][d]) > 2) {
                    const auto [a, b] = twoPlaces(unit, places);
                    links[count++] = {static_cast<std::uint16_t>(nodeOf(a, d + 1)),
                        static_cast<std::uint16_t>(nodeOf(b, d + 1))};
                }
            }
        }
        return count;
    }

    // The static closure of node assumed true on pencil, kept for the rest
    // of one application of a technique.
    const StateCells &staticClosure(const Pencil &pencil, int node, bool &both)
    {
        if (m_staticKnown[node] != m_staticRound) {
            m_staticKnown[node] = m_staticRound;
            m_staticBoth[node] = followStatically(pencil, node, m_static[node]);
        }
        both = m_staticBoth[node];
        return m_static[node];
    }

    // What the states common to some branches take from pencil: the
    // candidates false in all, and the other candidates of a cell where one
    // is true in all.
    void removeCommon(const Pencil &pencil, const StateCells &common)
    {
        for (int d = 0; d < 9; ++d) {
            (common[d][0] & pencil.cells[d]).forEach([&](int cell) { m_removals.add(cell, d + 1); });
            (common[d][1] & pencil.cells[d]).forEach([&](int cell) {
                m_removals.addOthers(pencil, cell, d + 1);
            });
        }
    }

    // Forcing chains and loops of the static links: a candidate whose being
    // true makes it false, or whose being false makes it true. Each such
    // chain passes through a strong link x = y that the grid lacks, and what
    // follows from x and from y alike follows from either.
    bool forcingChains(const Pencil &pencil)
    {
        ++m_staticRound;
        const int count = newLinks(pencil, m_links);
        for (int i = 0; i < count; ++i) {
            bool bothX = false;
            bool bothY = false;
            Common common;
            common.start();
            common.narrow(staticClosure(pencil, m_links[i][0], bothX));
            common.narrow(staticClosure(pencil, m_links[i][1], bothY));
            removeCommon(pencil, common.states);
        }
        return m_removals.any();
    }

    // Cell and unit forcing chains of the static links, the cell's or the
    // first place's cell holding three candidates or more.
    bool multipleChains(const Pencil &pencil)
    {
        ++m_staticRound;
        for (int cell = 0; cell < 81; ++cell) {
            if (bitCount(pencil.candidates[cell]) <= 2)
                continue;
            Common common;
            common.start();
            for (DigitMask rest = pencil.candidates[cell]; rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1))) {
                bool both = false;
                const StateCells &reached
                    = staticClosure(pencil, nodeOf(cell, std::countr_zero(rest) + 1), both);
                if (!both)
                    common.narrow(reached);
            }
            removeCommon(pencil, common.states);
        }
        for (int unit = 0; unit < 27; ++unit) {
            const auto &cells = geometry().unitCells[unit];
            for (int d = 0; d < 9; ++d) {
                const std::uint16_t places = pencil.places[unit][d];
                if (bitCount(places) < 2 || bitCount(pencil.candidates[cells[std::countr_zero(places)]]) <= 2)
                    continue;
                Common common;
                common.start();
                for (unsigned rest = places; rest; rest &= rest - 1) {
                    bool both = false;
                    const StateCells &reached
                        = staticClosure(pencil, nodeOf(cells[std::countr_zero(rest)], d + 1), both);
                    if (!both)
                        common.narrow(reached);
                }
                removeCommon(pencil, common.states);
            }
        }
        return m_removals.any();
    }

    // Dynamic forcing chains of the singles alone, on what facts leave.
    bool dynamicChains(const Facts &facts)
    {
        const Pencil &pencil = facts.pencil;
        auto &outcomes = m_outcomes;
        for (int cell = 0; cell < 81; ++cell) {
            if (bitCount(pencil.candidates[cell]) < 2)
                continue;
            for (DigitMask rest = pencil.candidates[cell]; rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1))) {
                const int digit = std::countr_zero(rest) + 1;
                for (const bool on : {true, false}) {
                    Facts inner = facts;
                    if (on)
                        makeTrue(inner, m_queue, cell, digit);
                    else
                        makeFalse(inner, m_queue, cell, digit);
                    propagate(inner, m_queue);
                    outcomes[stateOf(nodeOf(cell, digit), on)] = outcomeOf(inner);
                }
            }
        }
        // What the branches of a double, cell or unit chain share that facts
        // did not know: candidates false in all, candidates true in all.
        auto common = [&](const int *states, int count) {
            Common shared;
            shared.start();
            for (int i = 0; i < count; ++i) {
                const Outcome &outcome = outcomes[states[i]];
                if (outcome.contradiction)
                    continue;
                for (int d = 0; d < 9; ++d) {
                    shared.states[d][0] &= pencil.cells[d] - outcome.left[d];
                    shared.states[d][1] &= outcome.trues[d] - facts.trues[d];
                }
            }
            removeCommon(pencil, shared.states);
        };
        std::array<int, 9> states{};
        for (int cell = 0; cell < 81; ++cell) {
            const DigitMask candidates = pencil.candidates[cell];
            if (bitCount(candidates) < 2)
                continue;
            int count = 0;
            for (DigitMask rest = candidates; rest; rest = static_cast<DigitMask>(rest & (rest - 1))) {
                const int node = nodeOf(cell, std::countr_zero(rest) + 1);
                if (outcomes[stateOf(node, true)].contradiction)
                    m_removals.add(cell, digitOfNode(node));
                if (outcomes[stateOf(node, false)].contradiction)
                    m_removals.addOthers(pencil, cell, digitOfNode(node));
                if (bitCount(candidates) >= 3) {
                    const int pair[2] = {stateOf(node, true), stateOf(node, false)};
                    common(pair, 2);
                }
                states[count++] = stateOf(node, true);
            }
            common(states.data(), count);
        }
        for (int unit = 0; unit < 27; ++unit) {
            for (int d = 0; d < 9; ++d) {
                const std::uint16_t places = pencil.places[unit][d];
                if (bitCount(places) < 2)
                    continue;
                int count = 0;
                for (unsigned rest = places; rest; rest &= rest - 1)
                    states[count++]
                        = stateOf(nodeOf(geometry().unitCells[unit][std::countr_zero(rest)], d + 1), true);
                common(states.data(), count);
            }
        }
        return m_removals.any();
    }

    const CandidateGrid &m_grid;
    Pencil m_base;
    TrueQueue m_queue;
    Removals m_removals;
    std::array<std::array<std::uint16_t, 2>, 320> m_links;
    std::array<StateCells, 729> m_static;
    std::array<bool, 729> m_staticBoth{};
    std::array<std::uint32_t, 729> m_staticKnown{};
    std::uint32_t m_staticRound = 0;
    std::array<Outcome, StateCount> m_outcomes;
};

} // namespace

int firstNestedLevelForTesting(const CandidateGrid &grid, int highest)
{
    auto owned = std::make_unique<Closures>(grid);
    Closures &closures = *owned;
    const Pencil &base = closures.base();
    static std::array<Outcome, StateCount> outcomes;
    for (int level = 1; level <= highest; ++level) {
        bool found = false;
        for (int cell = 0; cell < 81; ++cell) {
            if (bitCount(base.candidates[cell]) < 2)
                continue;
            for (DigitMask rest = base.candidates[cell]; rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1))) {
                const int node = nodeOf(cell, std::countr_zero(rest) + 1);
                for (const bool on : {true, false}) {
                    outcomes[stateOf(node, on)] = outcomeOf(closures.assume(stateOf(node, on), level));
                    found = found || outcomes[stateOf(node, on)].contradiction;
                }
            }
        }
        auto common = [&](const int *states, int count) {
            Common shared;
            shared.start();
            for (int i = 0; i < count; ++i) {
                const Outcome &outcome = outcomes[states[i]];
                if (outcome.contradiction)
                    return;
                for (int d = 0; d < 9; ++d) {
                    shared.states[d][0] &= base.cells[d] - outcome.left[d];
                    shared.states[d][1] &= outcome.trues[d];
                }
            }
            for (int d = 0; d < 9; ++d) {
                if (!(shared.states[d][0] & base.cells[d]).empty()
                    || !(shared.states[d][1] & base.cells[d]).empty())
                    found = true;
            }
        };
        std::array<int, 9> states{};
        for (int cell = 0; cell < 81 && !found; ++cell) {
            const DigitMask candidates = base.candidates[cell];
            if (bitCount(candidates) < 2)
                continue;
            int count = 0;
            for (DigitMask rest = candidates; rest; rest = static_cast<DigitMask>(rest & (rest - 1))) {
                const int node = nodeOf(cell, std::countr_zero(rest) + 1);
                if (bitCount(candidates) >= 3) {
                    const int pair[2] = {stateOf(node, true), stateOf(node, false)};
                    common(pair, 2);
                }
                states[count++] = stateOf(node, true);
            }
            common(states.data(), count);
        }
        for (int unit = 0; unit < 27 && !found; ++unit) {
            for (int d = 0; d < 9; ++d) {
                const std::uint16_t places = base.places[unit][d];
                if (bitCount(places) < 2)
                    continue;
                int count = 0;
                for (unsigned rest = places; rest; rest &= rest - 1)
                    states[count++]
                        = stateOf(nodeOf(geometry().unitCells[unit][std::countr_zero(rest)], d + 1), true);
                common(states.data(), count);
            }
        }
        if (found)
            return level;
    }
    return 0;
}

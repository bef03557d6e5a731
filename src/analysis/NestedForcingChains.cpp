#include "analysis/NestedForcingChains.h"

#include "analysis/BranchWriter.h"
#include "analysis/FinderSupport.h"
#include "analysis/ImplicationEngine.h"
#include "analysis/LinkGraph.h"
#include "analysis/Pencil.h"
#include "analysis/StateCells.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <climits>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// The strong links of a pencil: its cells with two candidates, and for each
// unit the digits with two places.
struct StrongLinks
{
    CellSet cells;
    std::array<DigitMask, 27> units{};

    static StrongLinks of(const Pencil &pencil)
    {
        StrongLinks links;
        for (int cell = 0; cell < 81; ++cell) {
            if (bitCount(pencil.candidates[cell]) == 2)
                links.cells.insert(cell);
        }
        for (int unit = 0; unit < 27; ++unit) {
            for (int d = 0; d < 9; ++d) {
                if (bitCount(pencil.places[unit][d]) == 2)
                    links.units[unit] = static_cast<DigitMask>(links.units[unit] | (1u << d));
            }
        }
        return links;
    }
};

// The strong links of now that before lacks, as pairs of nodes.
int linksMissing(
    const Pencil &now, const StrongLinks &before, std::array<std::array<std::uint16_t, 2>, 320> &links)
{
    int count = 0;
    for (int cell = 0; cell < 81; ++cell) {
        const DigitMask candidates = now.candidates[cell];
        if (bitCount(candidates) == 2 && !before.cells.has(cell)) {
            links[count++] = {static_cast<std::uint16_t>(nodeOf(cell, std::countr_zero(candidates) + 1)),
                static_cast<std::uint16_t>(nodeOf(cell, 16 - std::countl_zero(candidates)))};
        }
    }
    for (int unit = 0; unit < 27; ++unit) {
        for (int d = 0; d < 9; ++d) {
            const std::uint16_t places = now.places[unit][d];
            if (bitCount(places) == 2 && !(before.units[unit] & (1u << d))) {
                const auto [a, b] = twoPlaces(unit, places);
                links[count++] = {static_cast<std::uint16_t>(nodeOf(a, d + 1)),
                    static_cast<std::uint16_t>(nodeOf(b, d + 1))};
            }
        }
    }
    return count;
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
    // The strong links when static forcing chains last applied: a new chain
    // passes through one of the links added since.
    StrongLinks chained;
    // How many times the techniques of its level, and their chains, added to
    // it: the order in which the closures' hints are recorded.
    int rounds = 0;
    int chainRounds = 0;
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
    pencil.remove(cell, digit);
    const CellUnits &units = CellUnitTable[cell];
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

// The static links of a pencil from one state: a true candidate makes the
// other candidates of its cell and its digit in its peers false; a false one
// makes true the other candidate of a cell with two, and the other place of
// its digit in a unit with two. Each state reached goes to reach(cell,
// digit, on).
template <class Reach> void followStaticLinks(const Pencil &pencil, int state, Reach &&reach)
{
    const int cell = cellOfNode(state >> 1);
    const int digit = digitOfNode(state >> 1);
    if (state & 1) {
        for (DigitMask rest = static_cast<DigitMask>(pencil.candidates[cell] & ~maskOf(digit)); rest;
             rest = static_cast<DigitMask>(rest & (rest - 1)))
            reach(cell, std::countr_zero(rest) + 1, false);
        (PeerSets[cell] & pencil.cells[digit - 1]).forEach([&](int peer) { reach(peer, digit, false); });
        return;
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

// What start, assumed true, leads to by the static links of a pencil, into
// reached; gives whether some candidate came out both true and false.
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
        followStaticLinks(pencil, state, reach);
    }
    return both;
}

// The static closures of a grid's candidates assumed true, and of those of
// what an assumption leaves of the grid (now): a chain of now's links is a
// chain of the grid's among the candidates now holds in cells of two or
// more, until it passes through a strong link that the grid lacks, so the
// grid's closure, so narrowed, is followed on only from those links.
class StaticClosures
{
public:
    void reset(const Pencil &grid)
    {
        m_grid = grid;
        m_gridLinks = StrongLinks::of(grid);
        m_known.fill(0);
        ++m_round;
    }

    const StrongLinks &gridLinks() const { return m_gridLinks; }

    // Closures on now from here on.
    void prepare(const Pencil &now)
    {
        m_now = &now;
        ++m_round;
        m_linkCount = linksMissing(now, m_gridLinks, m_links);
        for (int d = 0; d < 9; ++d)
            m_live[d] = {};
        for (int cell = 0; cell < 81; ++cell) {
            if (bitCount(now.candidates[cell]) >= 2) {
                for (DigitMask rest = now.candidates[cell]; rest;
                     rest = static_cast<DigitMask>(rest & (rest - 1)))
                    m_live[std::countr_zero(rest)].insert(cell);
            }
        }
    }

    // The closure of node assumed true on now; both tells whether it holds a
    // candidate both true and false.
    const StateCells &closure(int node, bool &both)
    {
        if (m_nowKnown[node] != m_round) {
            m_nowKnown[node] = m_round;
            m_nowBoth[node] = extend(node, *m_now, m_nowClosure[node]);
        }
        both = m_nowBoth[node];
        return m_nowClosure[node];
    }

private:
    const StateCells &ofGrid(int node)
    {
        if (m_known[node] == 0) {
            m_known[node] = 1;
            followStatically(m_grid, node, m_gridClosure[node]);
        }
        return m_gridClosure[node];
    }

    bool extend(int node, const Pencil &now, StateCells &reached)
    {
        const StateCells &seed = ofGrid(node);
        std::array<std::uint16_t, 1458> queue;
        int tail = 0;
        for (int d = 0; d < 9; ++d) {
            reached[d][0] = seed[d][0] & m_live[d];
            reached[d][1] = seed[d][1] & m_live[d];
        }
        auto reach = [&](int cell, int digit, bool on) {
            CellSet &set = reached[digit - 1][on ? 1 : 0];
            if (set.has(cell))
                return;
            set.insert(cell);
            queue[tail++] = static_cast<std::uint16_t>(stateOf(nodeOf(cell, digit), on));
        };
        // The links missing in the grid whose false end the seed holds.
        for (int i = 0; i < m_linkCount; ++i) {
            const int a = m_links[i][0];
            const int b = m_links[i][1];
            if (reached[digitOfNode(a) - 1][0].has(cellOfNode(a)))
                reach(cellOfNode(b), digitOfNode(b), true);
            if (reached[digitOfNode(b) - 1][0].has(cellOfNode(b)))
                reach(cellOfNode(a), digitOfNode(a), true);
        }
        for (int head = 0; head < tail; ++head) {
            const int state = queue[head];
            followStaticLinks(now, state, reach);
        }
        bool both = false;
        for (int d = 0; d < 9; ++d)
            both = both || !(reached[d][0] & reached[d][1]).empty();
        return both;
    }

    Pencil m_grid;
    StrongLinks m_gridLinks;
    std::array<StateCells, 729> m_gridClosure;
    std::array<std::uint8_t, 729> m_known{};
    const Pencil *m_now = nullptr;
    std::uint32_t m_round = 0;
    std::array<std::array<std::uint16_t, 2>, 320> m_links;
    int m_linkCount = 0;
    std::array<CellSet, 9> m_live{};
    std::array<StateCells, 729> m_nowClosure;
    std::array<bool, 729> m_nowBoth{};
    std::array<std::uint32_t, 729> m_nowKnown{};
};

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

// The hints a search of recorded chains looks at, by what they start from:
// the assumptions (states) that may meet a contradiction, the candidates
// whose truth and falsehood may share a conclusion, the cells and the units'
// digits whose branches may.
struct WantedHints
{
    std::bitset<StateCount> contradictions;
    std::bitset<729> doubles;
    CellSet cells;
    std::array<DigitMask, 27> units{};
};

// The hints that the closures of a grid's (pencil's) candidates hold, as
// the dynamic chains of the scale find them: a candidate whose closure meets
// a contradiction, and what the closures of a candidate true and false
// (cells of three candidates or more), of a cell's candidates or of a unit's
// places of a digit have in common that known did not hold (candidates
// false in all, candidates true in all whose cells hold others). Each is
// added to wanted, where given, and what it removes to removals, where
// given; a branch that meets a contradiction counts as holding everything.
// outcome(state) gives a closure's left candidates, trues and
// contradiction.
template <typename OutcomeOf>
bool scanHints(const Pencil &pencil, const std::array<CellSet, 9> &known, OutcomeOf &&outcome,
    WantedHints *wanted, Removals *removals)
{
    bool any = false;
    auto common = [&](const int *states, int count) {
        StateCells shared;
        for (auto &d : shared)
            d = {~CellSet{}, ~CellSet{}};
        bool contradiction = false;
        for (int i = 0; i < count; ++i) {
            const auto &[left, trues, contradicts] = outcome(states[i]);
            if (contradicts) {
                contradiction = true;
                continue;
            }
            for (int d = 0; d < 9; ++d) {
                shared[d][0] &= pencil.cells[d] - left[d];
                shared[d][1] &= trues[d] - known[d];
            }
        }
        bool found = false;
        for (int d = 0; d < 9; ++d) {
            const CellSet gone = shared[d][0] & pencil.cells[d];
            CellSet placed;
            (shared[d][1] & pencil.cells[d]).forEach([&](int cell) {
                if (bitCount(pencil.candidates[cell]) > 1)
                    placed.insert(cell);
            });
            if (gone.empty() && placed.empty())
                continue;
            found = true;
            if (removals) {
                gone.forEach([&](int cell) { removals->add(cell, d + 1); });
                placed.forEach([&](int cell) { removals->addOthers(pencil, cell, d + 1); });
            }
        }
        // Where a branch meets a contradiction, the scale's branch stops
        // there and may still have a conclusion in common with the others.
        return found || (contradiction && !removals);
    };
    std::array<int, 9> states{};
    for (int cell = 0; cell < 81; ++cell) {
        const DigitMask candidates = pencil.candidates[cell];
        if (bitCount(candidates) < 2)
            continue;
        int count = 0;
        for (DigitMask rest = candidates; rest; rest = static_cast<DigitMask>(rest & (rest - 1))) {
            const int digit = std::countr_zero(rest) + 1;
            const int node = nodeOf(cell, digit);
            for (const bool on : {true, false}) {
                if (!std::get<2>(outcome(stateOf(node, on))))
                    continue;
                any = true;
                if (wanted)
                    wanted->contradictions.set(static_cast<std::size_t>(stateOf(node, on)));
                if (removals) {
                    if (on)
                        removals->add(cell, digit);
                    else
                        removals->addOthers(pencil, cell, digit);
                }
            }
            if (bitCount(candidates) >= 3) {
                const int pair[2] = {stateOf(node, true), stateOf(node, false)};
                if (common(pair, 2)) {
                    any = true;
                    if (wanted)
                        wanted->doubles.set(static_cast<std::size_t>(node));
                }
            }
            states[count++] = stateOf(node, true);
        }
        if (common(states.data(), count)) {
            any = true;
            if (wanted)
                wanted->cells.insert(cell);
        }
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
            if (common(states.data(), count)) {
                any = true;
                if (wanted)
                    wanted->units[unit] = static_cast<DigitMask>(wanted->units[unit] | maskOf(d + 1));
            }
        }
    }
    return any;
}

// The closures by the singles alone of every candidate of pencil (in cells
// of two or more) assumed true and false, into outcomes.
void dynamicOutcomes(const Pencil &pencil, TrueQueue &queue, std::array<Outcome, StateCount> &outcomes)
{
    Facts start{pencil, {}, false, {}};
    for (int cell = 0; cell < 81; ++cell) {
        if (bitCount(pencil.candidates[cell]) < 2)
            continue;
        for (DigitMask rest = pencil.candidates[cell]; rest;
             rest = static_cast<DigitMask>(rest & (rest - 1))) {
            const int digit = std::countr_zero(rest) + 1;
            for (const bool on : {true, false}) {
                Facts inner = start;
                if (on)
                    makeTrue(inner, queue, cell, digit);
                else
                    makeFalse(inner, queue, cell, digit);
                propagate(inner, queue);
                outcomes[stateOf(nodeOf(cell, digit), on)] = outcomeOf(inner);
            }
        }
    }
}

// The closures of assumptions at one level of nesting: each assumption is
// followed by the dynamic rules, and wherever they stop, by the techniques
// of the level applied to what the assumption leaves of the grid, until
// nothing more follows. Which candidates a closure holds does not depend on
// the order of the rules, so the closures are made in the quickest order.
class Closures
{
public:
    Closures() = default;
    explicit Closures(const CandidateGrid &grid) { reset(grid); }

    // The same grid, perhaps another object.
    void rebind(const CandidateGrid &grid) { m_grid = &grid; }

    // Follows assumptions on grid from now on.
    void reset(const CandidateGrid &grid)
    {
        m_grid = &grid;
        m_base = pencilOf(grid);
        m_static.reset(m_base);
    }

    const Pencil &base() const { return m_base; }
    StaticClosures &staticClosures() { return m_static; }

    // Takes what the grid lost (candidates, and placed digits) from facts
    // and follows the singles; gives whether facts changed.
    bool carryOver(Facts &facts, const std::array<DigitMask, 81> &lost, const Puzzle &placed)
    {
        bool changed = false;
        for (int cell = 0; cell < 81 && !facts.contradiction; ++cell) {
            if (placed[cell] != 0 && !facts.trues[placed[cell] - 1].has(cell)) {
                makeTrue(facts, m_queue, cell, placed[cell]);
                changed = true;
            }
            for (DigitMask rest = static_cast<DigitMask>(lost[cell] & facts.pencil.candidates[cell]); rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1))) {
                makeFalse(facts, m_queue, cell, std::countr_zero(rest) + 1);
                changed = true;
            }
        }
        if (changed)
            propagate(facts, m_queue);
        return changed;
    }

    // The facts of state assumed (a node times two, plus one when true).
    Facts assume(int state, int level)
    {
        Facts facts{m_base, {}, false, m_static.gridLinks()};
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
            const bool basic = found;
            if (!found && (level == 2 || level == 3))
                found = forcingChains(facts);
            if (!found && level == 3)
                found = multipleChains(facts.pencil);
            if (!found && level >= 4)
                found = dynamicChains(facts);
            if (!found)
                break;
            ++facts.rounds;
            facts.chainRounds += !basic;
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
            if (m_grid->emptyIn(unit) > 4) {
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
            if (m_grid->emptyIn(unit) < 4)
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
            if (m_grid->placedCount(d + 1) + 4 > 9)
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
    // chain not found before passes through a strong link x = y added since,
    // and what follows from x and from y alike follows from either.
    bool forcingChains(Facts &facts)
    {
        const Pencil &pencil = facts.pencil;
        m_static.prepare(pencil);
        const int count = linksMissing(pencil, facts.chained, m_links);
        facts.chained = StrongLinks::of(pencil);
        for (int i = 0; i < count; ++i) {
            bool bothX = false;
            bool bothY = false;
            Common common;
            common.start();
            common.narrow(m_static.closure(m_links[i][0], bothX));
            common.narrow(m_static.closure(m_links[i][1], bothY));
            removeCommon(pencil, common.states);
        }
        return m_removals.any();
    }

    // Cell and unit forcing chains of the static links, the cell's or the
    // first place's cell holding three candidates or more; on the pencil of
    // the forcing chains just applied.
    bool multipleChains(const Pencil &pencil)
    {
        for (int cell = 0; cell < 81; ++cell) {
            if (bitCount(pencil.candidates[cell]) <= 2)
                continue;
            Common common;
            common.start();
            for (DigitMask rest = pencil.candidates[cell]; rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1))) {
                bool both = false;
                const StateCells &reached = m_static.closure(nodeOf(cell, std::countr_zero(rest) + 1), both);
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
                        = m_static.closure(nodeOf(cells[std::countr_zero(rest)], d + 1), both);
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
        dynamicOutcomes(facts.pencil, m_queue, m_outcomes);
        return scanHints(
            facts.pencil, facts.trues,
            [&](int state) {
                const Outcome &o = m_outcomes[static_cast<std::size_t>(state)];
                return std::tie(o.left, o.trues, o.contradiction);
            },
            nullptr, &m_removals);
    }

    const CandidateGrid *m_grid = nullptr;
    Pencil m_base;
    TrueQueue m_queue;
    Removals m_removals;
    std::array<std::array<std::uint16_t, 2>, 320> m_links;
    StaticClosures m_static;
    std::array<Outcome, StateCount> m_outcomes;
};

// How a state of a recorded propagation was reached: the assumption itself,
// a cell's other candidates or its last one, a unit's other places of a
// digit or its last one (box, row, column), or what an inner technique or
// chain concluded.
enum class Cause : std::uint8_t { Assumed, Cell, Box, Row, Column, Inner };

constexpr Cause unitCause(int k)
{
    return static_cast<Cause>(static_cast<int>(Cause::Box) + k);
}

// The k of a unit cause (0 box, 1 row, 2 column).
constexpr int causeUnitIndex(Cause cause)
{
    return static_cast<int>(cause) - static_cast<int>(Cause::Box);
}

// One hint of an inner technique or chain, as the propagation that applies
// it needs it: how it sorts (rating in tenths, complexity, the kind's sort
// key, the order found), the candidates it removes and the states it rests
// on (candidates false here and not in the grid followed on), both in
// buffers of the list that holds it, and what its chain is, for telling two
// chains apart (0 for a technique without one).
struct InnerHint
{
    int rating = 0;
    int complexity = 0;
    int sortKey = 0;
    int order = 0;
    std::uint32_t removalsBegin = 0;
    std::uint32_t removalsCount = 0;
    std::uint32_t parentsBegin = 0;
    std::uint32_t parentsCount = 0;
    std::uint64_t identity = 0;
    Technique technique = Technique::Pointing;
};

// The hints of one application of an inner rule, in the order found, with
// their removals (nodes) and parents (states).
struct InnerHints
{
    std::vector<InnerHint> hints;
    std::vector<std::uint16_t> removals;
    std::vector<std::uint16_t> parents;

    void clear()
    {
        hints.clear();
        removals.clear();
        parents.clear();
    }
    InnerHint &start(Technique technique, int rating, int complexity, int sortKey)
    {
        InnerHint &hint = hints.emplace_back();
        hint.technique = technique;
        hint.rating = rating;
        hint.complexity = complexity;
        hint.sortKey = sortKey;
        hint.order = static_cast<int>(hints.size());
        hint.removalsBegin = static_cast<std::uint32_t>(removals.size());
        hint.parentsBegin = static_cast<std::uint32_t>(parents.size());
        return hint;
    }
    void addRemoval(InnerHint &hint, int node)
    {
        removals.push_back(static_cast<std::uint16_t>(node));
        ++hint.removalsCount;
    }
    void addParent(InnerHint &hint, int state)
    {
        for (std::uint32_t i = 0; i < hint.parentsCount; ++i) {
            if (parents[hint.parentsBegin + i] == state)
                return;
        }
        parents.push_back(static_cast<std::uint16_t>(state));
        ++hint.parentsCount;
    }
    // Drops the last hint, which removes nothing or rests on nothing the
    // propagation changed.
    void dropLast()
    {
        const InnerHint &hint = hints.back();
        removals.resize(hint.removalsBegin);
        parents.resize(hint.parentsBegin);
        hints.pop_back();
    }
};

// Adds to hint, as parents, the candidates of cell (cause Cell) or of its
// digit in the unit of cause that start held and now lacks.
void addRemovedParents(InnerHints &list, InnerHint &hint, const Pencil &start, const Pencil &now, int cell,
    int digit, Cause cause)
{
    if (cause == Cause::Cell) {
        for (DigitMask gone = static_cast<DigitMask>(start.candidates[cell] & ~now.candidates[cell]); gone;
             gone = static_cast<DigitMask>(gone & (gone - 1)))
            list.addParent(hint, stateOf(nodeOf(cell, std::countr_zero(gone) + 1), false));
        return;
    }
    const int unit = CellUnitTable[cell].unit[causeUnitIndex(cause)];
    const auto &cells = geometry().unitCells[unit];
    for (unsigned gone = start.places[unit][digit - 1] & ~now.places[unit][digit - 1]; gone; gone &= gone - 1)
        list.addParent(hint, stateOf(nodeOf(cells[std::countr_zero(gone)], digit), false));
}

// The one-step techniques as nested chains apply them, each hint with the
// candidates it takes away and the candidates whose absence it rests on, in
// the order of the solver of the scale: locked candidates (boxes with
// columns, boxes with rows, columns with boxes, rows with boxes), hidden
// pairs and naked pairs (boxes, columns, rows), X-wings (columns, then
// rows, as base). Only the first technique that gives a hint is asked.
void basicHints(const CandidateGrid &grid, const Pencil &start, const Pencil &now, InnerHints &list)
{
    // Locked candidates.
    static constexpr std::array<std::array<int, 2>, 4> Pairs = {{{18, 9}, {18, 0}, {9, 18}, {0, 18}}};
    for (const auto &[firstBase, secondBase] : Pairs) {
        for (int i1 = 0; i1 < 9; ++i1) {
            for (int i2 = 0; i2 < 9; ++i2) {
                const int source = firstBase + i1;
                const int target = secondBase + i2;
                if (!unitsCross(source, target))
                    continue;
                const std::uint16_t inSource = segmentIn(source, target);
                const std::uint16_t inTarget = segmentIn(target, source);
                for (int d = 0; d < 9; ++d) {
                    const std::uint16_t places = now.places[source][d];
                    if (bitCount(places) <= 1 || (places & ~inSource) != 0)
                        continue;
                    const std::uint16_t removed
                        = static_cast<std::uint16_t>(now.places[target][d] & ~inTarget);
                    if (removed == 0)
                        continue;
                    InnerHint &hint
                        = list.start(isBoxUnit(source) ? Technique::Pointing : Technique::Claiming, 0, 0, 0);
                    for (unsigned rest = removed; rest; rest &= rest - 1)
                        list.addRemoval(
                            hint, nodeOf(geometry().unitCells[target][std::countr_zero(rest)], d + 1));
                    const auto &cells = geometry().unitCells[source];
                    for (unsigned gone = start.places[source][d] & ~now.places[source][d] & ~inSource; gone;
                         gone &= gone - 1)
                        list.addParent(hint, stateOf(nodeOf(cells[std::countr_zero(gone)], d + 1), false));
                    if (hint.parentsCount == 0)
                        list.dropLast();
                }
            }
        }
    }
    if (!list.hints.empty())
        return;
    // Hidden pairs.
    for (const int unit : BoxesColumnsRows) {
        if (grid.emptyIn(unit) <= 4)
            continue;
        const auto &cells = geometry().unitCells[unit];
        for (int d2 = 1; d2 < 9; ++d2) {
            for (int d1 = 0; d1 < d2; ++d1) {
                const std::uint16_t places = now.places[unit][d1];
                if (bitCount(places) != 2 || now.places[unit][d2] != places)
                    continue;
                const DigitMask pair = static_cast<DigitMask>((1u << d1) | (1u << d2));
                InnerHint &hint = list.start(Technique::HiddenPair, 0, 0, 0);
                for (unsigned rest = places; rest; rest &= rest - 1) {
                    const int cell = cells[std::countr_zero(rest)];
                    for (DigitMask other = static_cast<DigitMask>(now.candidates[cell] & ~pair); other;
                         other = static_cast<DigitMask>(other & (other - 1)))
                        list.addRemoval(hint, nodeOf(cell, std::countr_zero(other) + 1));
                }
                for (int i = 0; i < 9; ++i) {
                    if ((places >> i) & 1)
                        continue;
                    for (const int d : {d1, d2}) {
                        if ((start.places[unit][d] >> i) & 1)
                            list.addParent(hint, stateOf(nodeOf(cells[i], d + 1), false));
                    }
                }
                if (hint.removalsCount == 0 || hint.parentsCount == 0)
                    list.dropLast();
            }
        }
    }
    if (!list.hints.empty())
        return;
    // Naked pairs.
    for (const int unit : BoxesColumnsRows) {
        if (grid.emptyIn(unit) < 4)
            continue;
        const auto &cells = geometry().unitCells[unit];
        for (int j = 1; j < 9; ++j) {
            for (int i = 0; i < j; ++i) {
                const DigitMask pair = now.candidates[cells[i]];
                if (bitCount(pair) != 2 || now.candidates[cells[j]] != pair)
                    continue;
                InnerHint &hint = list.start(Technique::NakedPair, 0, 0, 0);
                for (int k = 0; k < 9; ++k) {
                    if (k == i || k == j)
                        continue;
                    for (DigitMask both = static_cast<DigitMask>(now.candidates[cells[k]] & pair); both;
                         both = static_cast<DigitMask>(both & (both - 1)))
                        list.addRemoval(hint, nodeOf(cells[k], std::countr_zero(both) + 1));
                }
                for (const int cell : {cells[i], cells[j]}) {
                    for (DigitMask gone = static_cast<DigitMask>(start.candidates[cell] & ~pair); gone;
                         gone = static_cast<DigitMask>(gone & (gone - 1)))
                        list.addParent(hint, stateOf(nodeOf(cell, std::countr_zero(gone) + 1), false));
                }
                if (hint.removalsCount == 0 || hint.parentsCount == 0)
                    list.dropLast();
            }
        }
    }
    if (!list.hints.empty())
        return;
    // X-wings: columns as base, then rows.
    for (const int baseFirst : {9, 0}) {
        const int coverFirst = baseFirst == 9 ? 0 : 9;
        for (int j = 1; j < 9; ++j) {
            for (int i = 0; i < j; ++i) {
                for (int d = 0; d < 9; ++d) {
                    if (grid.placedCount(d + 1) + 4 > 9)
                        continue;
                    const std::uint16_t places = now.places[baseFirst + i][d];
                    if (bitCount(places) != 2 || now.places[baseFirst + j][d] != places)
                        continue;
                    const std::uint16_t lines = static_cast<std::uint16_t>((1u << i) | (1u << j));
                    InnerHint &hint = list.start(Technique::XWing, 0, 0, 0);
                    for (unsigned cover = places; cover; cover &= cover - 1) {
                        const int unit = coverFirst + std::countr_zero(cover);
                        for (unsigned rest = now.places[unit][d] & ~lines; rest; rest &= rest - 1)
                            list.addRemoval(
                                hint, nodeOf(geometry().unitCells[unit][std::countr_zero(rest)], d + 1));
                    }
                    for (const int line : {baseFirst + i, baseFirst + j}) {
                        const auto &cells = geometry().unitCells[line];
                        for (unsigned gone = start.places[line][d] & ~now.places[line][d] & ~places; gone;
                             gone &= gone - 1)
                            list.addParent(
                                hint, stateOf(nodeOf(cells[std::countr_zero(gone)], d + 1), false));
                    }
                    if (hint.removalsCount == 0 || hint.parentsCount == 0)
                        list.dropLast();
                }
            }
        }
    }
}

// A state reached by a search of static links: the entry it was reached
// from (-1 for the assumption) and how.
struct StaticEntry
{
    std::uint16_t state;
    std::int32_t parent;
    Cause cause;
};

// The searches of the static links that the scale's forcing chains make, in
// its order: what a true candidate makes false (the cell's other candidates
// when cell links are used, then its peers of the digit in its box, row and
// column), what a false one makes true (the cell's other candidate when cell
// links are used, then the other place of the digit in its box, row and
// column when unit links are). The pencil does not change while searched.
// Entries go into an arena that the searches of one rule share.
class StaticSearch
{
public:
    explicit StaticSearch(const Pencil &pencil) : m_pencil(pencil) { m_entryOf.fill(-1); }

    const Pencil &pencil() const { return m_pencil; }
    const StaticEntry &at(int entry) const { return m_arena[static_cast<std::size_t>(entry)]; }
    int size() const { return static_cast<int>(m_arena.size()); }
    // The entries added since the search began, cleared ones included.
    std::uint64_t added() const { return m_added; }
    void clear()
    {
        forget();
        m_arena.clear();
    }

    // The forcing chain from source to its opposite, by breadth: its last
    // entry, or -1.
    int forcingChain(int source, bool cellLinks)
    {
        forget();
        m_pendingOn.clear();
        m_pendingOff.clear();
        const int root = add(source, -1, Cause::Assumed);
        mark(source, root);
        (source & 1 ? m_pendingOn : m_pendingOff).push_back(root);
        // Follows the links of every pending entry into m_next; gives the
        // entry of the source's opposite once one reaches it, else -1.
        const auto follow = [&](const std::vector<std::int32_t> &pending, const auto &linksOf) {
            for (const int entry : pending) {
                int found = -1;
                linksOf(entry, [&](int state, Cause cause) {
                    if (found >= 0 || m_entryOf[state] >= 0)
                        return;
                    const int reached = add(state, entry, cause);
                    if ((state ^ 1) == source)
                        found = reached;
                    mark(state, reached);
                    m_next.push_back(reached);
                });
                if (found >= 0)
                    return found;
            }
            return -1;
        };
        while (!m_pendingOn.empty() || !m_pendingOff.empty()) {
            m_next.clear();
            const int offFound = follow(
                m_pendingOn, [&](int entry, const auto &visit) { onToOff(entry, cellLinks, visit); });
            if (offFound >= 0)
                return offFound;
            m_pendingOn.clear();
            m_pendingOff.insert(m_pendingOff.end(), m_next.begin(), m_next.end());
            m_next.clear();
            const int onFound = follow(
                m_pendingOff, [&](int entry, const auto &visit) { offToOn(entry, cellLinks, true, visit); });
            if (onFound >= 0)
                return onFound;
            m_pendingOff.clear();
            m_pendingOn.swap(m_next);
        }
        return -1;
    }

    // The loops back to source (a true candidate), by the scale's breadth
    // first search, in which a false state is followed again from each true
    // one that reaches it unless it is among that one's ancestors: their
    // last entries, into ends.
    void loops(int source, bool cellLinks, bool unitLinks, std::vector<int> &ends)
    {
        forget();
        m_pendingOn.clear();
        m_pendingOff.clear();
        const int root = add(source, -1, Cause::Assumed);
        mark(source, root);
        m_pendingOn.push_back(root);
        int length = 0;
        while (!m_pendingOn.empty() || !m_pendingOff.empty()) {
            ++length;
            for (std::size_t i = 0; i < m_pendingOn.size(); ++i) {
                const int entry = m_pendingOn[i];
                onToOff(entry, cellLinks, [&](int state, Cause cause) {
                    if (!isAncestor(entry, state))
                        m_pendingOff.push_back(add(state, entry, cause));
                });
            }
            m_pendingOn.clear();
            ++length;
            for (std::size_t i = 0; i < m_pendingOff.size(); ++i) {
                const int entry = m_pendingOff[i];
                offToOn(entry, cellLinks, unitLinks, [&](int state, Cause cause) {
                    if (length >= 4 && state == source)
                        ends.push_back(add(state, entry, cause));
                    if (m_entryOf[state] < 0) {
                        const int reached = add(state, entry, cause);
                        mark(state, reached);
                        m_pendingOn.push_back(reached);
                    }
                });
            }
            m_pendingOff.clear();
        }
    }

    // Everything source leads to, one state at a time, true ones first, as
    // far as the first state whose opposite was reached: the entries from
    // first on hold each state once, in the order reached. Gives whether
    // the search met such a contradiction.
    bool follow(int source, int &first)
    {
        forget();
        first = size();
        const int root = add(source, -1, Cause::Assumed);
        mark(source, root);
        std::size_t onAt = 0;
        std::size_t offAt = 0;
        m_pendingOn.clear();
        m_pendingOff.clear();
        (source & 1 ? m_pendingOn : m_pendingOff).push_back(root);
        bool contradiction = false;
        auto reach = [&](int state, int parent, Cause cause) {
            if (contradiction || m_entryOf[state] >= 0)
                return;
            contradiction = m_entryOf[state ^ 1] >= 0;
            if (contradiction)
                return;
            const int reached = add(state, parent, cause);
            mark(state, reached);
            (state & 1 ? m_pendingOn : m_pendingOff).push_back(reached);
        };
        while (!contradiction && (onAt < m_pendingOn.size() || offAt < m_pendingOff.size())) {
            if (onAt < m_pendingOn.size()) {
                const int entry = m_pendingOn[onAt++];
                onToOff(entry, true, [&](int state, Cause cause) { reach(state, entry, cause); });
            } else {
                const int entry = m_pendingOff[offAt++];
                offToOn(entry, true, true, [&](int state, Cause cause) { reach(state, entry, cause); });
            }
        }
        return contradiction;
    }

    // The states from entry back to its search's assumption.
    template <typename Visit> void walk(int entry, Visit &&visit) const
    {
        for (int at = entry; at >= 0; at = m_arena[static_cast<std::size_t>(at)].parent)
            visit(m_arena[static_cast<std::size_t>(at)]);
    }

private:
    template <typename Visit> void onToOff(int entry, bool cellLinks, Visit &&visit) const
    {
        const int state = m_arena[static_cast<std::size_t>(entry)].state;
        const int cell = cellOfNode(state >> 1);
        const int digit = digitOfNode(state >> 1);
        if (cellLinks) {
            for (DigitMask rest = static_cast<DigitMask>(m_pencil.candidates[cell] & ~maskOf(digit)); rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1)))
                visit(stateOf(nodeOf(cell, std::countr_zero(rest) + 1), false), Cause::Cell);
        }
        CellSet seen = CellSet::of(cell);
        const CellUnits &units = CellUnitTable[cell];
        for (int k = 0; k < 3; ++k) {
            const auto &cells = geometry().unitCells[units.unit[k]];
            for (unsigned rest = m_pencil.places[units.unit[k]][digit - 1]; rest; rest &= rest - 1) {
                const int other = cells[std::countr_zero(rest)];
                if (seen.has(other))
                    continue;
                seen.insert(other);
                visit(stateOf(nodeOf(other, digit), false), unitCause(k));
            }
        }
    }

    template <typename Visit> void offToOn(int entry, bool cellLinks, bool unitLinks, Visit &&visit) const
    {
        const int state = m_arena[static_cast<std::size_t>(entry)].state;
        const int cell = cellOfNode(state >> 1);
        const int digit = digitOfNode(state >> 1);
        const DigitMask candidates = m_pencil.candidates[cell];
        if (cellLinks && bitCount(candidates) == 2)
            visit(stateOf(
                      nodeOf(cell, std::countr_zero(static_cast<DigitMask>(candidates & ~maskOf(digit))) + 1),
                      true),
                Cause::Cell);
        if (!unitLinks)
            return;
        CellSet seen;
        const CellUnits &units = CellUnitTable[cell];
        for (int k = 0; k < 3; ++k) {
            const std::uint16_t places = m_pencil.places[units.unit[k]][digit - 1];
            if (bitCount(places) != 2)
                continue;
            const int other = geometry().unitCells[units.unit[k]][std::countr_zero(
                static_cast<std::uint16_t>(places & ~(1u << units.index[k])))];
            if (seen.has(other))
                continue;
            seen.insert(other);
            visit(stateOf(nodeOf(other, digit), true), unitCause(k));
        }
    }

    bool isAncestor(int entry, int state) const
    {
        for (int at = m_arena[static_cast<std::size_t>(entry)].parent; at >= 0;
             at = m_arena[static_cast<std::size_t>(at)].parent) {
            if (m_arena[static_cast<std::size_t>(at)].state == state)
                return true;
        }
        return false;
    }

    int add(int state, int parent, Cause cause)
    {
        ++m_added;
        m_arena.push_back({static_cast<std::uint16_t>(state), parent, cause});
        return size() - 1;
    }
    void forget()
    {
        for (const std::uint16_t state : m_marked)
            m_entryOf[state] = -1;
        m_marked.clear();
    }
    void mark(int state, int entry)
    {
        if (m_entryOf[state] < 0)
            m_marked.push_back(static_cast<std::uint16_t>(state));
        m_entryOf[state] = entry;
    }

    const Pencil &m_pencil;
    std::vector<StaticEntry> m_arena;
    std::uint64_t m_added = 0;
    std::array<std::int32_t, StateCount> m_entryOf;
    std::vector<std::uint16_t> m_marked;
    std::vector<std::int32_t> m_pendingOn;
    std::vector<std::int32_t> m_pendingOff;
    std::vector<std::int32_t> m_next;
};

// A 64-bit mix for telling chains apart by their states.
constexpr std::uint64_t mixed(std::uint64_t hash, std::uint64_t value)
{
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xBF58476D1CE4E5B9ull;
}

// The candidates from which new forcing chains and loops may start, for one
// kind of links: a chain from the candidate true, one from it false, a loop.
struct ChainStarts
{
    std::array<CellSet, 9> fromTrue{};
    std::array<CellSet, 9> fromFalse{};
    std::array<CellSet, 9> loops{};
};

// Those for one-digit chains of unit links, cell-link loops, and all links.
using ChainSources = std::array<ChainStarts, 3>;

// The candidates of now from which a static forcing chain or loop may start
// that did not when the links were chained: each passes through a strong
// link x = y of now added since, so its candidate c is false in what x and y
// lead to (a chain from c true), true in both (a chain from c false), or
// false in one and true in the other (a loop through c). A one-digit chain
// needs a unit link of its digit, a loop of cell links a cell link. Chained
// becomes now's links.
ChainSources chainSources(StaticClosures &closures, const Pencil &now, StrongLinks &chained)
{
    std::array<std::array<std::uint16_t, 2>, 320> links;
    const int count = linksMissing(now, chained, links);
    chained = StrongLinks::of(now);
    closures.prepare(now);
    ChainSources sources{};
    for (int i = 0; i < count; ++i) {
        bool both = false;
        const StateCells &fromX = closures.closure(links[i][0], both);
        const StateCells &fromY = closures.closure(links[i][1], both);
        const bool cellLink = cellOfNode(links[i][0]) == cellOfNode(links[i][1]);
        const int linkDigit = digitOfNode(links[i][0]) - 1;
        for (int d = 0; d < 9; ++d) {
            const CellSet fromTrue = fromX[d][0] & fromY[d][0] & now.cells[d];
            const CellSet fromFalse = fromX[d][1] & fromY[d][1] & now.cells[d];
            const CellSet loops = ((fromX[d][0] & fromY[d][1]) | (fromX[d][1] & fromY[d][0])) & now.cells[d];
            sources[2].fromTrue[d] |= fromTrue;
            sources[2].fromFalse[d] |= fromFalse;
            sources[2].loops[d] |= loops;
            if (cellLink) {
                sources[1].loops[d] |= loops;
            } else if (d == linkDigit) {
                sources[0].fromTrue[d] |= fromTrue;
                sources[0].fromFalse[d] |= fromFalse;
                sources[0].loops[d] |= loops;
            }
        }
    }
    return sources;
}

// Adds to hint the parents that the chain through entry rests on: for each
// true state reached through a cell or a unit, what start held there and
// now lacks.
void addChainParents(InnerHints &list, InnerHint &hint, const StaticSearch &search, int entry,
    const Pencil &start, bool offsToo)
{
    search.walk(entry, [&](const StaticEntry &at) {
        if (at.cause == Cause::Assumed || ((at.state & 1) == 0 && !offsToo)
            || ((at.state & 1) != 0 && offsToo))
            return;
        addRemovedParents(list, hint, start, search.pencil(), cellOfNode(at.state >> 1),
            digitOfNode(at.state >> 1), at.cause);
    });
}

// A loop of the static links back to its first candidate: it takes away a
// candidate outside its cells that sees both a true and a false candidate of
// the loop with its digit. It rests on the strong links of its true
// candidates, and, since the loop holds the other way round too, on those of
// its false ones.
void addLoopHint(const Pencil &start, const StaticSearch &search, int end, Technique technique, int base,
    int sortKey, InnerHints &list)
{
    const Pencil &now = search.pencil();
    CellSet cells;
    search.walk(end, [&](const StaticEntry &at) {
        if (at.parent >= 0)
            cells.insert(cellOfNode(at.state >> 1));
    });
    std::array<CellSet, 9> seenOn{};
    std::array<CellSet, 9> seenOff{};
    int complexity = 0;
    std::uint64_t identity = 2;
    search.walk(end, [&](const StaticEntry &at) {
        if (at.parent < 0)
            return;
        ++complexity;
        identity = mixed(identity, at.state);
        const int cell = cellOfNode(at.state >> 1);
        const int d = digitOfNode(at.state >> 1) - 1;
        (at.state & 1 ? seenOn : seenOff)[d] |= PeerSets[cell] & now.cells[d] & ~cells;
    });
    InnerHint &hint = list.start(technique, base + chainLengthTenths(complexity - 2), complexity, sortKey);
    hint.identity = identity;
    for (int cell = 0; cell < 81; ++cell) {
        for (int d = 0; d < 9; ++d) {
            if ((seenOn[d] & seenOff[d]).has(cell))
                list.addRemoval(hint, nodeOf(cell, d + 1));
        }
    }
    addChainParents(list, hint, search, end, start, false);
    addChainParents(list, hint, search, end, start, true);
    if (hint.removalsCount == 0 || hint.parentsCount == 0)
        list.dropLast();
}

// The forcing chains and loops of the static links on now, as the scale
// lists them: X-loops and forcing X-chains, Y-loops of bivalue cells, then
// loops and forcing chains of all links, cell by cell and digit by digit,
// for the candidates of sources only. Each hint rests on the candidates of
// start that the cells and units of its strong links lack now.
void forcingChainHints(
    const Pencil &start, StaticSearch &search, const ChainSources &sources, InnerHints &list)
{
    const Pencil &now = search.pencil();
    std::vector<int> ends;
    struct Kind
    {
        bool cellLinks;
        bool unitLinks;
        Technique technique;
        int sortKey;
    };
    static constexpr std::array<Kind, 3> Kinds = {{{false, true, Technique::XChain, 2},
        {true, false, Technique::XYChain, 3}, {true, true, Technique::AlternatingInferenceChain, 4}}};
    for (std::size_t kindIndex = 0; kindIndex < Kinds.size(); ++kindIndex) {
        const Kind &kind = Kinds[kindIndex];
        const ChainStarts &starts = sources[kindIndex];
        const bool both = kind.cellLinks && kind.unitLinks;
        for (int cell = 0; cell < 81; ++cell) {
            const DigitMask candidates = now.candidates[cell];
            if (bitCount(candidates) < 2 || (!kind.unitLinks && bitCount(candidates) > 2))
                continue;
            for (DigitMask rest = candidates; rest; rest = static_cast<DigitMask>(rest & (rest - 1))) {
                const int digit = std::countr_zero(rest) + 1;
                const bool loops = starts.loops[digit - 1].has(cell);
                const bool fromTrue = starts.fromTrue[digit - 1].has(cell);
                const bool fromFalse = starts.fromFalse[digit - 1].has(cell);
                if (!loops && !fromTrue && !fromFalse)
                    continue;
                const int node = nodeOf(cell, digit);
                search.clear();
                ends.clear();
                if (loops)
                    search.loops(stateOf(node, true), kind.cellLinks, kind.unitLinks, ends);
                for (const int end : ends)
                    addLoopHint(start, search, end, kind.technique, both ? 70 : 65, kind.sortKey, list);
                if (!kind.unitLinks)
                    continue;
                for (const bool on : {true, false}) {
                    if (!(on ? fromTrue : fromFalse))
                        continue;
                    const int target = search.forcingChain(stateOf(node, on), kind.cellLinks);
                    if (target < 0)
                        continue;
                    int complexity = 0;
                    std::uint64_t identity = 1;
                    search.walk(target, [&](const StaticEntry &at) {
                        ++complexity;
                        identity = mixed(identity, at.state);
                    });
                    InnerHint &hint = list.start(kind.technique,
                        (both ? 70 : 66) + chainLengthTenths(complexity - 2), complexity, kind.sortKey);
                    hint.identity = identity;
                    const int targetState = search.at(target).state;
                    if (targetState & 1) {
                        for (DigitMask other = static_cast<DigitMask>(candidates & ~maskOf(digit)); other;
                             other = static_cast<DigitMask>(other & (other - 1)))
                            list.addRemoval(hint, nodeOf(cell, std::countr_zero(other) + 1));
                    } else {
                        list.addRemoval(hint, node);
                    }
                    addChainParents(list, hint, search, target, start, false);
                    if (hint.parentsCount == 0)
                        list.dropLast();
                }
            }
        }
    }
}

// One branch of a cell or unit forcing chain: the entries of its search,
// first to end, and the states it reached.
struct StaticBranch
{
    int first = 0;
    int end = 0;
    StateCells reached{};
};

// Cell and unit forcing chains of the static links on now, as the scale
// lists them: cell by cell (three candidates or more), digit by digit, each
// unit whose first place of the digit the cell is, then the cell. Each hint
// rests on what start held and now lacks in its cell or unit, and in the
// cells and units of the strong links of its branches.
void multipleChainHints(const Pencil &start, StaticSearch &search, InnerHints &list)
{
    const Pencil &now = search.pencil();
    search.clear();
    std::vector<StaticBranch> branches;
    std::array<std::int16_t, StateCount> branchOf;
    branchOf.fill(-1);
    auto branch = [&](int node) -> const StaticBranch & {
        const int state = stateOf(node, true);
        if (branchOf[state] < 0) {
            StaticBranch made;
            search.follow(state, made.first);
            made.end = search.size();
            for (int e = made.first; e < made.end; ++e) {
                const int reached = search.at(e).state;
                made.reached[digitOfNode(reached >> 1) - 1][reached & 1].insert(cellOfNode(reached >> 1));
            }
            branchOf[state] = static_cast<std::int16_t>(branches.size());
            branches.push_back(made);
        }
        return branches[static_cast<std::size_t>(branchOf[state])];
    };
    auto entryIn = [&](const StaticBranch &in, int state) {
        for (int e = in.first; e < in.end; ++e) {
            if (search.at(e).state == state)
                return e;
        }
        return -1;
    };
    // The hints of the branches from nodes, with the cell's or unit's own
    // parents.
    auto offer = [&](const int *nodes, int count, bool isCell, int unit, int digit) {
        StateCells common;
        for (auto &d : common)
            d = {~CellSet{}, ~CellSet{}};
        for (int i = 0; i < count; ++i) {
            const StaticBranch &b = branch(nodes[i]);
            for (int d = 0; d < 9; ++d) {
                common[d][0] &= b.reached[d][0];
                common[d][1] &= b.reached[d][1];
            }
        }
        const StaticBranch first = branch(nodes[0]);
        for (const int on : {1, 0}) {
            for (int e = first.first; e < first.end; ++e) {
                const int state = search.at(e).state;
                if ((state & 1) != on || !common[digitOfNode(state >> 1) - 1][on].has(cellOfNode(state >> 1)))
                    continue;
                const int cell = cellOfNode(state >> 1);
                const int d = digitOfNode(state >> 1);
                const DigitMask others = static_cast<DigitMask>(now.candidates[cell] & ~maskOf(d));
                if (on && others == 0)
                    continue;
                int complexity = 0;
                std::uint64_t identity = 3;
                for (int i = 0; i < count; ++i) {
                    const int at = entryIn(branch(nodes[i]), state);
                    search.walk(at, [&](const StaticEntry &entry) {
                        ++complexity;
                        identity = mixed(identity, entry.state);
                    });
                }
                InnerHint &hint
                    = list.start(isCell ? Technique::CellForcingChain : Technique::UnitForcingChain,
                        80 + chainLengthTenths(complexity - 2), complexity, isCell ? 5 : 6);
                hint.identity = identity;
                if (on) {
                    for (DigitMask other = others; other; other = static_cast<DigitMask>(other & (other - 1)))
                        list.addRemoval(hint, nodeOf(cell, std::countr_zero(other) + 1));
                } else {
                    list.addRemoval(hint, state >> 1);
                }
                for (int i = 0; i < count; ++i) {
                    const int at = entryIn(branch(nodes[i]), state);
                    search.walk(at, [&](const StaticEntry &entry) {
                        if (!(entry.state & 1))
                            return;
                        const Cause cause = entry.cause != Cause::Assumed ? entry.cause
                            : isCell                                      ? Cause::Cell
                            : isBoxUnit(unit)                             ? Cause::Box
                            : isRowUnit(unit)                             ? Cause::Row
                                                                          : Cause::Column;
                        addRemovedParents(list, hint, start, now, cellOfNode(entry.state >> 1),
                            digitOfNode(entry.state >> 1), cause);
                    });
                }
                (void)digit;
                if (hint.parentsCount == 0)
                    list.dropLast();
            }
        }
    };
    std::array<int, 9> nodes{};
    for (int cell = 0; cell < 81; ++cell) {
        const DigitMask candidates = now.candidates[cell];
        if (bitCount(candidates) <= 2)
            continue;
        int count = 0;
        for (DigitMask rest = candidates; rest; rest = static_cast<DigitMask>(rest & (rest - 1))) {
            const int digit = std::countr_zero(rest) + 1;
            nodes[count++] = nodeOf(cell, digit);
            const CellUnits &units = CellUnitTable[cell];
            for (int k = 0; k < 3; ++k) {
                const int unit = units.unit[k];
                const std::uint16_t places = now.places[unit][digit - 1];
                if (bitCount(places) < 2 || std::countr_zero(places) != units.index[k])
                    continue;
                std::array<int, 9> places9{};
                int n = 0;
                for (unsigned p = places; p; p &= p - 1)
                    places9[n++] = nodeOf(geometry().unitCells[unit][std::countr_zero(p)], digit);
                offer(places9.data(), n, false, unit, digit);
            }
        }
        offer(nodes.data(), count, true, -1, 0);
    }
}

// What an inner technique or chain concluded, for the rating of the chains
// that rest on it: a chain adds its complexity once to a step however many
// of its conclusions the step rests on; a technique adds nothing.
struct InnerConclusion
{
    std::uint64_t identity = 0;
    int complexity = 0;
    Technique technique = Technique::Pointing;
};

// The candidates at the ends of a recorded step's branches, each with the
// propagation it lies in.
struct RecordedTarget
{
    const Propagation *propagation;
    std::uint32_t entry;
};

// A hint of recorded dynamic chains before it is rated: its kind, the
// candidate it decides (a state), its targets, and its place in the order.
struct RecordedHint
{
    enum class Kind : std::uint8_t { Double = 1, Cell = 5, Unit = 6, Contradiction = 7 } kind;
    int conclusion;
    std::array<RecordedTarget, 9> targets;
    int targetCount = 0;
    // Where the scale's list has it: by cell, then by digit (the cell's own
    // chains after its digits'), then by kind, then by the target's place in
    // the first branch.
    std::uint64_t order = 0;
    // The cell or unit and digit of a cell or unit chain, the assumption of
    // the others.
    int source = 0;
    int digit = 0;
};

// What the nested chains of one rating have followed so far, in recorded
// entries, inner chains included: it bounds the time and the memory of a
// rating. Past HurryAfter a level takes the least complex step among the
// propagations followed by then and follows no more once it has one; past
// StopAfter the nested chains give nothing for the rest of the run, which
// then ends in trial and error.
struct NestedWork
{
    static constexpr std::uint64_t HurryAfter = 6'000'000;
    static constexpr std::uint64_t StopAfter = 12'000'000;
    // The closures of the singles on one grid take as long as this many
    // entries.
    static constexpr std::uint64_t PerOutcomes = 7'000;
    std::uint64_t entries = 0;

    bool hurried() const { return entries > HurryAfter; }
    bool stopped() const { return entries > StopAfter; }
};

// Dynamic forcing chains followed as the scale follows them and recorded
// with every parent, so that a step can be rated and written: from each
// assumption one state at a time, true ones first, the cell's other
// candidates, then the digit's other places in box, row and column; from a
// false one the cell's last candidate, then the digit's last place in box,
// row and column, each with the candidates taken from the cell or unit
// before as further parents; then the candidate is taken from the copy.
// Where nothing is left to follow, the techniques of the level apply to the
// copy (the first that gives a hint), and what they remove is followed with
// the candidates their hints rest on as parents. The first contradiction
// ends a propagation.
class RecordedChains
{
public:
    RecordedChains(const CandidateGrid &grid, int level) : m_grid(&grid), m_level(level) { }

    void rebind(const CandidateGrid &grid)
    {
        m_grid = &grid;
        if (m_inner)
            m_inner->rebind(grid);
    }

    int level() const { return m_level; }
    // Counts what is followed here and in inner chains into work.
    void setWork(NestedWork *work) { m_work = work; }
    const Pencil &start() const { return m_start; }
    ImplicationEngine &engine() { return m_engine; }

    // Follows assumptions on start from now on, forgetting all followed;
    // closures are the static closures of start.
    void setStart(const Pencil &start, StaticClosures *closures = nullptr)
    {
        m_start = start;
        m_static = closures;
        m_ended.reset();
        m_whole.reset();
        m_limit = INT_MAX;
        m_engine.forgetAll();
        m_cause.clear();
        m_conclusionOf.clear();
        m_conclusions.clear();
    }

    // The propagation of state, followed once per start.
    const Propagation &follow(int state)
    {
        Propagation &p = m_engine.of(state);
        if (!m_engine.known(p))
            record(p, state);
        return p;
    }

    Cause causeOf(const Propagation &p, std::uint32_t entry) const { return m_cause[p.first + entry]; }
    const InnerConclusion *conclusionOf(const Propagation &p, std::uint32_t entry) const
    {
        const std::int32_t index = m_conclusionOf[p.first + entry];
        return index < 0 ? nullptr : &m_conclusions[static_cast<std::size_t>(index)];
    }

    // The number of states that lead to entry, entry included, plus the
    // complexity of each inner chain among them not yet in seen, which it
    // joins.
    int complexityOf(
        const Propagation &p, std::uint32_t entry, std::vector<std::uint64_t> &seen, int limit = INT_MAX)
    {
        m_visited.assign((p.count + 63) / 64, 0);
        m_stack.clear();
        int count = 0;
        auto push = [&](std::uint32_t at) {
            if (!((m_visited[at / 64] >> (at % 64)) & 1)) {
                m_visited[at / 64] |= std::uint64_t{1} << (at % 64);
                m_stack.push_back(at);
            }
        };
        push(entry);
        while (!m_stack.empty() && count < limit) {
            const std::uint32_t at = m_stack.back();
            m_stack.pop_back();
            ++count;
            if (const InnerConclusion *inner = conclusionOf(p, at); inner && inner->identity != 0) {
                if (std::find(seen.begin(), seen.end(), inner->identity) == seen.end()) {
                    seen.push_back(inner->identity);
                    count += inner->complexity;
                }
            }
            const int parents = m_engine.parentCount(p, at);
            for (int i = 0; i < parents; ++i)
                push(m_engine.parent(p, at, i));
        }
        return count;
    }

    // The same while p is being recorded, with count entries so far.
    int complexityWhile(const Propagation &p, std::uint32_t count, std::uint32_t entry,
        std::vector<std::uint64_t> &seen, int limit)
    {
        const std::uint32_t kept = p.count;
        const_cast<Propagation &>(p).count = count;
        const int complexity = complexityOf(p, entry, seen, limit);
        const_cast<Propagation &>(p).count = kept;
        return complexity;
    }

    // The complexity of hint, counted up to limit.
    int complexityOf(const RecordedHint &hint, int limit = INT_MAX)
    {
        m_seen.clear();
        int total = 0;
        for (int i = 0; i < hint.targetCount && total < limit; ++i)
            total += complexityOf(*hint.targets[i].propagation, hint.targets[i].entry, m_seen, limit - total);
        return total;
    }

    // The hints of the chains on start in the scale's order, cell by cell:
    // for each candidate its contradictions (true, then false), its doubles
    // (cells with three candidates or more), the units whose first place of
    // the digit the cell is; then the cell's own.
    template <typename Offer> void forEachHint(Offer &&offer) { forEachHint(nullptr, offer); }

    // The same for the assumptions, doubles, cells and units that wanted
    // names only (all when null), leaving out those whose propagations the
    // limit ended.
    template <typename Offer> void forEachHint(const WantedHints *wanted, Offer &&offer)
    {
        std::array<const Propagation *, 9> branches{};
        auto key = [](int cell, int slot, int stage, std::uint32_t entry) {
            return static_cast<std::uint64_t>(cell) << 40 | static_cast<std::uint64_t>(slot) << 32
                | static_cast<std::uint64_t>(stage) << 24 | entry;
        };
        for (int cell = 0; cell < 81; ++cell) {
            const DigitMask candidates = m_start.candidates[cell];
            if (bitCount(candidates) < 2)
                continue;
            const bool wantCell = !wanted || wanted->cells.has(cell);
            int count = 0;
            bool cellUsable = true;
            for (DigitMask rest = candidates; rest; rest = static_cast<DigitMask>(rest & (rest - 1))) {
                const int digit = std::countr_zero(rest) + 1;
                const int node = nodeOf(cell, digit);
                const bool wantDouble = bitCount(candidates) >= 3
                    && (!wanted || wanted->doubles.test(static_cast<std::size_t>(node)));
                for (const bool on : {true, false}) {
                    if (wanted && !wanted->contradictions.test(static_cast<std::size_t>(stateOf(node, on))))
                        continue;
                    const Propagation &p = follow(stateOf(node, on));
                    if (p.contradictionOn < 0 || ended(p))
                        continue;
                    RecordedHint hint{RecordedHint::Kind::Contradiction, stateOf(node, !on), {}, 2,
                        key(cell, digit, on ? 0 : 1, 0)};
                    hint.targets[0] = {&p, static_cast<std::uint32_t>(p.contradictionOn)};
                    hint.targets[1] = {&p, static_cast<std::uint32_t>(p.contradictionOff)};
                    hint.source = stateOf(node, on);
                    offer(hint);
                }
                if (wantDouble) {
                    const Propagation &on = follow(stateOf(node, true));
                    const Propagation &off = follow(stateOf(node, false));
                    for (const int want : {1, 0}) {
                        if (ended(on) || ended(off))
                            break;
                        for (std::uint32_t e = 0; e < on.count; ++e) {
                            const int state = m_engine.stateAt(on, e);
                            if ((state & 1) != want || !inSet(on, state) || !inSet(off, state)
                                || !worth(state))
                                continue;
                            RecordedHint hint{
                                RecordedHint::Kind::Double, state, {}, 2, key(cell, digit, 3 - want, e)};
                            hint.targets[0] = {&on, e};
                            hint.targets[1] = {&off, m_engine.entryOf(off, state)};
                            hint.source = node;
                            offer(hint);
                        }
                    }
                }
                if (wantCell) {
                    branches[count] = &follow(stateOf(node, true));
                    cellUsable = cellUsable && !ended(*branches[count]);
                    ++count;
                }
                const CellUnits &units = CellUnitTable[cell];
                for (int k = 0; k < 3; ++k) {
                    const int unit = units.unit[k];
                    const std::uint16_t places = m_start.places[unit][digit - 1];
                    if (bitCount(places) < 2 || std::countr_zero(places) != units.index[k]
                        || (wanted && !(wanted->units[unit] & maskOf(digit))))
                        continue;
                    std::array<const Propagation *, 9> positions{};
                    int n = 0;
                    bool usable = true;
                    for (unsigned at = places; at; at &= at - 1) {
                        positions[n] = &follow(
                            stateOf(nodeOf(geometry().unitCells[unit][std::countr_zero(at)], digit), true));
                        usable = usable && !ended(*positions[n]);
                        ++n;
                    }
                    if (usable)
                        offerCommon(positions.data(), n, RecordedHint::Kind::Unit, unit, digit,
                            key(cell, digit, 4 + 2 * k, 0), offer);
                }
            }
            if (wantCell && cellUsable)
                offerCommon(
                    branches.data(), count, RecordedHint::Kind::Cell, cell, 0, key(cell, 10, 0, 0), offer);
        }
    }

    // Propagations that go beyond limit's complexity end as soon as what
    // they rest on shows it (see record); their hints are not given. Those
    // of whole are followed to their end whatever the limit: they are
    // branches of double, cell or unit chains, whose conclusions may lie
    // anywhere in them.
    void setLimit(int limit) { m_limit = limit; }
    void setWhole(const std::bitset<StateCount> &whole) { m_whole = whole; }

private:
    // Whether the propagation holds state in its set (its contradiction's
    // last state is not).
    static bool inSet(const Propagation &p, int state) { return p.reached(state); }

    // A conclusion that changes start: a candidate made false, or one made
    // true whose cell holds others.
    bool worth(int state) const
    {
        const int cell = cellOfNode(state >> 1);
        const int digit = digitOfNode(state >> 1);
        if (!(state & 1))
            return true;
        return (m_start.candidates[cell] & ~maskOf(digit)) != 0;
    }

    template <typename Offer>
    void offerCommon(const Propagation *const *branches, int count, RecordedHint::Kind kind, int source,
        int digit, std::uint64_t order, Offer &offer)
    {
        const Propagation &first = *branches[0];
        for (const int wanted : {1, 0}) {
            for (std::uint32_t e = 0; e < first.count; ++e) {
                const int state = m_engine.stateAt(first, e);
                if ((state & 1) != wanted || !inSet(first, state) || !worth(state))
                    continue;
                bool everywhere = true;
                for (int i = 1; i < count && everywhere; ++i)
                    everywhere = inSet(*branches[i], state);
                if (!everywhere)
                    continue;
                RecordedHint hint{kind, state, {}, count, order + (wanted ? 0 : 1u << 24) + e};
                for (int i = 0; i < count; ++i)
                    hint.targets[i] = {branches[i], i == 0 ? e : m_engine.entryOf(*branches[i], state)};
                hint.source = source;
                hint.digit = digit;
                offer(hint);
            }
        }
    }

    bool ended(const Propagation &p) const
    {
        return m_ended.test(static_cast<std::size_t>(m_engine.stateAt(p, 0)));
    }

    std::uint16_t reach(ImplicationEngine::Recorder &recorder, Propagation &p, int state,
        const std::uint16_t *parents, int count, Cause cause, std::int32_t conclusion = -1)
    {
        const std::uint16_t entry = recorder.reach(state, 0, parents, count > 256 ? 256 : count);
        m_cause.resize(p.first + entry + 1u);
        m_conclusionOf.resize(p.first + entry + 1u, -1);
        m_cause[p.first + entry] = cause;
        m_conclusionOf[p.first + entry] = conclusion;
        return entry;
    }

    void record(Propagation &p, int root)
    {
        ImplicationEngine::Recorder recorder = m_engine.begin(p, 255);
        Pencil now = m_start;
        if (m_level == 2 || m_level == 3) {
            if (!m_static) {
                m_ownStatic = std::make_unique<StaticClosures>();
                m_ownStatic->reset(m_start);
                m_static = m_ownStatic.get();
            }
            m_chained = m_static->gridLinks();
        }
        p.reachedCells = {};
        for (const std::uint16_t state : m_touched)
            m_entryOf[state] = -1;
        m_touched.clear();
        m_pendingOn.clear();
        m_pendingOff.clear();
        std::size_t onAt = 0;
        std::size_t offAt = 0;
        bool stop = false;
        auto known = [&](int state) { return m_entryOf[state] >= 0; };
        // Adds state from parents unless known; on its opposite being known,
        // records it as the contradiction and stops.
        auto add
            = [&](int state, const std::uint16_t *parents, int count, Cause cause, std::int32_t conclusion) {
                  if (stop || known(state))
                      return;
                  const std::uint16_t entry = reach(recorder, p, state, parents, count, cause, conclusion);
                  if (known(state ^ 1) && conclusion < 0) {
                      p.contradictionOn = state & 1 ? entry : m_entryOf[state ^ 1];
                      p.contradictionOff = state & 1 ? m_entryOf[state ^ 1] : entry;
                      stop = true;
                      return;
                  }
                  m_entryOf[state] = static_cast<std::int16_t>(entry);
                  m_touched.push_back(static_cast<std::uint16_t>(state));
                  p.reachedCells[digitOfNode(state >> 1) - 1][state & 1].insert(cellOfNode(state >> 1));
                  (state & 1 ? m_pendingOn : m_pendingOff).push_back(entry);
              };
        add(root, nullptr, 0, Cause::Assumed, -1);
        if (m_work && (m_work->stopped() || (m_work->hurried() && m_limit < INT_MAX))) {
            m_ended.set(static_cast<std::size_t>(root));
            stop = true;
        }
        while (!stop) {
            if (onAt < m_pendingOn.size()) {
                const std::uint16_t entry = m_pendingOn[onAt++];
                const int state = m_engine.stateAt(p, entry);
                const int cell = cellOfNode(state >> 1);
                const int digit = digitOfNode(state >> 1);
                for (DigitMask rest = static_cast<DigitMask>(now.candidates[cell] & ~maskOf(digit));
                     rest && !stop; rest = static_cast<DigitMask>(rest & (rest - 1)))
                    add(stateOf(nodeOf(cell, std::countr_zero(rest) + 1), false), &entry, 1, Cause::Cell, -1);
                CellSet seen = CellSet::of(cell);
                const CellUnits &units = CellUnitTable[cell];
                for (int k = 0; k < 3 && !stop; ++k) {
                    const auto &cells = geometry().unitCells[units.unit[k]];
                    for (unsigned rest = now.places[units.unit[k]][digit - 1]; rest && !stop;
                         rest &= rest - 1) {
                        const int other = cells[std::countr_zero(rest)];
                        if (seen.has(other))
                            continue;
                        seen.insert(other);
                        add(stateOf(nodeOf(other, digit), false), &entry, 1, unitCause(k), -1);
                    }
                }
                continue;
            }
            if (offAt < m_pendingOff.size()) {
                const std::uint16_t entry = m_pendingOff[offAt++];
                const int state = m_engine.stateAt(p, entry);
                const int cell = cellOfNode(state >> 1);
                const int digit = digitOfNode(state >> 1);
                // What it makes true, found before the candidate goes.
                std::array<std::array<std::uint16_t, 10>, 4> made{};
                std::array<int, 4> madeCount{};
                std::array<int, 4> madeState{};
                std::array<Cause, 4> madeCause{};
                int makes = 0;
                const DigitMask candidates = now.candidates[cell];
                if (bitCount(candidates) == 2) {
                    const int other
                        = std::countr_zero(static_cast<DigitMask>(candidates & ~maskOf(digit))) + 1;
                    int n = 0;
                    made[makes][n++] = entry;
                    for (DigitMask gone = static_cast<DigitMask>(m_start.candidates[cell] & ~candidates);
                         gone; gone = static_cast<DigitMask>(gone & (gone - 1)))
                        made[makes][n++] = static_cast<std::uint16_t>(
                            m_entryOf[stateOf(nodeOf(cell, std::countr_zero(gone) + 1), false)]);
                    madeCount[makes] = n;
                    madeState[makes] = stateOf(nodeOf(cell, other), true);
                    madeCause[makes++] = Cause::Cell;
                }
                const CellUnits &units = CellUnitTable[cell];
                for (int k = 0; k < 3; ++k) {
                    const int unit = units.unit[k];
                    const std::uint16_t places = now.places[unit][digit - 1];
                    if (bitCount(places) != 2)
                        continue;
                    const auto &cells = geometry().unitCells[unit];
                    const int target = stateOf(nodeOf(cells[std::countr_zero(static_cast<std::uint16_t>(
                                                          places & ~(1u << units.index[k])))],
                                                   digit),
                        true);
                    bool again = false;
                    for (int i = 0; i < makes; ++i)
                        again = again || madeState[i] == target;
                    if (again)
                        continue;
                    int n = 0;
                    made[makes][n++] = entry;
                    for (unsigned gone = m_start.places[unit][digit - 1] & ~places; gone; gone &= gone - 1)
                        made[makes][n++] = static_cast<std::uint16_t>(
                            m_entryOf[stateOf(nodeOf(cells[std::countr_zero(gone)], digit), false)]);
                    madeCount[makes] = n;
                    madeState[makes] = target;
                    madeCause[makes++] = unitCause(k);
                }
                now.remove(cell, digit);
                for (int i = 0; i < makes && !stop; ++i)
                    add(madeState[i], made[i].data(), madeCount[i], madeCause[i], -1);
                continue;
            }
            const std::size_t before = m_touched.size();
            if (m_level == 0 || !applyInner(p, recorder, now, add))
                break;
            // What an inner chain concluded here, the rest of the propagation
            // rests on (nothing more followed before it), and so does its
            // contradiction, two states more: the least complex of these
            // conclusions bounds the complexity of every hint to come.
            if (m_chainsApplied && m_limit < INT_MAX && !m_whole.test(static_cast<std::size_t>(root))) {
                int least = INT_MAX;
                for (std::size_t i = before; i < m_touched.size() && least > m_limit - 2; ++i) {
                    m_seen.clear();
                    least = std::min(least,
                        complexityWhile(p, recorder.count(),
                            static_cast<std::uint32_t>(m_entryOf[m_touched[i]]), m_seen, least));
                }
                if (least != INT_MAX && least + 2 > m_limit) {
                    m_ended.set(static_cast<std::size_t>(root));
                    break;
                }
            }
        }
        m_engine.end(p, recorder);
        if (m_work)
            m_work->entries += p.count;
    }

    // The techniques of the level on now: the first whose hints remove
    // anything gives its removals, each with its hint's parents. Gives
    // whether any was new.
    template <typename Add>
    bool applyInner(Propagation &, ImplicationEngine::Recorder &, const Pencil &now, Add &add)
    {
        m_hints.clear();
        basicHints(*m_grid, m_start, now, m_hints);
        bool sorted = false;
        if (m_hints.hints.empty() && (m_level == 2 || m_level == 3)) {
            StaticSearch search(now);
            forcingChainHints(m_start, search, chainSources(*m_static, now, m_chained), m_hints);
            if (m_hints.hints.empty() && m_level == 3)
                multipleChainHints(m_start, search, m_hints);
            if (m_work)
                m_work->entries += search.added();
            sorted = true;
        }
        if (m_hints.hints.empty() && m_level >= 4) {
            dynamicChainHints(now);
            sorted = true;
        }
        if (m_hints.hints.empty())
            return false;
        m_chainsApplied = sorted;
        m_order.resize(m_hints.hints.size());
        for (std::size_t i = 0; i < m_order.size(); ++i)
            m_order[i] = static_cast<int>(i);
        if (sorted) {
            std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
                const InnerHint &x = m_hints.hints[static_cast<std::size_t>(a)];
                const InnerHint &y = m_hints.hints[static_cast<std::size_t>(b)];
                if (x.rating != y.rating)
                    return x.rating < y.rating;
                if (x.complexity != y.complexity)
                    return x.complexity < y.complexity;
                return x.sortKey < y.sortKey;
            });
        }
        const std::size_t before = m_touched.size();
        std::vector<std::uint16_t> &parents = m_parentScratch;
        for (const int index : m_order) {
            const InnerHint &hint = m_hints.hints[static_cast<std::size_t>(index)];
            std::int32_t conclusion = -1;
            for (std::uint32_t r = 0; r < hint.removalsCount; ++r) {
                const int state = stateOf(m_hints.removals[hint.removalsBegin + r], false);
                if (m_entryOf[state] >= 0)
                    continue;
                if (conclusion < 0) {
                    conclusion = static_cast<std::int32_t>(m_conclusions.size());
                    m_conclusions.push_back({hint.identity, hint.complexity, hint.technique});
                }
                parents.clear();
                for (std::uint32_t q = 0; q < hint.parentsCount; ++q)
                    parents.push_back(
                        static_cast<std::uint16_t>(m_entryOf[m_hints.parents[hint.parentsBegin + q]]));
                add(state, parents.data(), static_cast<int>(parents.size()), Cause::Inner, conclusion);
            }
        }
        return m_touched.size() > before;
    }

    void dynamicChainHints(const Pencil &now);

    const CandidateGrid *m_grid;
    int m_level;
    Pencil m_start{};
    ImplicationEngine m_engine;
    std::vector<Cause> m_cause;
    std::vector<std::int32_t> m_conclusionOf;
    std::vector<InnerConclusion> m_conclusions;
    std::array<std::int16_t, StateCount> m_entryOf = [] {
        std::array<std::int16_t, StateCount> none{};
        none.fill(-1);
        return none;
    }();
    std::vector<std::uint16_t> m_touched;
    std::vector<std::uint16_t> m_pendingOn;
    std::vector<std::uint16_t> m_pendingOff;
    InnerHints m_hints;
    std::vector<int> m_order;
    std::vector<std::uint16_t> m_parentScratch;
    std::vector<std::uint64_t> m_visited;
    std::vector<std::uint32_t> m_stack;
    std::vector<std::uint64_t> m_seen;
    std::unique_ptr<RecordedChains> m_inner;
    StaticClosures *m_static = nullptr;
    std::unique_ptr<StaticClosures> m_ownStatic;
    std::unique_ptr<std::array<Outcome, StateCount>> m_outcomes;
    int m_limit = INT_MAX;
    NestedWork *m_work = nullptr;
    // Whether the last inner hints applied were chains'.
    bool m_chainsApplied = false;
    // The propagations that the limit ended, by assumption.
    std::bitset<StateCount> m_ended;
    std::bitset<StateCount> m_whole;
    TrueQueue m_trueQueue;
    // The strong links when the propagation last applied static forcing
    // chains.
    StrongLinks m_chained;
};

// The dynamic forcing chains of the singles alone on now, as inner hints
// rated 8.5 and up, resting on what the grid followed on held and now lacks
// in the cells and units of their singles.
void RecordedChains::dynamicChainHints(const Pencil &now)
{
    if (!m_inner)
        m_inner = std::make_unique<RecordedChains>(*m_grid, 0);
    RecordedChains &inner = *m_inner;
    inner.setWork(m_work);
    inner.setStart(now);
    // Only the hints that the closures of the singles show are followed.
    if (!m_outcomes)
        m_outcomes = std::make_unique<std::array<Outcome, StateCount>>();
    dynamicOutcomes(now, m_trueQueue, *m_outcomes);
    if (m_work)
        m_work->entries += NestedWork::PerOutcomes;
    WantedHints wanted;
    const std::array<CellSet, 9> none{};
    if (!scanHints(
            now, none,
            [&](int state) {
                const Outcome &o = (*m_outcomes)[static_cast<std::size_t>(state)];
                return std::tie(o.left, o.trues, o.contradiction);
            },
            &wanted, nullptr))
        return;
    inner.forEachHint(&wanted, [&](const RecordedHint &found) {
        const int complexity = inner.complexityOf(found);
        const int rating = 85 + chainLengthTenths(complexity - 2);
        InnerHint &hint
            = m_hints.start(Technique::DynamicForcingChain, rating, complexity, static_cast<int>(found.kind));
        const int state = found.conclusion;
        const int cell = cellOfNode(state >> 1);
        const int digit = digitOfNode(state >> 1);
        if (state & 1) {
            for (DigitMask other = static_cast<DigitMask>(now.candidates[cell] & ~maskOf(digit)); other;
                 other = static_cast<DigitMask>(other & (other - 1)))
                m_hints.addRemoval(hint, nodeOf(cell, std::countr_zero(other) + 1));
        } else {
            m_hints.addRemoval(hint, state >> 1);
        }
        std::uint64_t identity = 4;
        for (int i = 0; i < found.targetCount; ++i) {
            const Propagation &p = *found.targets[i].propagation;
            // Breadth first from the target, each state once.
            m_visited.assign((p.count + 63) / 64, 0);
            m_stack.assign(1, found.targets[i].entry);
            m_visited[found.targets[i].entry / 64] |= std::uint64_t{1} << (found.targets[i].entry % 64);
            for (std::size_t at = 0; at < m_stack.size(); ++at) {
                const std::uint32_t e = m_stack[at];
                const int reached = inner.m_engine.stateAt(p, e);
                identity = mixed(identity, static_cast<std::uint64_t>(reached));
                Cause cause = inner.causeOf(p, e);
                if (cause == Cause::Assumed) {
                    cause = found.kind == RecordedHint::Kind::Cell ? Cause::Cell
                        : found.kind == RecordedHint::Kind::Unit   ? (isBoxUnit(found.source) ? Cause::Box
                                    : isRowUnit(found.source)                                 ? Cause::Row
                                                                                              : Cause::Column)
                                                                   : Cause::Assumed;
                }
                if ((reached & 1) && cause != Cause::Assumed && cause != Cause::Inner)
                    addRemovedParents(m_hints, hint, m_start, now, cellOfNode(reached >> 1),
                        digitOfNode(reached >> 1), cause);
                const int parents = inner.m_engine.parentCount(p, e);
                for (int q = 0; q < parents; ++q) {
                    const std::uint16_t parent = inner.m_engine.parent(p, e, q);
                    if (!((m_visited[parent / 64] >> (parent % 64)) & 1)) {
                        m_visited[parent / 64] |= std::uint64_t{1} << (parent % 64);
                        m_stack.push_back(parent);
                    }
                }
            }
        }
        hint.identity = identity;
        if (hint.removalsCount == 0 || hint.parentsCount == 0)
            m_hints.dropLast();
    });
}

constexpr std::array<Technique, 5> LevelTechniques
    = {Technique::DynamicForcingChain, Technique::DynamicForcingChainPlus, Technique::NestedForcingChain,
        Technique::NestedMultipleForcingChain, Technique::NestedDynamicForcingChain};

// What the nested chains keep from one level to the next on one grid: the
// closures of every assumption at the highest level followed so far, and the
// recorded chains of each level.
struct NestedChainCache final : FinderCache
{
    static constexpr bool KeptForLaterRuns = true;

    std::array<DigitMask, 81> candidates{};
    Puzzle values{};
    Closures closures;
    // The closures of each level (1 to 4) on the grid of candidates and
    // values: level 2 is made from level 1, level 3 from 2, level 4 from 1
    // (its dynamic chains stand in for the static ones). On a later grid of
    // the run, which only lacks candidates, each closure goes on from what
    // it held with what the grid lost: what an assumption led to on the
    // grid before it leads to on the grid now, and a contradiction stays
    // one. A closure that did not change stays as it is.
    struct Level
    {
        bool known = false;
        std::vector<Facts> facts;
        // The states whose facts changed since they were last closed.
        std::bitset<StateCount> changed;
    };
    std::array<Level, 5> levels;
    std::array<std::unique_ptr<RecordedChains>, 5> recorded;
    NestedWork work;

    void forgetLevels()
    {
        for (Level &level : levels)
            level.known = false;
    }
    void clear() noexcept override
    {
        forgetLevels();
        work = NestedWork{};
        // No grid of a run is this one, so the next grid makes every closure
        // anew, even where a failed allocation left one half made.
        candidates.fill(0);
        values = Puzzle{};
    }
    const std::vector<Facts> &at(int level) const { return levels[static_cast<std::size_t>(level)].facts; }
};

// The step of the least complex hint of recorded chains at level on grid,
// among those that the tiers name, taken in turn: once a hint is found, a
// propagation that can only give more complex ones ends early, so the tiers
// start with those likely to give the least complex.
std::optional<Step> bestRecordedStep(
    const CandidateGrid &grid, NestedChainCache &cache, int level, const std::vector<WantedHints> &tiers)
{
    std::unique_ptr<RecordedChains> &slot = cache.recorded[static_cast<std::size_t>(level)];
    if (!slot)
        slot = std::make_unique<RecordedChains>(grid, level);
    else
        slot->rebind(grid);
    RecordedChains &chains = *slot;
    chains.setWork(&cache.work);
    chains.setStart(cache.closures.base(), &cache.closures.staticClosures());
    const Technique technique = LevelTechniques[static_cast<std::size_t>(level)];
    const Pencil &base = cache.closures.base();
    std::bitset<StateCount> whole;
    for (const WantedHints &tier : tiers) {
        for (std::size_t node = 0; node < 729; ++node) {
            if (tier.doubles.test(node))
                whole.set(node * 2).set(node * 2 + 1);
        }
        tier.cells.forEach([&](int cell) {
            for (DigitMask rest = base.candidates[cell]; rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1)))
                whole.set(static_cast<std::size_t>(stateOf(nodeOf(cell, std::countr_zero(rest) + 1), true)));
        });
        for (int unit = 0; unit < 27; ++unit) {
            for (DigitMask digits = tier.units[unit]; digits;
                 digits = static_cast<DigitMask>(digits & (digits - 1))) {
                const int digit = std::countr_zero(digits) + 1;
                for (unsigned rest = base.places[unit][digit - 1]; rest; rest &= rest - 1)
                    whole.set(static_cast<std::size_t>(
                        stateOf(nodeOf(geometry().unitCells[unit][std::countr_zero(rest)], digit), true)));
            }
        }
    }
    chains.setWhole(whole);
    int bestComplexity = INT_MAX;
    RecordedHint best{};
    for (const WantedHints &tier : tiers) {
        chains.forEachHint(&tier, [&](const RecordedHint &hint) {
            const int complexity
                = chains.complexityOf(hint, bestComplexity == INT_MAX ? INT_MAX : bestComplexity + 1);
            const int sortKey = static_cast<int>(hint.kind);
            const int bestSortKey = static_cast<int>(best.kind);
            if (complexity < bestComplexity
                || (complexity == bestComplexity
                    && (sortKey < bestSortKey || (sortKey == bestSortKey && hint.order < best.order)))) {
                bestComplexity = complexity;
                best = hint;
                chains.setLimit(bestComplexity);
            }
        });
    }
    if (bestComplexity == INT_MAX)
        return std::nullopt;
    Step step = makeStep(technique);
    step.rating = techniqueRating(technique) + chainLengthTenths(bestComplexity - 2);
    const int node = best.conclusion >> 1;
    if (best.conclusion & 1)
        addPlacement(step, cellOfNode(node), digitOfNode(node));
    else
        addElimination(step, cellOfNode(node), digitOfNode(node));
    BranchWriter writer(chains.engine(), step);
    for (int i = 0; i < best.targetCount; ++i)
        writer.append(*best.targets[i].propagation, best.targets[i].entry);
    return step;
}

// The hints of wanted grouped by how many times the chains of the level
// added to their closures (the most of their branches), fewest first.
std::vector<WantedHints> tiersOf(
    const WantedHints &wanted, const std::vector<Facts> &facts, const Pencil &base)
{
    auto roundsOf = [&](int state) { return facts[static_cast<std::size_t>(state)].chainRounds; };
    std::vector<WantedHints> tiers;
    auto tier = [&](int rounds) -> WantedHints & {
        if (static_cast<int>(tiers.size()) <= rounds)
            tiers.resize(static_cast<std::size_t>(rounds) + 1);
        return tiers[static_cast<std::size_t>(rounds)];
    };
    for (std::size_t state = 0; state < StateCount; ++state) {
        if (wanted.contradictions.test(state))
            tier(roundsOf(static_cast<int>(state))).contradictions.set(state);
    }
    for (std::size_t node = 0; node < 729; ++node) {
        if (wanted.doubles.test(node)) {
            tier(std::max(roundsOf(stateOf(static_cast<int>(node), true)),
                     roundsOf(stateOf(static_cast<int>(node), false))))
                .doubles.set(node);
        }
    }
    wanted.cells.forEach([&](int cell) {
        int most = 0;
        for (DigitMask rest = base.candidates[cell]; rest; rest = static_cast<DigitMask>(rest & (rest - 1)))
            most = std::max(most, roundsOf(stateOf(nodeOf(cell, std::countr_zero(rest) + 1), true)));
        tier(most).cells.insert(cell);
    });
    for (int unit = 0; unit < 27; ++unit) {
        for (DigitMask digits = wanted.units[unit]; digits;
             digits = static_cast<DigitMask>(digits & (digits - 1))) {
            const int digit = std::countr_zero(digits) + 1;
            int most = 0;
            for (unsigned rest = base.places[unit][digit - 1]; rest; rest &= rest - 1)
                most = std::max(most,
                    roundsOf(
                        stateOf(nodeOf(geometry().unitCells[unit][std::countr_zero(rest)], digit), true)));
            WantedHints &in = tier(most);
            in.units[unit] = static_cast<DigitMask>(in.units[unit] | maskOf(digit));
        }
    }
    return tiers;
}

// Makes grid the cache's: the closures of a grid that held every candidate
// and value of grid and more go on with what grid lost; any other grid, or
// one whose placed digits change which units and digits the one-step
// techniques may use, starts them anew.
void moveTo(NestedChainCache &cache, const CandidateGrid &grid)
{
    std::array<DigitMask, 81> candidates{};
    for (int cell = 0; cell < 81; ++cell)
        candidates[cell] = grid.candidates(cell);
    if (candidates == cache.candidates && grid.values() == cache.values) {
        cache.closures.rebind(grid);
        return;
    }
    bool narrowed = true;
    for (int cell = 0; cell < 81 && narrowed; ++cell) {
        narrowed = (candidates[cell] & ~cache.candidates[cell]) == 0
            && (cache.values[cell] == 0 || cache.values[cell] == grid.values()[cell]);
    }
    // The bounds of the one-step techniques: hidden pairs need five empty
    // cells in their unit, naked pairs four, X-wings a digit placed five
    // times at most. The grid before is known by its values only: the
    // solver changes one grid in place, so the closures' grid is this one.
    for (int unit = 0; unit < 27 && narrowed; ++unit) {
        int emptyBefore = 0;
        for (const int cell : geometry().unitCells[unit])
            emptyBefore += cache.values[cell] == 0 ? 1 : 0;
        narrowed = (emptyBefore > 4) == (grid.emptyIn(unit) > 4)
            && (emptyBefore >= 4) == (grid.emptyIn(unit) >= 4);
    }
    for (int digit = 1; digit <= 9 && narrowed; ++digit) {
        int placedBefore = 0;
        for (int cell = 0; cell < 81; ++cell)
            placedBefore += cache.values[cell] == digit ? 1 : 0;
        narrowed = (placedBefore <= 5) == (grid.placedCount(digit) <= 5);
    }
    const std::array<DigitMask, 81> lost = [&] {
        std::array<DigitMask, 81> gone{};
        for (int cell = 0; cell < 81; ++cell)
            gone[cell] = static_cast<DigitMask>(cache.candidates[cell] & ~candidates[cell]);
        return gone;
    }();
    Puzzle placed{};
    for (int cell = 0; cell < 81; ++cell)
        placed[cell] = static_cast<std::uint8_t>(cache.values[cell] == 0 ? grid.values()[cell] : 0);
    cache.candidates = candidates;
    cache.values = grid.values();
    if (!narrowed) {
        cache.forgetLevels();
        cache.closures.reset(grid);
        return;
    }
    cache.closures.reset(grid);
    for (NestedChainCache::Level &level : cache.levels) {
        if (!level.known)
            continue;
        for (int cell = 0; cell < 81; ++cell) {
            for (DigitMask rest = candidates[cell]; rest; rest = static_cast<DigitMask>(rest & (rest - 1))) {
                for (const bool on : {true, false}) {
                    const int state = stateOf(nodeOf(cell, std::countr_zero(rest) + 1), on);
                    Facts &facts = level.facts[static_cast<std::size_t>(state)];
                    if (facts.contradiction || !cache.closures.carryOver(facts, lost, placed))
                        continue;
                    level.changed.set(static_cast<std::size_t>(state));
                }
            }
        }
    }
}

// The step of nested chains at level: the closures of every assumption,
// each level's made from the last's, tell whether the level gives one and
// which assumptions, cells and units do; those are then recorded.
std::optional<Step> findNested(const CandidateGrid &grid, SearchContext &context, int level)
{
    NestedChainCache &cache = context.cache<NestedChainCache>(Technique::DynamicForcingChainPlus);
    if (cache.work.stopped())
        return std::nullopt;
    moveTo(cache, grid);
    Closures &closures = cache.closures;
    const Pencil &base = closures.base();
    auto forEachState = [&](auto &&visit) {
        for (int cell = 0; cell < 81; ++cell) {
            if (bitCount(base.candidates[cell]) < 2)
                continue;
            for (DigitMask rest = base.candidates[cell]; rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1))) {
                const int node = nodeOf(cell, std::countr_zero(rest) + 1);
                visit(stateOf(node, true));
                visit(stateOf(node, false));
            }
        }
    };
    auto ensure = [&](int at, auto &&self) -> void {
        NestedChainCache::Level &known = cache.levels[static_cast<std::size_t>(at)];
        if (known.known) {
            forEachState([&](int state) {
                if (known.changed.test(static_cast<std::size_t>(state)))
                    closures.close(known.facts[static_cast<std::size_t>(state)], at);
            });
            known.changed.reset();
            return;
        }
        if (known.facts.empty())
            known.facts.resize(StateCount);
        if (at == 1) {
            forEachState(
                [&](int state) { known.facts[static_cast<std::size_t>(state)] = closures.assume(state, 1); });
        } else {
            const int from = at == 4 ? 1 : at - 1;
            self(from, self);
            const std::vector<Facts> &below = cache.at(from);
            forEachState([&](int state) {
                Facts &facts = known.facts[static_cast<std::size_t>(state)];
                facts = below[static_cast<std::size_t>(state)];
                closures.close(facts, at);
            });
        }
        known.known = true;
        known.changed.reset();
    };
    ensure(level, ensure);
    const std::vector<Facts> &known = cache.at(level);
    // Which hints the closures hold.
    WantedHints wanted;
    const std::array<CellSet, 9> none{};
    const bool any = scanHints(
        base, none,
        [&](int state) {
            const Facts &facts = known[static_cast<std::size_t>(state)];
            return std::tie(facts.pencil.cells, facts.trues, facts.contradiction);
        },
        &wanted, nullptr);
    if (!any)
        return std::nullopt;
    return bestRecordedStep(grid, cache, level, tiersOf(wanted, known, base));
}

} // namespace

std::optional<Step> findDynamicForcingChainPlus(const CandidateGrid &grid, SearchContext &context)
{
    return findNested(grid, context, 1);
}

std::optional<Step> findNestedForcingChain(const CandidateGrid &grid, SearchContext &context)
{
    return findNested(grid, context, 2);
}

std::optional<Step> findNestedMultipleForcingChain(const CandidateGrid &grid, SearchContext &context)
{
    return findNested(grid, context, 3);
}

std::optional<Step> findNestedDynamicForcingChain(const CandidateGrid &grid, SearchContext &context)
{
    return findNested(grid, context, 4);
}

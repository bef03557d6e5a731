#include "engine/SolverCore.h"

#include "engine/CellMark.h"

#include <bit>
#include <cstring>

namespace {

using Bits = SolverCore::Bits;

// Bit boards as constants: lane 0, lane 1.
using Lanes = std::uint64_t[2];

struct Tables
{
    alignas(16) Lanes bit[81]; // the cell alone
    alignas(16) Lanes peers[81]; // the cells of its column, row and box, itself included
    alignas(16) Lanes valueBits[10][4]; // [d][k]: all cells when bit k of d is set
    std::uint64_t digitBits[10][4]; // [d][k]: one lane of valueBits[d][k]
};

constexpr void setCell(Lanes &bits, int cell)
{
    bits[cell / 64] |= std::uint64_t{1} << (cell % 64);
}

constexpr Tables makeTables()
{
    Tables t{};
    for (int p = 0; p < 81; ++p) {
        setCell(t.bit[p], p);
        const int c = p / 9 + 1;
        const int r = p % 9 + 1;
        for (int q = 0; q < 81; ++q) {
            const int qc = q / 9 + 1;
            const int qr = q % 9 + 1;
            if (qc == c || qr == r || BoxOf(qc, qr) == BoxOf(c, r))
                setCell(t.peers[p], q);
        }
    }
    for (int d = 0; d <= 9; ++d)
        for (int k = 0; k < 4; ++k)
            if ((d >> k) & 1)
                t.valueBits[d][k][0] = t.valueBits[d][k][1] = t.digitBits[d][k] = ~std::uint64_t{0};
    return t;
}

constexpr Tables Table = makeTables();

inline Bits toBits(const Lanes &lanes)
{
    return Bits{lanes[0], lanes[1]};
}

inline bool isZero(Bits bits)
{
    return (bits[0] | bits[1]) == 0;
}

// The first cell of a non-empty board. Which lane holds it is as good as
// random, so it is chosen without a branch.
inline int firstCell(Bits bits)
{
    const std::uint64_t low = bits[0];
    const std::uint64_t word = low != 0 ? low : bits[1];
    return (low != 0 ? 0 : 64) + std::countr_zero(word);
}

// One lane of a board in memory, read as a word of its own rather than
// moved out of a vector register.
inline std::uint64_t laneOf(const Bits &bits, int lane)
{
    std::uint64_t word;
    std::memcpy(&word, reinterpret_cast<const unsigned char *>(&bits) + 8 * lane, 8);
    return word;
}

} // namespace

// A back step restores a whole position: a fixed-size copy in 16-byte pieces,
// which the compiler turns into straight vector moves.
inline void SolverCore::copyPosition(Position &to, const Position &from)
{
    static_assert(sizeof(Position) % 16 == 0);
    auto *target = reinterpret_cast<unsigned char *>(&to);
    const auto *source = reinterpret_cast<const unsigned char *>(&from);
#pragma GCC unroll 32
    for (std::size_t offset = 0; offset < sizeof(Position); offset += 16)
        std::memcpy(target + offset, source + offset, 16);
}

void SolverCore::start(const SolverState &checked)
{
    m_now = Position{};
    m_now.cells = checked.board.cells;
    m_counts = Counts{};
    Counts &counts = m_counts;

    // What CellCandidates gives each empty cell, a digit at a time: the empty
    // cells whose column, row and box sets lack the digit. The unit sets hold
    // exactly the digits of the board's cells, so the cells that lose a digit
    // are those whose column, row or box holds it: a board of the peers of
    // the digit's cells. Index 0 collects the empty cells themselves.
    Bits taken[10]{};
    for (int p = 0; p < 81; ++p) {
        const std::uint8_t digit = m_now.cells[p];
        taken[digit] |= toBits(digit != 0 ? Table.peers[p] : Table.bit[p]);
    }
    counts.empty = taken[0];
    for (int d = 1; d <= 9; ++d) {
        const Bits candidates = counts.empty & ~taken[d];
        m_now.cand[d - 1] = candidates;

        Bits carry = candidates;
        for (Bits &count : counts.count) {
            count ^= carry;
            carry &= ~count;
        }
        for (int k = 0; k < 4; ++k)
            counts.value[k] ^= candidates & toBits(Table.valueBits[d][k]);
    }
    SP = 1;
    m_mark = CellMark::Sure | CellMark::Recent;
}

// Fills an empty cell: its digit leaves the candidates of the cell's column,
// row and box, whose empty cells count one candidate less. Returns the cells
// that lost the digit, the filled cell among them.
inline SolverCore::Bits SolverCore::place(Counts &counts, std::size_t cell, std::size_t digit)
{
    const Bits peers = toBits(Table.peers[cell]);
    Bits &candidates = m_now.cand[digit - 1];
    const Bits lost = candidates & peers;
    candidates &= ~peers;
    const auto &valueBits = Table.valueBits[digit];
    counts.value[0] ^= lost & toBits(valueBits[0]);
    counts.value[1] ^= lost & toBits(valueBits[1]);
    counts.value[2] ^= lost & toBits(valueBits[2]);
    counts.value[3] ^= lost & toBits(valueBits[3]);
    Bits borrow = lost & counts.empty;
    counts.empty ^= toBits(Table.bit[cell]); // the cell was empty
    counts.count[0] ^= borrow;
    borrow &= counts.count[0];
    counts.count[1] ^= borrow;
    borrow &= counts.count[1];
    counts.count[2] ^= borrow;
    borrow &= counts.count[2];
    counts.count[3] ^= borrow;
    m_now.cells[cell] = static_cast<std::uint8_t>(digit);
    return lost;
}

// The deduction pass over the cells of one lane: the next cell in column
// order with a single candidate, every earlier placement already taken into
// account. True when it placed a digit.
//
// Each placement waits for the one before: the next cell, its digit and the
// digit's candidate board follow one from the other. That chain is kept in
// plain 64-bit words of this lane, which need no moves out of the vector
// registers: the cells with a single candidate still ahead, and the four
// value planes, copied from the counts when the pass enters the lane and
// kept up to date beside them.
template <int Lane>
__attribute__((always_inline)) inline bool SolverCore::passLane(Counts &counts, Marks &marks)
{
    const std::uint8_t mark = m_mark;
    bool changed = false;
    std::uint64_t singles
        = (counts.empty & counts.count[0] & ~(counts.count[1] | counts.count[2] | counts.count[3]))[Lane];
    std::uint64_t plane0 = counts.value[0][Lane];
    std::uint64_t plane1 = counts.value[1][Lane];
    std::uint64_t plane2 = counts.value[2][Lane];
    std::uint64_t plane3 = counts.value[3][Lane];
    while (singles != 0) {
        // Unsigned indices save instructions in the table look-ups.
        const auto shift = static_cast<unsigned>(std::countr_zero(singles));
        const std::size_t cell = Lane * 64 + shift;
        // Sums rather than shifts and ors map onto address arithmetic, in
        // two halves that need not wait for each other.
        const std::uint64_t low = ((plane0 >> shift) & 1) + 2 * ((plane1 >> shift) & 1);
        const std::uint64_t high = ((plane2 >> shift) & 1) + 2 * ((plane3 >> shift) & 1);
        const auto digit = static_cast<std::size_t>(low + 4 * high);

        // After the placement the cells ahead with a single candidate are
        // those that had one and kept it, and those that had two and lost
        // one: the peers ahead that hold the digit switch between the two.
        // All but the digit's candidate board is known before it is read,
        // so that two operations after the read give the next cell.
        const std::uint64_t pairs = (counts.empty & ~counts.count[0] & counts.count[1]
            & ~(counts.count[2] | counts.count[3]))[Lane];
        const std::uint64_t peers = Table.peers[cell][Lane];
        const std::uint64_t switching = (singles ^ pairs) & (~std::uint64_t{1} << shift) & peers;
        const std::uint64_t candidates = laneOf(m_now.cand[digit - 1], Lane);
        const std::uint64_t lost = candidates & peers;
        place(counts, cell, digit);
        singles = (singles & (singles - 1)) ^ (switching & candidates);
        plane0 ^= lost & Table.digitBits[digit][0];
        plane1 ^= lost & Table.digitBits[digit][1];
        plane2 ^= lost & Table.digitBits[digit][2];
        plane3 ^= lost & Table.digitBits[digit][3];
        marks[cell] |= mark;
        changed = true;
    }
    return changed;
}

DigitSet SolverCore::candidatesOf(int cell) const
{
    const int lane = cell / 64;
    const int shift = cell % 64;
    DigitSet set;
#pragma GCC unroll 9
    for (int d = 0; d < 9; ++d) {
        const auto has = static_cast<int>((m_now.cand[d][lane] >> shift) & 1);
        set.Digits = static_cast<std::uint16_t>(set.Digits | has << (d + 1));
        set.Count += has;
    }
    return set;
}

SolverCore::Outcome SolverCore::runRounds(
    std::uint32_t count, Marks &marks, std::uint32_t &rounds, std::uint32_t &tries, std::uint32_t &backSteps)
{
    return runRoundsKeeping<false>(count, marks, rounds, tries, backSteps, nullptr);
}

// A run that nobody watches would otherwise return for every display and
// start again with its counts loaded from memory, which costs a twentieth of
// its time.
SolverCore::Outcome SolverCore::runToEnd(Marks &marks, std::uint32_t &rounds, std::uint32_t &tries,
    std::uint32_t &backSteps, std::array<std::uint8_t, 81> &shown)
{
    Outcome outcome = Outcome::Open;
    while (outcome == Outcome::Open)
        outcome = runRoundsKeeping<true>(~std::uint32_t{0}, marks, rounds, tries, backSteps, &shown);
    return outcome;
}

template <bool KeepShown>
SolverCore::Outcome SolverCore::runRoundsKeeping(std::uint32_t count, Marks &marks, std::uint32_t &rounds,
    std::uint32_t &tries, std::uint32_t &backSteps, std::array<std::uint8_t, 81> *shown)
{
    // The counts stay in registers from round to round; the byte stores to
    // marks and board would otherwise force them to be reloaded. So do the
    // counters, and the rounds left to the next display.
    Counts counts = m_counts;
    std::uint32_t done = rounds;
    std::uint32_t guesses = tries;
    std::uint32_t steps = backSteps;
    std::uint32_t toDisplay = 10 - (done + 9) % 10; // the display rounds are 1, 11, 21, ...
    Outcome outcome = Outcome::Open;
    for (; count > 0; --count) {
        // Cells of lane 1 come after all of lane 0, so the pass runs
        // through lane 0 first; its placements reach into lane 1 as they
        // happen.
        bool changed = passLane<0>(counts, marks);
        changed = passLane<1>(counts, marks) || changed;

        // A board built from candidates never holds a conflict, so it is
        // solved once it is full.
        if (isZero(counts.empty)) {
            ++done;
            outcome = Outcome::Solved;
            break;
        }
        if (!changed && !guess(counts, marks, guesses, steps)) {
            outcome = Outcome::NoSolution;
            break;
        }
        ++done;
        if constexpr (KeepShown) {
            if (--toDisplay == 0) {
                *shown = m_now.cells;
                toDisplay = 10;
            }
        }
    }
    m_counts = counts;
    rounds = done;
    tries = guesses;
    backSteps = steps;
    return outcome;
}

// The guessing phase works on the counts of runRounds, which stay in
// registers; only a stack entry needs them in memory.
__attribute__((always_inline)) inline bool SolverCore::guess(
    Counts &counts, Marks &marks, std::uint32_t &tries, std::uint32_t &backSteps)
{
    ++tries;

    // The first empty cell in column order with the fewest candidates. A
    // cell without candidate is a dead end, the common case: it has nothing
    // to try, so the back step follows at once. A cell with one cannot occur
    // after a pass that placed nothing.
    const Bits empty = counts.empty;
    const Bits c0 = counts.count[0];
    const Bits c1 = counts.count[1];
    const Bits c2 = counts.count[2];
    const Bits c3 = counts.count[3];
    const Bits upToThree = empty & ~c3 & ~c2;
    const Bits none = upToThree & ~c1 & ~c0;
    int cell = -1;
    int n = 0;
    DigitSet alternatives;
    if (isZero(none)) {
        const Bits two = upToThree & c1 & ~c0;
        if (!isZero(two)) {
            cell = firstCell(two);
        } else {
            const Bits more[7] = {upToThree & c1 & c0, empty & ~c3 & c2 & ~c1 & ~c0,
                empty & ~c3 & c2 & ~c1 & c0, empty & ~c3 & c2 & c1 & ~c0, empty & ~c3 & c2 & c1 & c0,
                empty & c3 & ~c0, empty & c3 & c0}; // 3 to 9 candidates
            for (const Bits &match : more) {
                if (!isZero(match)) {
                    cell = firstCell(match);
                    break;
                }
            }
        }
        // An unsolved board has an empty cell, so some class above holds one.
        alternatives = candidatesOf(cell);
        n = TakeLowest(alternatives);
    }

    // Back steps over entries without an alternative left restore nothing:
    // only the position of the entry that ends them is copied back.
    bool restored = false;
    while (n == 0 && SP > 1) {
        --SP;
        ++backSteps;
        alternatives = SolverStack[SP].Alternatives;
        n = TakeLowest(alternatives);
        restored = true;
    }
    if (restored) {
        copyPosition(m_now, SolverStack[SP].position);
        cell = SolverStack[SP].cell;
    }
    if (n == 0)
        return false;

    m_mark = SP == 1 && alternatives.Count == 0 ? CellMark::Sure | CellMark::Recent : CellMark::Recent;
    marks[cell] |= m_mark;

    // After a back step the slot already holds this position and cell.
    SolverStackEntry &entry = SolverStack[SP];
    if (restored) {
        counts = entry.counts;
    } else {
        entry.counts = counts;
        copyPosition(entry.position, m_now);
        entry.cell = cell;
    }
    entry.Alternatives = alternatives;
    if (SP < 81)
        ++SP;

    place(counts, static_cast<std::size_t>(cell), static_cast<std::size_t>(n));
    return true;
}

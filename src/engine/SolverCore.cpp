#include "SolverCore.h"

#include "CellMark.h"

#include <bit>
#include <cstring>

namespace {

using Bits = SolverCore::Bits;

// Bit boards as constants: lane 0, lane 1.
using Lanes = std::uint64_t[2];

struct CellTables
{
    alignas(16) Lanes bit[81]; // the cell alone
    alignas(16) Lanes peers[81]; // the cells of its column, row and box, itself included
};

constexpr void SetCell(Lanes &bits, int cell)
{
    bits[cell / 64] |= std::uint64_t{1} << (cell % 64);
}

inline Bits Load(const Lanes &lanes)
{
    return Bits{lanes[0], lanes[1]};
}

constexpr CellTables MakeTables()
{
    CellTables t{};
    for (int p = 0; p < 81; ++p) {
        SetCell(t.bit[p], p);
        const int c = p / 9 + 1;
        const int r = p % 9 + 1;
        for (int q = 0; q < 81; ++q) {
            const int qc = q / 9 + 1;
            const int qr = q % 9 + 1;
            if (qc == c || qr == r || BoxOf(qc, qr) == BoxOf(c, r))
                SetCell(t.peers[p], q);
        }
    }
    return t;
}

constexpr CellTables Tables = MakeTables();
constexpr Bits AllCells = {~std::uint64_t{0}, (std::uint64_t{1} << 17) - 1};

bool None(Bits bits)
{
    return (bits[0] | bits[1]) == 0;
}

// The first cell of a non-empty board.
int FirstCell(Bits bits)
{
    return bits[0] != 0 ? std::countr_zero(bits[0]) : 64 + std::countr_zero(bits[1]);
}

} // namespace

// A back step restores a whole position: a fixed-size copy in 16-byte pieces,
// which the compiler turns into straight vector moves.
inline void SolverCore::CopyPosition(Position &to, const Position &from)
{
    static_assert(sizeof(Position) % 16 == 0);
    auto *target = reinterpret_cast<unsigned char *>(&to);
    const auto *source = reinterpret_cast<const unsigned char *>(&from);
#pragma GCC unroll 32
    for (std::size_t offset = 0; offset < sizeof(Position); offset += 16)
        std::memcpy(target + offset, source + offset, 16);
}

void SolverCore::Start(const SolverState &checked)
{
    m_now = Position{};
    m_now.board = checked.board;
    for (int p = 0; p < 81; ++p) {
        if (m_now.board.cells[p] != 0)
            continue;
        m_now.empty |= Load(Tables.bit[p]);
        const DigitSet candidates = checked.CellCandidates(p / 9 + 1, p % 9 + 1);
        for (int d = 1; d <= 9; ++d)
            if (HasDigit(candidates, d))
                m_now.cand[d - 1] |= Load(Tables.bit[p]);
    }
    for (const Bits &digit : m_now.cand) {
        Bits carry = digit;
        m_now.count0 ^= carry;
        carry &= ~m_now.count0;
        m_now.count1 ^= carry;
        carry &= ~m_now.count1;
        m_now.count2 ^= carry;
        carry &= ~m_now.count2;
        m_now.count3 ^= carry;
    }
    m_sp = 1;
    m_mark = CellMark::Sure | CellMark::Recent;
}

inline void SolverCore::Place(int cell, int digit)
{
    Position &now = m_now;
    const Bits peers = Load(Tables.peers[cell]);
    // The empty cells that lose the digit count one candidate less.
    Bits borrow = now.cand[digit - 1] & peers & now.empty;
    now.cand[digit - 1] &= ~peers;
    now.empty &= ~Load(Tables.bit[cell]);
    now.count0 ^= borrow;
    borrow &= now.count0;
    now.count1 ^= borrow;
    borrow &= now.count1;
    now.count2 ^= borrow;
    borrow &= now.count2;
    now.count3 ^= borrow;
    now.board.cells[cell] = static_cast<std::uint8_t>(digit);
}

// The deduction pass over the cells of one lane, from its first cell on:
// the next cell in column order with a single candidate, every earlier
// placement already taken into account. True when it placed a digit.
template <int Lane> inline bool SolverCore::PassLane(Marks &marks)
{
    // The counts and the empty cells stay in registers; the byte stores to
    // marks and board would otherwise force them to be reloaded.
    Position &now = m_now;
    Bits count0 = now.count0;
    Bits count1 = now.count1;
    Bits count2 = now.count2;
    Bits count3 = now.count3;
    Bits empty = now.empty;
    const std::uint8_t mark = m_mark;
    bool changed = false;
    std::uint64_t ahead = ~std::uint64_t{0};
    for (;;) {
        const std::uint64_t singles = (empty & count0 & ~(count1 | count2 | count3))[Lane] & ahead;
        if (singles == 0)
            break;
        const int shift = std::countr_zero(singles);
        const int cell = Lane * 64 + shift;

        // The digit of a single: bit k of its value is set when a digit with
        // that bit set is a candidate.
        const Bits *c = now.cand;
        const std::uint64_t plane0 = c[0][Lane] | c[2][Lane] | c[4][Lane] | c[6][Lane] | c[8][Lane];
        const std::uint64_t plane1 = c[1][Lane] | c[2][Lane] | c[5][Lane] | c[6][Lane];
        const std::uint64_t plane2 = c[3][Lane] | c[4][Lane] | c[5][Lane] | c[6][Lane];
        const std::uint64_t plane3 = c[7][Lane] | c[8][Lane];
        const auto digit = static_cast<int>(((plane0 >> shift) & 1) | ((plane1 >> shift) & 1) << 1
            | ((plane2 >> shift) & 1) << 2 | ((plane3 >> shift) & 1) << 3);

        // The empty cells that lose the digit count one candidate less.
        const Bits peers = Load(Tables.peers[cell]);
        Bits &candidates = now.cand[digit - 1];
        Bits borrow = candidates & peers & empty;
        candidates &= ~peers;
        empty &= ~Load(Tables.bit[cell]);
        count0 ^= borrow;
        borrow &= count0;
        count1 ^= borrow;
        borrow &= count1;
        count2 ^= borrow;
        borrow &= count2;
        count3 ^= borrow;

        now.board.cells[cell] = static_cast<std::uint8_t>(digit);
        marks[cell] |= mark;
        changed = true;
        ahead = ~std::uint64_t{1} << shift;
    }
    now.count0 = count0;
    now.count1 = count1;
    now.count2 = count2;
    now.count3 = count3;
    now.empty = empty;
    return changed;
}

DigitSet SolverCore::CandidatesOf(int cell) const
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

SolverCore::Outcome SolverCore::RunRound(Marks &marks, std::uint32_t &tries, std::uint32_t &backSteps)
{
    // Cells of lane 1 come after all of lane 0, so the pass runs through
    // lane 0 first; its placements reach into lane 1 as they happen.
    bool changed = PassLane<0>(marks);
    changed = PassLane<1>(marks) || changed;

    // A board built from candidates never holds a conflict, so it is
    // solved once it is full.
    const bool solved = None(m_now.empty);
    if (!changed && !solved && !Guess(marks, tries, backSteps))
        return Outcome::NoSolution;
    return solved ? Outcome::Solved : Outcome::Open;
}

bool SolverCore::Guess(Marks &marks, std::uint32_t &tries, std::uint32_t &backSteps)
{
    ++tries;

    // The first empty cell in column order with the fewest candidates. A
    // cell without candidate is a dead end; a cell with one cannot occur
    // after a pass that placed nothing, but costs nothing to look for.
    const Position &now = m_now;
    const Bits c0 = now.count0;
    const Bits c1 = now.count1;
    const Bits c2 = now.count2;
    const Bits c3 = now.count3;
    const Bits upToThree = now.empty & ~c3 & ~c2;
    const Bits none = upToThree & ~c1 & ~c0;
    const Bits one = upToThree & ~c1 & c0;
    const Bits two = upToThree & c1 & ~c0;
    int cell = -1;
    if (!None(none)) {
        cell = FirstCell(none);
    } else if (!None(one)) {
        cell = FirstCell(one);
    } else if (!None(two)) {
        cell = FirstCell(two);
    } else {
        const Bits more[7] = {upToThree & c1 & c0, now.empty & ~c3 & c2 & ~c1 & ~c0,
            now.empty & ~c3 & c2 & ~c1 & c0, now.empty & ~c3 & c2 & c1 & ~c0, now.empty & ~c3 & c2 & c1 & c0,
            now.empty & c3 & ~c0, now.empty & c3 & c0}; // 3 to 9 candidates
        for (const Bits &match : more) {
            if (!None(match)) {
                cell = FirstCell(match);
                break;
            }
        }
    }

    int n = 0;
    DigitSet alternatives;
    if (cell >= 0) {
        alternatives = CandidatesOf(cell);
        n = TakeLowest(alternatives);
    }

    bool restored = false;
    while (n == 0 && m_sp > 1) {
        --m_sp;
        ++backSteps;
        const SolverStackEntry &entry = m_stack[m_sp];
        CopyPosition(m_now, entry.position);
        cell = entry.cell;
        alternatives = entry.Alternatives;
        n = TakeLowest(alternatives);
        restored = true;
    }
    if (n == 0)
        return false;

    m_mark = m_sp == 1 && alternatives.Count == 0 ? CellMark::Sure | CellMark::Recent : CellMark::Recent;
    marks[cell] |= m_mark;

    // After a back step the slot already holds this position and cell.
    SolverStackEntry &entry = m_stack[m_sp];
    if (!restored) {
        CopyPosition(entry.position, m_now);
        entry.cell = cell;
    }
    entry.Alternatives = alternatives;
    if (m_sp < 81)
        ++m_sp;

    Place(cell, n);
    return true;
}

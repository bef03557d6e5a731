#include "SolverCore.h"

#include "CellMark.h"

#include <bit>

namespace {

struct Peers
{
    // The cells that share a column, row or box with cell p, p included.
    std::uint64_t mask[81][2];
};

constexpr Peers MakePeers()
{
    Peers peers{};
    for (int p = 0; p < 81; ++p) {
        const int c = p / 9 + 1;
        const int r = p % 9 + 1;
        for (int q = 0; q < 81; ++q) {
            const int qc = q / 9 + 1;
            const int qr = q % 9 + 1;
            if (qc == c || qr == r || BoxOf(qc, qr) == BoxOf(c, r))
                peers.mask[p][q / 64] |= std::uint64_t{1} << (q % 64);
        }
    }
    return peers;
}

constexpr Peers PeerTable = MakePeers();

constexpr std::uint64_t WordCells[2] = {~std::uint64_t{0}, (std::uint64_t{1} << 17) - 1};

// The cells of one word with exactly one candidate left.
inline std::uint64_t SinglesOf(const std::uint64_t (&cand)[9], std::uint64_t empty)
{
    std::uint64_t ones = 0;
    std::uint64_t twos = 0;
    for (std::uint64_t digit : cand) {
        twos |= ones & digit;
        ones |= digit;
    }
    return ones & ~twos & empty;
}

} // namespace

void SolverCore::Start(const SolverState &checked)
{
    m_now = Position{};
    m_now.board = checked.board;
    for (int p = 0; p < 81; ++p) {
        if (m_now.board.cells[p] != 0)
            continue;
        const int w = p / 64;
        const std::uint64_t bit = std::uint64_t{1} << (p % 64);
        m_now.empty[w] |= bit;
        const DigitSet candidates = checked.CellCandidates(p / 9 + 1, p % 9 + 1);
        for (int d = 1; d <= 9; ++d)
            if (HasDigit(candidates, d))
                m_now.cand[w][d - 1] |= bit;
    }
    m_sp = 1;
    m_mark = CellMark::Sure | CellMark::Recent;
}

inline void SolverCore::Place(int cell, int digit)
{
    m_now.board.cells[cell] = static_cast<std::uint8_t>(digit);
    m_now.empty[cell / 64] &= ~(std::uint64_t{1} << (cell % 64));
    m_now.cand[0][digit - 1] &= ~PeerTable.mask[cell][0];
    m_now.cand[1][digit - 1] &= ~PeerTable.mask[cell][1];
}

// The smallest candidate of an empty cell, 0 if it has none.
inline int SolverCore::DigitOf(int cell) const
{
    const int w = cell / 64;
    const int b = cell % 64;
    for (int d = 1; d <= 9; ++d)
        if ((m_now.cand[w][d - 1] >> b) & 1)
            return d;
    return 0;
}

SolverCore::Outcome SolverCore::RunRound(Marks &marks, std::uint32_t &tries, std::uint32_t &backSteps)
{
    // The deduction pass: the next cell in column order that has a single
    // candidate, with every earlier placement already taken into account.
    // Cells of word 1 come after all of word 0, and placements there cannot
    // touch cells already passed.
    bool changed = false;
    for (int w = 0; w < 2; ++w) {
        std::uint64_t ahead = WordCells[w];
        for (;;) {
            const std::uint64_t singles = SinglesOf(m_now.cand[w], m_now.empty[w]) & ahead;
            if (singles == 0)
                break;
            const int b = std::countr_zero(singles);
            const int cell = w * 64 + b;
            Place(cell, DigitOf(cell));
            marks[cell] |= m_mark;
            changed = true;
            ahead = b == 63 ? 0 : ~std::uint64_t{0} << (b + 1);
        }
    }

    // A board built from candidates never holds a conflict, so it is
    // solved once it is full.
    const bool solved = (m_now.empty[0] | m_now.empty[1]) == 0;
    if (!changed && !solved && !Guess(marks, tries, backSteps))
        return Outcome::NoSolution;
    return solved ? Outcome::Solved : Outcome::Open;
}

bool SolverCore::Guess(Marks &marks, std::uint32_t &tries, std::uint32_t &backSteps)
{
    ++tries;

    // Bit-sliced candidate counts of every cell: count = c0 + 2 c1 + 4 c2 + 8 c3.
    std::uint64_t c0[2] = {0, 0}, c1[2] = {0, 0}, c2[2] = {0, 0}, c3[2] = {0, 0};
    for (int w = 0; w < 2; ++w) {
        for (std::uint64_t digit : m_now.cand[w]) {
            const std::uint64_t carry0 = c0[w] & digit;
            c0[w] ^= digit;
            const std::uint64_t carry1 = c1[w] & carry0;
            c1[w] ^= carry0;
            const std::uint64_t carry2 = c2[w] & carry1;
            c2[w] ^= carry1;
            c3[w] |= carry2;
        }
    }

    // The first empty cell in column order with the fewest candidates.
    int cell = -1;
    for (int count = 0; count <= 9 && cell < 0; ++count) {
        for (int w = 0; w < 2; ++w) {
            const std::uint64_t match = m_now.empty[w] & (count & 1 ? c0[w] : ~c0[w])
                & (count & 2 ? c1[w] : ~c1[w]) & (count & 4 ? c2[w] : ~c2[w]) & (count & 8 ? c3[w] : ~c3[w]);
            if (match != 0) {
                cell = w * 64 + std::countr_zero(match);
                break;
            }
        }
    }

    int n = 0;
    DigitSet alternatives;
    if (cell >= 0) {
        const int w = cell / 64;
        const int b = cell % 64;
        for (int d = 1; d <= 9; ++d)
            if ((m_now.cand[w][d - 1] >> b) & 1)
                AddDigit(alternatives, d);
        n = TakeLowest(alternatives);
    }

    while (n == 0 && m_sp > 1) {
        --m_sp;
        ++backSteps;
        const SolverStackEntry &entry = m_stack[m_sp];
        m_now = entry.position;
        cell = entry.cell;
        alternatives = entry.Alternatives;
        n = TakeLowest(alternatives);
    }
    if (n == 0)
        return false;

    m_mark = m_sp == 1 && alternatives.Count == 0 ? CellMark::Sure | CellMark::Recent : CellMark::Recent;
    marks[cell] |= m_mark;

    SolverStackEntry &entry = m_stack[m_sp];
    entry.position = m_now;
    entry.Alternatives = alternatives;
    entry.cell = cell;
    if (m_sp < 81)
        ++m_sp;

    Place(cell, n);
    return true;
}
